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

}  // namespace dialognumber
