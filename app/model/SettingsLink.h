#pragma once
// The few values the helpers' widgets and prompts and the dialogs read from the settings object.
// They are read here, in one place, so that the widgets stay testable on their own.
#include "common/WordValue.h"

namespace SettingsLink {
// The settings object's isOlderDevice: counters run shorter on slow machines.
bool isOlderDevice();
// The settings object's cumulative count of words formed (numWordsFormedCum).
int numWordsFormedCum();
// The settings object's letter-score tiers, 'a' to 'z'.
LetterTierTable letterTiers();
// Makes the first two the answers the helpers get (HelperSettings). Every settings object does
// this when it is made.
void installForHelpers();
}  // namespace SettingsLink

// The plain value of a word with the settings object's letter tiers.
int calculatePlainWordValueFor(std::string_view word);
