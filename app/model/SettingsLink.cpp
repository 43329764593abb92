/*
 * Reads a few values from the global settings object and gives substitutes while there is none.
 * The helpers reach two of these functions through an adapter that installForHelpers registers;
 * the adapter stores nothing, so each answer is read afresh.
 */
#include "SettingsLink.h"

#include "common/HelperSettings.h"
#include "model/BuiltInLevels.h"
#include "model/ResourceManager.h"

namespace {
class SettingsObjectForHelpers : public HelperSettings {
 public:
  bool isOlderDevice() const override { return SettingsLink::isOlderDevice(); }
  int numWordsFormedCum() const override { return SettingsLink::numWordsFormedCum(); }
};
}  // namespace

// Before start-up has made the settings object, the answers are those of a fresh installation
// on a current machine.
bool SettingsLink::isOlderDevice() { return g_ResManager && g_ResManager->isOlderDevice; }

int SettingsLink::numWordsFormedCum() { return g_ResManager ? g_ResManager->counters.numWordsFormedCum : 0; }

LetterTierTable SettingsLink::letterTiers() {
  LetterTierTable tiers{};
  if (g_ResManager && g_ResManager->level.letterScores()) {
    // The pointer carries no length: the level's table must hold at least tiers.size() numbers.
    const int* scores = g_ResManager->level.letterScores();
    for (std::size_t i = 0; i < tiers.size(); ++i) tiers[i] = scores[i];
    return tiers;
  }
  const auto& shared = BuiltInLevels::letterTiers();
  // Stops at the shorter table; letters beyond the shared one keep the 0 from the initialisation.
  for (std::size_t i = 0; i < tiers.size() && i < shared.size(); ++i) tiers[i] = shared[i];
  return tiers;
}

void SettingsLink::installForHelpers() { HelperSettings::install(std::make_shared<SettingsObjectForHelpers>()); }

int calculatePlainWordValueFor(std::string_view word) {
  return calculatePlainWordValueFor(word, SettingsLink::letterTiers());
}
