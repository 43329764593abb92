#pragma once
// The numbers of the dialog screens the board screen, the dialogs and the two-player screen ask
// for, one name per screen. Tables indexed by the screen number keep their numeric rows.
namespace dialognumber {

inline constexpr int kSuperSwapDialog = 4;        // confirm moving special tiles
inline constexpr int kWrenchRemainsDialog = 6;    // super swaps are left
inline constexpr int kNotEnoughWattsDialog = 7;   // for a wrench, a refill or a power-up
inline constexpr int kBlankHintDialog = 27;       // the blank tile's tutorial
inline constexpr int kApocalypseCover = 35;       // the apocalypse swap itself
inline constexpr int kWrenchConfirmDialog = 36;
inline constexpr int kFreeApocalypseDialog = 37;
inline constexpr int kPaidApocalypseDialog = 38;
inline constexpr int kNotEnoughWattsForApocalypse = 39;
inline constexpr int kConfirmUndoDialog = 42;
inline constexpr int kNoUndosDialog = 43;
inline constexpr int kNothingToUndoDialog = 44;
inline constexpr int kBetweenTilesDialog = 45;
inline constexpr int kPaidByJumpDialog = 47;
inline constexpr int kNewSwapsNotice = 52;
inline constexpr int kRestartDialog = 58;
inline constexpr int kScoringDialog = 61;
inline constexpr int kNoReverseSwapDialog = 62;
inline constexpr int kGameMenuDialog = 63;
inline constexpr int kNewGamePanel = 64;
inline constexpr int kDragBeforeLinesDialog = 67;
inline constexpr int kBrokenUnlockedNotice = 71;
inline constexpr int kRestartPanel = 74;
inline constexpr int kWordOfTheDayNotice = 77;
inline constexpr int kLookupDialog = 78;

inline constexpr int kWrenchIntroDialog = 0;     // the free wrench at level 9
inline constexpr int kManyGapsDialog = 2;
inline constexpr int kOneSwapLeftDialog = 3;
inline constexpr int kGigawattTileIntro = 5;
inline constexpr int kMultiplier3xIntro = 15;
inline constexpr int kMultiplier4xIntro = 16;
inline constexpr int kToxicIntro = 17;
inline constexpr int kJumpSwapIntro = 18;
inline constexpr int kGroupSwapIntro = 19;
inline constexpr int kReverseSwapIntro = 20;
inline constexpr int kJumpSwapGaugeIntro = 21;    // shown as 18
inline constexpr int kGroupSwapGaugeIntro = 22;   // shown as 19
inline constexpr int kReverseSwapGaugeIntro = 23; // shown as 20
inline constexpr int kLevelCompletedPanel = 31;
inline constexpr int kNextLevelPanel = 32;
inline constexpr int kGameOverPanel = 33;
inline constexpr int kSwapRefillDialog = 40;
inline constexpr int kSpecialSwapRefillDialog = 41;
inline constexpr int kOnlySpecialSwapsLeftDialog = 46;
inline constexpr int kFifteenSwapsDialog = 49;
inline constexpr int kFiveSwapsDialog = 50;
inline constexpr int kDiagonalSwapDialog = 51;
inline constexpr int kFirstLookupDialog = 60;
inline constexpr int kStartPanel = 65;
inline constexpr int kGameCompletedPanel = 66;
inline constexpr int kToxicWarningDialog = 75;
inline constexpr int kTwoPlayerStartPanel = 85;
inline constexpr int kTurnCompletePanel = 117;

// One-player screens opened by the dialogs and the game types.
inline constexpr int kStartFromLastLevelDialog = 11;
inline constexpr int kSandboxIntro = 13;
inline constexpr int kBrokenChallengeIntro = 14;
inline constexpr int kToxicTileRefused = 24;
inline constexpr int kSuperAnchorTileRefused = 25;
inline constexpr int kAnchorTileRefused = 26;
inline constexpr int kTutorialGuide = 29;        // the tutorial from the start
inline constexpr int kTutorialGuideInGame = 30;  // the tutorial from the game menu
inline constexpr int kRestartCover = 34;         // closes as soon as it has opened
inline constexpr int kPushToCloudDialog = 69;
inline constexpr int kCloudFailedNotice = 70;
inline constexpr int kWordOfTheDayQuestion = 76;

// Two-player screens.
inline constexpr int kQuickMatchConfirm = 79;
inline constexpr int kTwoPlayerTutorialUpdate = 86;  // what changed, for players of the bonus modes
inline constexpr int kTwoPlayerTutorial = 87;
inline constexpr int kTwoPlayerTutorialInGame = 88;
inline constexpr int kPowerupMenu = 89;
inline constexpr int kTwoPlayerGameMenu = 90;
inline constexpr int kTurnBeginPanel = 91;
inline constexpr int kSkipPowerupConfirm = 92;
inline constexpr int kGroupSwapTutorial2P = 93;
inline constexpr int kReverseSwapTutorial2P = 94;
inline constexpr int kJumpSwapTutorial2P = 95;
inline constexpr int kMinePowerupConfirm = 96;
inline constexpr int kToxicPowerupConfirm = 97;
inline constexpr int kWrenchPowerupConfirm = 98;
inline constexpr int kSpecialSwapPowerupConfirm = 99;
inline constexpr int kTwoSwapsPowerupConfirm = 100;
inline constexpr int kTwoSwapsPowerupExplained = 101;
inline constexpr int kSpecialSwapPowerupExplained = 102;
inline constexpr int kWrenchPowerupExplained = 103;
inline constexpr int kMinePowerupExplained = 104;
inline constexpr int kToxicPowerupExplained = 105;
inline constexpr int kMineQuestion = 106;
inline constexpr int kToxicQuestion = 107;
inline constexpr int kOneSwapLeft2P = 108;
inline constexpr int kEndTurnConfirm = 109;
inline constexpr int kOutOfSwapsUndo = 110;
inline constexpr int kEndTurnConfirmOneSwap = 111;
inline constexpr int kToxicStep = 113;  // the toxic power-up at the turn's end
inline constexpr int kMineStep = 114;   // the mine power-up at the turn's end
inline constexpr int kTwoMinesMarked = 115;
inline constexpr int kNoMineHere = 116;
inline constexpr int kTwoPlayerGameComplete = 119;
inline constexpr int kResignConfirm = 120;
inline constexpr int kPowerupNotOffered = 126;
inline constexpr int kViewMines = 128;
inline constexpr int kMineHit = 130;

// The confirmations whose OK cannot be taken back: those that spend Gigawatts, and those that
// throw away a board or a game (the free apocalypse swap replaces every tile, a restart loses the
// game's progress, a resignation hands the match to the rival). Return, which answers OK on
// every other dialog, answers Cancel on these: a key pressed once too often never buys or
// destroys anything; only a click confirms them.
inline constexpr int kReturnCancelsConfirmations[] = {
    kWrenchConfirmDialog,     kPaidApocalypseDialog,      kSwapRefillDialog,       kSpecialSwapRefillDialog,
    kTwoSwapsPowerupConfirm,  kSpecialSwapPowerupConfirm, kWrenchPowerupConfirm,   kMinePowerupConfirm,
    kToxicPowerupConfirm,     kFreeApocalypseDialog,      kRestartDialog,          kResignConfirm,
};

// Whether Return answers the screen's Cancel (see above).
constexpr bool returnCancels(int screen) {
  for (const int cancels : kReturnCancelsConfirmations)
    if (cancels == screen) return true;
  return false;
}

}  // namespace dialognumber
