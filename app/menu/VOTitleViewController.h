#pragma once
// An empty title screen: its view is the plain one every controller makes. It turns only to
// portrait.
#include "UIViewController.h"

class VOTitleViewController : public UIViewController {
 public:
  bool shouldAutorotateToInterfaceOrientation(int orientation) override { return orientation == kPortrait; }
  std::string className() const override { return "VOTitleViewController"; }

 private:
  static constexpr int kPortrait = 1;
};
