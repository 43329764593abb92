#include "board/BoardServices.h"

#include "PerformRequests.h"
#include "gamecenter/GameCenterManager.h"
#include "model/ResourceManager.h"
#include "sound/SoundFacade.h"

namespace board {

std::function<void(const std::string&)> soundObserver;

int gameType() { return g_ResManager ? g_ResManager->preferencesSelected : 0; }

unsigned playSound(const std::string& name) {
  if (soundObserver) soundObserver(name);
  return SoundFacade::sharedEngine()->playEffect(name);
}

// Game Center's manager exists only once start-up made it: a report before (or without) it is
// dropped.
void reportAchievement(const std::string& name) {
  if (const auto gc = GameCenterManager::instance()) gc->reportAchievement(name);
}

void reportScore(int value, const std::string& leaderboard) {
  if (const auto gc = GameCenterManager::instance()) gc->reportScore_leaderBoard(value, leaderboard);
}

void after(const Ref<NSObject>& target, double delay, std::function<void()> call) {
  performSelector_withObject_afterDelay(target, [call = std::move(call)](const Value&) { call(); }, Value(), delay);
}

}  // namespace board
