#pragma once
// A preference set: the tuning values one game type plays by (swap awards, bonuses, letter
// values, the prices and payouts of the Gigawatt economy) and its level table. Set n (1-5) is
// the game type: 1 sandbox, 2 broken-tile challenge, 3 two-player, 4 reverse, 5 normal. The
// five sets are built in; a set can also be stored in the user defaults and read back.
#include <vector>

#include "Ref.h"
#include "model/levelData.h"

class NSUserDefaults;

class PreferenceSet {
 public:
  // The built-in set s (0-4, the game type minus one), level table included. A set outside
  // 0-4 gives the normal set's values, so a bad game type never leaves the game without levels.
  static PreferenceSet builtIn(int set);

  // Writes the 64 tuning keys and "levelData%i" of set n; does not synchronize.
  void saveToDefaults(NSUserDefaults& defaults, int n) const;
  // Reads the 64 tuning keys of set n (a missing key reads 0, 0.0 or NO), then the level table
  // when "levelData%i" holds an archive of level records; otherwise the table is kept.
  void loadFromDefaults(const NSUserDefaults& defaults, int n);
  // Whether the user defaults hold a stored level table of set n.
  static bool hasStoredLevels(const NSUserDefaults& defaults, int n);

  int bonusCascadeWords = 0;
  int multipleWordBonus = 0;
  int useAnchorTileBonus = 0;
  int useBrokenTileBonus = 0;
  int swapBonus = 0;
  int swapBonusThreshhold = 0;
  int jumpSwapBonus = 0;
  int jumpSwapBonusThreshhold = 0;
  // The level (counting from 1) at which jump swaps start, 999 for never, and how many then.
  int jumpSwapStartScore = 0;
  int jumpSwapStartAllotment = 0;
  int groupSwapBonus = 0;
  int groupSwapThreshhold = 0;
  int groupSwapStartScore = 0;
  int groupSwapStartAllotment = 0;
  int reverseSwapBonus = 0;
  int reverseSwapThreshhold = 0;
  int reverseSwapStartScore = 0;
  int reverseSwapStartAllotment = 0;
  bool wordLengthMultiply = false;
  bool blanksCountAsSwaps = false;
  bool gwTilesDisappearAfterWordForm = false;
  bool mined_cascadepoint_opponent = false;
  float letterValue_tier1 = 0;
  float letterValue_tier2 = 0;
  float letterValue_tier3 = 0;
  float letterValue_tier4 = 0;
  float collapseDelay = 0;  // seconds
  int gigawattPay8letterWord = 0;
  int gigawattPay8letterWord_upgrade1 = 0;
  int gigawattPay8letterWord_upgrade2 = 0;
  int gigawattPayUsedTile = 0;
  int gigawattPayUsedTile_upgrade1 = 0;
  int gigawattPayUsedTile_upgrade2 = 0;
  int gigawattPayFollowTwitter = 0;
  int gigawattPayLikeFacebook = 0;
  int gigawattCostApocalypse = 0;
  int gigawattCostWrench = 0;
  int gigawattCostSwapRefill = 0;
  int gigawattCostUpgradeEOLBonus = 0;
  int gigawattCostUpgradeTiles1 = 0;
  int gigawattCostUpgradeTiles2 = 0;
  int gigawattCostUpgrade8letterWord1 = 0;
  int gigawattCostUpgrade8letterWord2 = 0;
  int gigawattCostUpgradeGWScoreBonus1 = 0;
  int gigawattCostUpgradeGWScoreBonus2 = 0;
  int gigawattCostUpgradePUDiscount = 0;
  int startingWatts = 0;
  int swapsperturn = 0;
  int gigawatts_skippower = 0;
  int gigawatts_wingame = 0;
  int gigawatts_greatturn = 0;
  int gigawatts_greatturnwords = 0;
  int gigawatts_greatgame = 0;
  int gigawatts_greatgamepoints = 0;
  int gigawattcost_swappower = 0;
  int gigawattcost_specialpower = 0;
  int gigawattcost_minepower = 0;
  int gigawattcost_toxicpower = 0;
  int gigawattcost_wrenchpower = 0;
  float percent_swappower = 0;
  float percent_specialpower = 0;
  float percent_minepower = 0;
  float percent_toxicpower = 0;
  float percent_wrenchpower = 0;

  std::vector<Ref<levelData>> levelList;

  // Every tuning value and every level equal (the level records compared by content).
  bool isEqualSet(const PreferenceSet& other) const;
};
