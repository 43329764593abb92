#pragma once
// The four kinds of swap and everything that tells them apart: the number a move of the kind is
// spent and recorded under, the game's count and usage statistic, the rules that award and allot
// it, what a new level gives, the screen's counter, warning light and waiting count, the display
// flag that unveils it, its dialogs and achievement, and what one left over is worth when a level
// ends. The board, the dialogs and the two-player game read a kind from here and nowhere else.
#include <array>
#include <cstdint>
#include <string_view>

#include "board/DialogNumbers.h"
#include "board/gameViewController.h"
#include "model/LevelState.h"
#include "model/PreferenceSet.h"
#include "model/gameStateModel.h"

struct SwapKind {
  int move;              // the kind as spent and recorded: 2 basic, 3 jump, 4 group, 5 reverse
  const char* countKey;     // the game's observed count, also the level panels' parameter name
  const char* newCountKey;  // the level panels' parameter for the count the next level starts with
  int gameStateModel::*count;
  void (gameStateModel::*setCount)(int);
  int (gameStateModel::*used)() const;
  void (gameStateModel::*setUsed)(int);
  int gameStateModel::*threshold;  // the score at which the kind's award steps were last counted
  int PreferenceSet::*bonus;       // swaps per award step
  int PreferenceSet::*step;        // points per award step
  int PreferenceSet::*startLevel;  // first level (from 1) with the kind; none for basic swaps
  int PreferenceSet::*allotment;   // swaps given on that first level
  bool LevelState::*reset;         // a new level takes the kind's swaps away first
  int LevelState::*levelCount;     // swaps a new level gives
  // The game's gauge field that takes the points still needed for the next award.
  void (gameViewController::*showCountdown)(int);
  std::int32_t gameViewController::*waiting;  // awarded during the move, announced at its end
  Ref<numberController> gameViewController::*display;
  Ref<UIImageView> gameViewController::*lowLight;
  int displayFlag;          // the enableDisplay flag that unveils the kind; -1 for basic swaps
  int introDialog;          // shown on the kind's first level
  int gaugeDialog;          // explains the special gauge for the kind
  const char* achievement;  // reported when the kind's first level begins
  int endOfLevelPoints;     // points per swap of the kind left when a level ends
  int refill;               // swaps an instant refill gives
  int refillDialog;         // the dialog that offers the instant refill

  constexpr bool special() const { return startLevel != nullptr; }
};

namespace swapkinds {
using G = gameViewController;
using M = gameStateModel;

// Cheapest first: the order a swap of any kind is taken in, and the order of the panels' rows,
// the counters and the warning lights.
inline constexpr std::array<SwapKind, 4> kAll = {{
    {2, "numSwaps", "numSwaps_new", &M::numSwaps, &M::setNumSwaps, &M::stat_totalBasicSwapsUsed, &M::setStat_totalBasicSwapsUsed,
     &M::threshholdLastSwapBonus, &PreferenceSet::swapBonus, &PreferenceSet::swapBonusThreshhold, nullptr, nullptr,
     &LevelState::resetSwaps, &LevelState::swapCount, &G::setPointsTillSwapReset, &G::newSwapsWaiting,
     &G::swapDisplay, &G::lowSwapLight, -1, -1, -1, nullptr, 25, 5, dialognumber::kSwapRefillDialog},
    {5, "numReverseSwaps", "numReverseSwaps_new", &M::numReverseSwaps, &M::setNumReverseSwaps, &M::stat_totalReverseSwapsUsed,
     &M::setStat_totalReverseSwapsUsed, &M::threshholdLastReverseSwapBonus, &PreferenceSet::reverseSwapBonus,
     &PreferenceSet::reverseSwapThreshhold, &PreferenceSet::reverseSwapStartScore,
     &PreferenceSet::reverseSwapStartAllotment, &LevelState::resetReverseSwaps, &LevelState::reverseSwapCount,
     &G::setPointsTillReverseSwapReset, &G::newReverseSwapsWaiting, &G::reverseSwapDisplay, &G::lowReverseSwapLight, 0,
     dialognumber::kReverseSwapIntro, dialognumber::kReverseSwapGaugeIntro, "SdrawkcabLatem", 50, 1, dialognumber::kSpecialSwapRefillDialog},
    {4, "numGroupSwaps", "numGroupSwaps_new", &M::numGroupSwaps, &M::setNumGroupSwaps, &M::stat_totalGroupSwapsUsed,
     &M::setStat_totalGroupSwapsUsed, &M::threshholdLastGroupSwapBonus, &PreferenceSet::groupSwapBonus,
     &PreferenceSet::groupSwapThreshhold, &PreferenceSet::groupSwapStartScore, &PreferenceSet::groupSwapStartAllotment,
     &LevelState::resetGroupSwaps, &LevelState::groupSwapCount, &G::setPointsTillGroupSwapReset,
     &G::newGroupSwapsWaiting, &G::groupSwapDisplay, &G::lowGroupSwapLight, 1, dialognumber::kGroupSwapIntro, dialognumber::kGroupSwapGaugeIntro,
     "ChainGang", 75, 1, dialognumber::kSpecialSwapRefillDialog},
    // The jump kind's countdown goes to the reverse kind's gauge field, the one the special
    // gauge shows when the move's new swaps are announced.
    {3, "numJumpSwaps", "numJumpSwaps_new", &M::numJumpSwaps, &M::setNumJumpSwaps, &M::stat_totalJumpSwapsUsed,
     &M::setStat_totalJumpSwapsUsed, &M::threshholdLastJumpSwapBonus, &PreferenceSet::jumpSwapBonus,
     &PreferenceSet::jumpSwapBonusThreshhold, &PreferenceSet::jumpSwapStartScore,
     &PreferenceSet::jumpSwapStartAllotment, &LevelState::resetJumpSwaps, &LevelState::jumpSwapCount,
     &G::setPointsTillReverseSwapReset, &G::newJumpSwapsWaiting, &G::jumpSwapDisplay, &G::lowJumpSwapLight, 2,
     dialognumber::kJumpSwapIntro, dialognumber::kJumpSwapGaugeIntro, "FlyingMetal", 100, 1, dialognumber::kSpecialSwapRefillDialog},
}};

inline constexpr const SwapKind& kBasic = kAll[0];
inline constexpr const SwapKind& kReverse = kAll[1];
inline constexpr const SwapKind& kGroup = kAll[2];
inline constexpr const SwapKind& kJump = kAll[3];

// The order the award and level rules, the introductions and the achievements go through the
// special kinds; the last countdown written is the one the special gauge keeps.
inline constexpr std::array<const SwapKind*, 3> kSpecial = {&kJump, &kGroup, &kReverse};

// A kind's row in the table.
constexpr std::size_t indexOf(const SwapKind& kind) { return static_cast<std::size_t>(&kind - kAll.data()); }

// Whether the kind is in play on the level (counted from 1): basic swaps always are, a special
// kind from its first level on.
constexpr bool activeAt(const SwapKind& kind, int levelNumber, const PreferenceSet& rules) {
  return !kind.special() || levelNumber >= rules.*kind.startLevel;
}

// Whether the game plays the kind on the level: the broken challenge plays with jump swaps alone.
constexpr bool playedAt(const SwapKind& kind, int levelNumber, const PreferenceSet& rules, bool brokenChallenge) {
  return activeAt(kind, levelNumber, rules) && (!brokenChallenge || &kind == &kJump);
}

// The order the game record keeps the counts in: the order they are told again all at once.
inline constexpr std::array<const SwapKind*, 4> kRecordOrder = {&kBasic, &kJump, &kGroup, &kReverse};

// The kind a move number spends, or none.
constexpr const SwapKind* ofMove(int move) {
  for (const SwapKind& k : kAll)
    if (k.move == move) return &k;
  return nullptr;
}

// The kind whose count the game reports under this key, or none.
constexpr const SwapKind* ofCountKey(std::string_view key) {
  for (const SwapKind& k : kAll)
    if (key == k.countKey) return &k;
  return nullptr;
}

// Swaps of every kind left in the game.
inline int total(const gameStateModel& g) {
  int sum = 0;
  for (const SwapKind& k : kAll) sum += g.*k.count;
  return sum;
}

// Whether any kind has a swap left (or owes one).
inline bool anyLeft(const gameStateModel& g) {
  for (const SwapKind& k : kAll)
    if (g.*k.count != 0) return true;
  return false;
}

// Special swaps left in the game.
inline int totalSpecial(const gameStateModel& g) { return total(g) - g.*kBasic.count; }

}  // namespace swapkinds
