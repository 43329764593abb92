#pragma once
// The board screen of the broken-tile challenge (type 2): a new game opens the first level's
// panel (from level 1 only) and the challenge's introduction, there are no super swaps, a
// finished level gives no bonus swaps, and a loaded game carries no mines.
#include "board/gameViewController.h"

class brokenGameController : public gameViewController {
 public:
  static Ref<brokenGameController> create();
  std::string className() const override { return "brokenGameController"; }

  void doPLAY_newGame() override;
  int loadBoard(const Ref<gameStateModel>& game) override;
  using gameViewController::loadBoard;
  void setNumSuperSwaps(int n) override;
  int numSuperSwaps() const override;
  int nextLevelBonusSwaps() override { return 0; }
};
