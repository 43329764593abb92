#pragma once
// The board screen as the game's own screens derive from it. It adds nothing: the two-player
// screen reaches the board through it, as the game's class tree has it.
#include "board/gameViewController.h"

class gameController : public gameViewController {
 public:
  std::string className() const override { return "gameController"; }
};
