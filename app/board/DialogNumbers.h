#pragma once
// The numbers of the dialog screens the board screen asks for, one name per screen.
namespace dialognumber {

inline constexpr int kSuperSwapDialog = 4;        // confirm moving special tiles
inline constexpr int kWrenchRemainsDialog = 6;    // super swaps are left
inline constexpr int kNotEnoughWattsForWrench = 7;
inline constexpr int kBlankHintDialog = 27;       // the blank tile's tutorial
inline constexpr int kApocalypseCover = 35;       // the apocalypse swap itself
inline constexpr int kWrenchConfirmDialog = 36;
inline constexpr int kFreeApocalypseDialog = 37;
inline constexpr int kPaidApocalypseDialog = 38;
inline constexpr int kNotEnoughWattsDialog = 39;  // for an apocalypse swap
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

}  // namespace dialognumber
