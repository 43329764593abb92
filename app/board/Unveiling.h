#pragma once
// What the game screen keeps covered until the player has reached it: one flag per control,
// stored as five bytes under the user default "enableDisplay" (their order is that record's
// format). The three special swap kinds name their own flag (SwapKind::displayFlag); the
// Gigawatt controls and the wrench follow them.
namespace unveiling {

inline constexpr int kSpecialSwapFlags = 3;  // flags 0, 1 and 2: reverse, group and jump swaps
inline constexpr int kGigawattFlag = 3;
inline constexpr int kWrenchFlag = 4;
inline constexpr int kFlagCount = 5;

// The Gigawatt controls show once gameStateModel::curLevel reaches this.
inline constexpr int kGigawattLevel = 5;
// The wrench shows, and is introduced, when the level being started (curLevel + 1) reaches this.
inline constexpr int kWrenchLevel = 9;

}  // namespace unveiling
