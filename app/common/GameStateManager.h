#pragma once
// How screens ask for a change of screen. Every operation is empty here; the application's
// UIKit-side delegate (vorlixAppDelegate) is the one screen manager and fills them in.
#include <string>

#include "NSObject.h"
#include "ScreenClass.h"

// Posted on every change of screen, with the new root view controller (or the placeholder
// controller that carries a GameState screen) as object; the Mac shell scales that view.
inline constexpr char kStateChangeNotification[] = "StateChangeNotification";

class GameStateManager : public NSObject {
 public:
  virtual void doStateChange(const ScreenClass& screenClass) { (void)screenClass; }
  virtual void doStateChange_withCall(const ScreenClass& screenClass, const ScreenCall& call) {
    (void)screenClass;
    (void)call;
  }
  virtual void doActivityAlert(bool) {}
  virtual void doActivityAlert_withText(bool, const std::string&) {}
  virtual void displayOptions(bool) {}
  virtual void setPreferences(int) {}
  virtual void displayInstallationNews() {}

  std::string className() const override { return "GameStateManager"; }
};
