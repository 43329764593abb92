#pragma once
// A test screen whose layout ("View") holds a way back to the main menu. Nothing in the game
// opens it; the screen manager can.
#include "common/GameState.h"
#include "common/ScreenClass.h"

class gsTest : public GameState {
 public:
  static ScreenClass screenClass();
  void initWithFrame_andManager(CGRect frame, GameStateManager* manager) override;
  // Back to the main menu.
  void doMenu();
  std::string className() const override { return "gsTest"; }

  Ref<UIView> subview;
};
