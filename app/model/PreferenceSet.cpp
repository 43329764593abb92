/*
 * Builds the built-in rule sets, and stores, reads back and compares a set. Saving, loading and
 * comparing the tuning values all walk kTuningKeys, so a value listed there takes part in all
 * three and one left out takes part in none. The levels travel apart from them, as one keyed
 * archive under their own key. Loading overwrites the tuning values but may leave the level list
 * alone, so the object should already hold a usable list, such as the one builtIn gives it.
 */
#include "model/PreferenceSet.h"

#include <string>
#include <variant>

#include "NSKeyedArchiver.h"
#include "NSKeyedUnarchiver.h"
#include "NSUserDefaults.h"
#include "model/BuiltInLevels.h"

namespace {

using Field = std::variant<int PreferenceSet::*, float PreferenceSet::*, bool PreferenceSet::*>;

// Ties a stored name to a member. The alternative held by the variant carries the member's type,
// which later selects the integer, float or bool accessor.
struct TuningKey {
  // Part of the saved format: after a change here, values stored under the former name are no
  // longer found.
  const char* name;
  Field field;
  // The tier values put an underscore before the set number: "letterValue_tier1_5".
  bool underscore = false;
};

// The 64 tuning keys in the order they are stored and read. The stored key is the name
// followed by the set number.
const TuningKey kTuningKeys[] = {
    {"bonusCascadeWords", &PreferenceSet::bonusCascadeWords},
    {"multipleWordBonus", &PreferenceSet::multipleWordBonus},
    {"swapBonus", &PreferenceSet::swapBonus},
    {"swapBonusThreshhold", &PreferenceSet::swapBonusThreshhold},
    {"jumpSwapBonus", &PreferenceSet::jumpSwapBonus},
    {"jumpSwapBonusThreshhold", &PreferenceSet::jumpSwapBonusThreshhold},
    {"jumpSwapStartScore", &PreferenceSet::jumpSwapStartScore},
    {"jumpSwapStartAllotment", &PreferenceSet::jumpSwapStartAllotment},
    {"groupSwapBonus", &PreferenceSet::groupSwapBonus},
    {"groupSwapThreshhold", &PreferenceSet::groupSwapThreshhold},
    {"groupSwapStartScore", &PreferenceSet::groupSwapStartScore},
    {"groupSwapStartAllotment", &PreferenceSet::groupSwapStartAllotment},
    {"reverseSwapBonus", &PreferenceSet::reverseSwapBonus},
    {"reverseSwapThreshhold", &PreferenceSet::reverseSwapThreshhold},
    {"reverseSwapStartScore", &PreferenceSet::reverseSwapStartScore},
    {"reverseSwapStartAllotment", &PreferenceSet::reverseSwapStartAllotment},
    {"wordLengthMultiply", &PreferenceSet::wordLengthMultiply},
    {"blanksCountAsSwaps", &PreferenceSet::blanksCountAsSwaps},
    {"gwTilesDisappearAfterWordForm", &PreferenceSet::gwTilesDisappearAfterWordForm},
    {"letterValue_tier1", &PreferenceSet::letterValue_tier1, true},
    {"letterValue_tier2", &PreferenceSet::letterValue_tier2, true},
    {"letterValue_tier3", &PreferenceSet::letterValue_tier3, true},
    {"letterValue_tier4", &PreferenceSet::letterValue_tier4, true},
    {"collapseDelay", &PreferenceSet::collapseDelay},
    {"gigawattPay8letterWord", &PreferenceSet::gigawattPay8letterWord},
    {"gigawattPay8letterWord_upgrade1", &PreferenceSet::gigawattPay8letterWord_upgrade1},
    {"gigawattPay8letterWord_upgrade2", &PreferenceSet::gigawattPay8letterWord_upgrade2},
    {"gigawattPayUsedTile", &PreferenceSet::gigawattPayUsedTile},
    {"gigawattPayUsedTile_upgrade1", &PreferenceSet::gigawattPayUsedTile_upgrade1},
    {"gigawattPayUsedTile_upgrade2", &PreferenceSet::gigawattPayUsedTile_upgrade2},
    {"gigawattPayFollowTwitter", &PreferenceSet::gigawattPayFollowTwitter},
    {"gigawattPayLikeFacebook", &PreferenceSet::gigawattPayLikeFacebook},
    {"gigawattCostApocalypse", &PreferenceSet::gigawattCostApocalypse},
    {"gigawattCostWrench", &PreferenceSet::gigawattCostWrench},
    {"gigawattCostSwapRefill", &PreferenceSet::gigawattCostSwapRefill},
    {"gigawattCostUpgradeEOLBonus", &PreferenceSet::gigawattCostUpgradeEOLBonus},
    {"gigawattCostUpgradeTiles1", &PreferenceSet::gigawattCostUpgradeTiles1},
    {"gigawattCostUpgradeTiles2", &PreferenceSet::gigawattCostUpgradeTiles2},
    {"gigawattCostUpgrade8letterWord1", &PreferenceSet::gigawattCostUpgrade8letterWord1},
    {"gigawattCostUpgrade8letterWord2", &PreferenceSet::gigawattCostUpgrade8letterWord2},
    {"startingWatts", &PreferenceSet::startingWatts},
    {"gigawattCostUpgradeGWScoreBonus1", &PreferenceSet::gigawattCostUpgradeGWScoreBonus1},
    {"gigawattCostUpgradeGWScoreBonus2", &PreferenceSet::gigawattCostUpgradeGWScoreBonus2},
    {"gigawattCostUpgradePUDiscount", &PreferenceSet::gigawattCostUpgradePUDiscount},
    {"swapsperturn", &PreferenceSet::swapsperturn},
    {"gigawatts_skippower", &PreferenceSet::gigawatts_skippower},
    {"gigawatts_wingame", &PreferenceSet::gigawatts_wingame},
    {"gigawatts_greatturn", &PreferenceSet::gigawatts_greatturn},
    {"gigawatts_greatturnwords", &PreferenceSet::gigawatts_greatturnwords},
    {"gigawatts_greatgame", &PreferenceSet::gigawatts_greatgame},
    {"gigawatts_greatgamepoints", &PreferenceSet::gigawatts_greatgamepoints},
    {"gigawattcost_swappower", &PreferenceSet::gigawattcost_swappower},
    {"gigawattcost_specialpower", &PreferenceSet::gigawattcost_specialpower},
    {"gigawattcost_minepower", &PreferenceSet::gigawattcost_minepower},
    {"gigawattcost_toxicpower", &PreferenceSet::gigawattcost_toxicpower},
    {"gigawattcost_wrenchpower", &PreferenceSet::gigawattcost_wrenchpower},
    {"percent_swappower", &PreferenceSet::percent_swappower},
    {"percent_specialpower", &PreferenceSet::percent_specialpower},
    {"percent_minepower", &PreferenceSet::percent_minepower},
    {"percent_toxicpower", &PreferenceSet::percent_toxicpower},
    {"percent_wrenchpower", &PreferenceSet::percent_wrenchpower},
    {"mined_cascadepoint_opponent", &PreferenceSet::mined_cascadepoint_opponent},
    {"useAnchorTileBonus", &PreferenceSet::useAnchorTileBonus},
    {"useBrokenTileBonus", &PreferenceSet::useBrokenTileBonus},
};
// Catches a row added or lost by accident, but not a name paired with the wrong member. Change the
// number together with the table.
static_assert(std::size(kTuningKeys) == 64);

std::string keyFor(const TuningKey& k, int n) {
  // "swapBonus" in set 3 becomes "swapBonus3". The underscore keeps a tier's digit apart from the
  // set number; other names that end in a digit simply run on, so "gigawattCostUpgradeTiles1" in
  // set 2 becomes "gigawattCostUpgradeTiles12".
  return std::string(k.name) + (k.underscore ? "_" : "") + std::to_string(n);
}

// Used by saving, loading and hasStoredLevels alike, so the three agree on where a set's levels
// are.
std::string levelKeyFor(int n) { return "levelData" + std::to_string(n); }

// The values that differ between the five sets, in set order.
struct SetValues {
  // The rows of kSetValues are filled by position and all members are int, so reordering these
  // declarations would shift the numbers without a compile error.
  int swapBonus;
  int jumpSwapBonus, jumpSwapBonusThreshhold, jumpSwapStartScore, jumpSwapStartAllotment;
  int groupSwapBonus, groupSwapThreshhold, groupSwapStartScore, groupSwapStartAllotment;
  int reverseSwapBonus, reverseSwapThreshhold, reverseSwapStartScore, reverseSwapStartAllotment;
};
// The row position is the set number. Each row holds the swap bonus, then bonus, threshold, start
// score and allotment for jump, group and reverse swaps. In set 1 the jump swap thus has bonus 5,
// threshold 250, start score 1 and allotment 15.
constexpr SetValues kSetValues[BuiltInLevels::kSets] = {
    /* sandbox */ {0, 0, 500, 1, 999, 0, 500, 1, 999, 0, 500, 1, 999},
    /* broken */ {0, 5, 250, 1, 15, 0, 250, 999, 0, 0, 250, 999, 0},
    /* two-player */ {0, 0, 500, 1, 500, 0, 500, 1, 500, 0, 500, 1, 500},
    /* reverse */ {5, 1, 500, 1, 0, 1, 500, 1, 0, 1, 500, 1, 0},
    /* normal */ {5, 1, 500, 7, 2, 1, 500, 5, 2, 1, 500, 3, 2},
};

}  // namespace

PreferenceSet PreferenceSet::builtIn(int set) {
  // An unknown set number falls back to the last set: with five sets, both -1 and 5 select set 4.
  // The index is then valid for both kSetValues and the level list.
  if (set < 0 || set >= BuiltInLevels::kSets) set = BuiltInLevels::kSets - 1;
  PreferenceSet p;
  // The same in every set.
  p.bonusCascadeWords = 5;
  // From here to the table lookup, and in the lookup itself, each member named in kTuningKeys gets
  // a value; a new tuning key needs its value here too.
  p.multipleWordBonus = 15;
  p.useAnchorTileBonus = 20;
  p.useBrokenTileBonus = 10;
  // One threshold for all sets, unlike those of the jump, group and reverse swaps, which come from
  // the table.
  p.swapBonusThreshhold = 250;
  p.wordLengthMultiply = true;
  p.blanksCountAsSwaps = true;
  p.gwTilesDisappearAfterWordForm = true;
  p.mined_cascadepoint_opponent = true;
  // Each tier is worth twice the one before: 1, 2, 4, 8.
  p.letterValue_tier1 = 1.0f;
  p.letterValue_tier2 = 2.0f;
  p.letterValue_tier3 = 4.0f;
  p.letterValue_tier4 = 8.0f;
  p.collapseDelay = 1.8f;
  p.gigawattPay8letterWord = 25;
  p.gigawattPay8letterWord_upgrade1 = 50;
  p.gigawattPay8letterWord_upgrade2 = 100;
  p.gigawattPayUsedTile = 2;
  p.gigawattPayUsedTile_upgrade1 = 5;
  p.gigawattPayUsedTile_upgrade2 = 10;
  p.gigawattPayFollowTwitter = 50;
  p.gigawattPayLikeFacebook = 100;
  p.gigawattCostApocalypse = 60;
  p.gigawattCostWrench = 90;
  p.gigawattCostSwapRefill = 200;
  p.gigawattCostUpgradeEOLBonus = 750;
  p.gigawattCostUpgradeTiles1 = 1250;
  p.gigawattCostUpgradeTiles2 = 1250;
  p.gigawattCostUpgrade8letterWord1 = 1000;
  p.gigawattCostUpgrade8letterWord2 = 1000;
  p.gigawattCostUpgradeGWScoreBonus1 = 1000;
  p.gigawattCostUpgradeGWScoreBonus2 = 1000;
  p.gigawattCostUpgradePUDiscount = 1000;
  p.startingWatts = 2000;
  p.swapsperturn = 5;
  p.gigawatts_skippower = 15;
  p.gigawatts_wingame = 100;
  p.gigawatts_greatturn = 75;
  p.gigawatts_greatturnwords = 10;
  p.gigawatts_greatgame = 50;
  p.gigawatts_greatgamepoints = 2500;
  p.gigawattcost_swappower = p.gigawattcost_specialpower = p.gigawattcost_minepower = p.gigawattcost_toxicpower =
      p.gigawattcost_wrenchpower = 60;
  // The five percentages add up to 100 (25 + 25 + 20 + 10 + 20), so a change to one needs an
  // opposite change in another to keep that total.
  p.percent_swappower = 25.0f;
  p.percent_specialpower = 25.0f;
  p.percent_minepower = 20.0f;
  p.percent_toxicpower = 10.0f;
  p.percent_wrenchpower = 20.0f;

  // From here on come the values that depend on the set; a member added to SetValues must also be
  // copied below to take effect.
  const SetValues& v = kSetValues[set];
  p.swapBonus = v.swapBonus;
  p.jumpSwapBonus = v.jumpSwapBonus;
  p.jumpSwapBonusThreshhold = v.jumpSwapBonusThreshhold;
  p.jumpSwapStartScore = v.jumpSwapStartScore;
  p.jumpSwapStartAllotment = v.jumpSwapStartAllotment;
  p.groupSwapBonus = v.groupSwapBonus;
  p.groupSwapThreshhold = v.groupSwapThreshhold;
  p.groupSwapStartScore = v.groupSwapStartScore;
  p.groupSwapStartAllotment = v.groupSwapStartAllotment;
  p.reverseSwapBonus = v.reverseSwapBonus;
  p.reverseSwapThreshhold = v.reverseSwapThreshhold;
  p.reverseSwapStartScore = v.reverseSwapStartScore;
  p.reverseSwapStartAllotment = v.reverseSwapStartAllotment;

  // Uses the corrected index, so an unknown set number gets the levels that belong with the
  // numbers above.
  p.levelList = BuiltInLevels::makeLevelList(set);
  return p;
}

// Writes each tuning value under its own key and the whole level list under one. It makes no
// synchronize call itself, so the moment of writing out is left to the caller or the defaults
// object.
void PreferenceSet::saveToDefaults(NSUserDefaults& defaults, int n) const {
  for (const TuningKey& k : kTuningKeys) {
    const std::string key = keyFor(k, n);
    // The visitor is compiled once for each of the three member types, and the variant in the row
    // selects which one runs.
    std::visit(
        [&](auto field) {
          using T = std::remove_cvref_t<decltype(this->*field)>;
          // T has lost its const and reference. Without that, neither comparison would match and
          // ints and floats would all be stored as bools.
          if constexpr (std::is_same_v<T, int>)
            defaults.setInteger_forKey(this->*field, key);
          else if constexpr (std::is_same_v<T, float>)
            defaults.setFloat_forKey(this->*field, key);
          else
            defaults.setBool_forKey(this->*field, key);
        },
        k.field);
  }
  // The list is wrapped as an array of objects so that the archiver can write the records as a
  // single piece of data.
  Array levels;
  for (const Ref<levelData>& level : levelList) levels.push_back(Value(level));
  defaults.setObject_forKey(NSKeyedArchiver::archivedDataWithRootObject(levels), levelKeyFor(n));
}

// The tuning values are replaced first, with no test that their keys exist. If the stored levels
// then prove unusable, the object holds the stored tuning values together with the levels it had
// before.
void PreferenceSet::loadFromDefaults(const NSUserDefaults& defaults, int n) {
  for (const TuningKey& k : kTuningKeys) {
    const std::string key = keyFor(k, n);
    std::visit(
        [&](auto field) {
          using T = std::remove_cvref_t<decltype(this->*field)>;
          // The same type choice as in saveToDefaults; the two must match, so that a value is read
          // back by the accessor of the kind that wrote it.
          if constexpr (std::is_same_v<T, int>)
            this->*field = static_cast<int>(defaults.integerForKey(key));
          else if constexpr (std::is_same_v<T, float>)
            this->*field = defaults.floatForKey(key);
          else
            this->*field = defaults.boolForKey(key);
        },
        k.field);
  }
  // Only a list made wholly of level records replaces the table: a damaged or foreign value
  // keeps the levels the game is playing by.
  const std::optional<Data> stored = defaults.dataForKey(levelKeyFor(n));
  // Without a stored list the present levels stay.
  if (!stored) return;
  const Value list = NSKeyedUnarchiver::unarchiveObjectWithData(*stored);
  // An empty list is refused as well, since LevelState::setCurLevel has nothing to select from
  // one.
  if (!list.isArray() || list.array().empty()) return;
  // Collected aside, so that a bad tenth record after nine good ones leaves levelList as it was
  // and not half replaced.
  std::vector<Ref<levelData>> levels;
  for (const Value& v : list.array()) {
    auto level = v.objectAs<levelData>();
    if (!level) return;
    levels.push_back(std::move(level));
  }
  // Replaces the records themselves, not their contents. A LevelState goes on with the record it
  // holds until setCurLevel runs again.
  levelList = std::move(levels);
}

bool PreferenceSet::hasStoredLevels(const NSUserDefaults& defaults, int n) {
  // Tells only that something is stored under the key, not that it can be read: a damaged value
  // gives true here, yet loadFromDefaults keeps the present levels.
  return !defaults.objectForKey(levelKeyFor(n)).isNull();
}

// Compares by value and stops at the first difference, with the cheap tuning values before the
// levels.
bool PreferenceSet::isEqualSet(const PreferenceSet& other) const {
  for (const TuningKey& k : kTuningKeys) {
    // The member pointer from the row is applied to both objects. Floats are compared exactly, so
    // even a tiny difference makes the sets unequal.
    const bool same = std::visit([&](auto field) { return this->*field == other.*field; }, k.field);
    if (!same) return false;
  }
  // Has to precede the loop, which uses one index for both lists and would otherwise run past the
  // end of a shorter one.
  if (levelList.size() != other.levelList.size()) return false;
  for (std::size_t i = 0; i < levelList.size(); ++i)
    if (!levelList[i]->isEqualLevel(*other.levelList[i])) return false;
  return true;
}
