#pragma once
// The board screen of the normal game (type 5): a new game starts with the special-swap
// displays hidden again and the first level's panel; a loaded game carries no mines, which
// belong to the two-player game.
#include "board/gameViewController.h"

class normalGameController : public gameViewController {
 public:
  static Ref<normalGameController> create();

  void doPLAY_newGame() override;
  int loadBoard(const Ref<gameStateModel>& game) override;
  using gameViewController::loadBoard;

  std::string className() const override { return "normalGameController"; }
};
