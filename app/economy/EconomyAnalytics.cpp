/*
 * Sends two analytics events per call, each with one value read from the application's game state,
 * or an empty Value when there is none.
 */
#include "economy/EconomyAnalytics.h"

#include "UIApplication.h"
#include "common/AnalyticsFacade.h"
#include "common/GameStateManager.h"

namespace EconomyAnalytics {
void logPair(const std::string& name) {
  const auto app = GameStateManager::ofApplication();
  AnalyticsFacade::logEvent_withParameters(name + "_T", app ? app->numDifferentSpecialTilesOnBoard() : Value());
  AnalyticsFacade::logEvent_withParameters(name + "_S", app ? app->GameScenario() : Value());
}
}  // namespace EconomyAnalytics
