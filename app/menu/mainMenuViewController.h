#pragma once
// The main menu, for now only what the rest of the game relies on: it opens over the title
// background with the home screen's title plaque, starts the menu music, gives the rate prompt
// its moment, can show the spinner that waits for a notified match, and shows the torch cursor.
// The menu's panels and buttons arrive with the menu's own work.
#include "UIActivityIndicatorView.h"
#include "UIButton.h"
#include "UIViewController.h"

class mainMenuViewController : public UIViewController {
 public:
  static Ref<mainMenuViewController> create();
  void loadView() override;

  // Entering the menu: not busy, music unless the machine is an older one, the rate prompt.
  void launchMenu();
  void showWaitingForMultiplayerSpinner();
  // Until the full menu: starts a normal game.
  void doNormalGame();
  const Ref<UIButton>& normalGameButton() const { return normalGameButton_; }
  // The two-player entry; nothing to open yet.
  void doMultiplayerCustomized(NSObject*) {}

  Ref<NSObject> mouseCursorForEvent(UIEvent*) override;
  bool isBusy() const { return busy_; }
  const Ref<UIActivityIndicatorView>& spinner() const { return spinner_; }
  std::string className() const override { return "mainMenuViewController"; }

 private:
  bool busy_ = true;
  Ref<UIActivityIndicatorView> spinner_;
  Ref<UIButton> normalGameButton_;
};
