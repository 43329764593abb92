#pragma once
// The board screen of the reverse game (type 4). Each new board carries hot tiles in its top two
// rows, at places fixed per meta level, and blanks in a fixed pattern; the player welds words
// under the hot tiles so that they fall, and a hot tile that lands in the bottom row becomes a
// mine. A level is done when no hot tile is left above the bottom row; levels advance two
// entries of the level list at a time and hold at its last entry, and the game ends only when
// no swap is left.
//
// Beyond its boards it keeps the sandbox's rules — no super swaps, no special-swap countdown,
// no level separators, one apocalypse swap, the sandbox's word count and leaderboards — but its
// swaps cost as in the normal game, so it is the sandbox's screen with the swaps paid again.
#include "board/sandboxGameController.h"

class reverseGameController : public sandboxGameController {
 public:
  static Ref<reverseGameController> create();
  std::string className() const override { return "reverseGameController"; }

  bool useSwap(int kind) override;
  int nextLevelBonusSwaps() override { return 0; }
  void newBoard_leaveRaw(const Value& object, bool leaveRaw) override;
  void newBoardAddBlanks() override;
  // Makes the tiles of the meta level's places hot.
  void placeHotTiles();
  void tileHitBottom(const Ref<shapeBlock>& tile) override;
  char setLetter_forPiece(char letter, const Ref<shapeBlock>& tile) override;
  bool checkForNewLevel() override;
  // Hot tiles in every row but the bottom one.
  int hotTilesAboveBottomRow() const;
};
