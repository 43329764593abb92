#pragma once
// The question before the game ends: "quit_alert_title_mac" with Cancel and OK, OK ending the
// application (which saves on the way out). The main menu's exit button asks it, and Command-Q
// asks it on every screen.
#include "UIAlertView.h"

class QuitAlert : public UIAlertViewDelegate {
 public:
  static constexpr int kTag = 3;

  // Shows the question, unless it is already showing.
  static void show();
  void alertView_clickedButtonAtIndex(UIAlertView* alertView, int buttonIndex) override;
};
