#pragma once
// A screen view (the intro, the options overlay, the developer screens): a view that knows
// its screen manager, through which it asks for the next screen.
#include "GameStateManager.h"
#include "UIView.h"

class GameState : public UIView {
 public:
  // Allocates the screen and runs its initialiser, so overrides reach the subclass.
  template <class T>
  static Ref<T> create(CGRect frame, GameStateManager* manager) {
    auto screen = std::make_shared<T>();
    screen->initWithFrame_andManager(frame, manager);
    return screen;
  }

  // The view with the frame; then the manager (not owned: it outlives every screen) and
  // interaction on.
  virtual void initWithFrame_andManager(CGRect frame, GameStateManager* manager);
  virtual bool HandleEvent(void*) { return false; }
  void touchesEnded_withEvent(const UITouchSet&, UIEvent*) override {}
  virtual void Update() {}
  virtual void Render() {}
  virtual void loadView() {}

  GameStateManager* manager() const { return m_pManager; }
  std::string className() const override { return "GameState"; }

 protected:
  GameStateManager* m_pManager = nullptr;
};
