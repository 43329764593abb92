#pragma once
// The board screen of the sandbox (type 1): swaps cost nothing, the game never ends by levels
// (it stays on the last), there are no super swaps, no special-swap countdown and no level
// separators, the apocalypse swap is always there once, and its words count toward the
// sandbox's own lifetime total and leaderboards.
#include "board/gameViewController.h"

class sandboxGameController : public gameViewController {
 public:
  static Ref<sandboxGameController> create();
  std::string className() const override { return "sandboxGameController"; }

  void doPLAY_newGame() override;
  int loadBoard(const Ref<gameStateModel>& game) override;
  using gameViewController::loadBoard;
  bool checkForGameOver() override;
  bool useSwap(int kind) override;
  void setNumSuperSwaps(int n) override;
  int numSuperSwaps() const override;
  void setNumApocalypseSwaps(int n) override;
  void setPointsTillGroupSwapReset(int) override {}
  void setPointsTillReverseSwapReset(int) override {}
  void setPointsTillJumpSwapReset(int) override {}
  void addLevelSpacer() override {}
  void addWordToList_collapseCount_matchCount(const Ref<foundListData>& word, int collapseCount,
                                              int matchCount) override;
  void cleanUp() override;
};
