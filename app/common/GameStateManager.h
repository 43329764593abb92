#pragma once
// How screens ask for a change of screen, and what the subsystems below start-up may ask of the
// application: its window, the controller that holds the screens, the options overlay and the
// match a notification opened. Every operation is empty here; the application's UIKit-side
// delegate (vorlixAppDelegate, in start-up) is the one screen manager and fills them in.
#include <optional>
#include <string>

#include "NSObject.h"
#include "ScreenClass.h"
#include "Value.h"

class UIWindow;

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
  virtual void gotoGameWithUserInfo(const Dictionary&) {}

  virtual Ref<UIWindow> window() const { return nullptr; }
  // The controller that carries the screens laid over the root (and the composers they open).
  virtual Ref<UIViewController> viewController() const { return nullptr; }
  virtual Ref<GameState> optionsView() const { return nullptr; }
  virtual std::optional<std::string> matchIdFromRemoteNotifications() const { return std::nullopt; }
  virtual void setMatchIdFromRemoteNotifications(std::optional<std::string>) {}
  // What the economy's analytics add to an event.
  virtual Value numDifferentSpecialTilesOnBoard() const { return {}; }
  virtual Value GameScenario() const { return {}; }
  // Yes while the intro is the front screen of the window, and before the launch has shown its
  // first screen (the intro, as a rule): Game Center's sign-in waits behind it.
  virtual bool introShowing() const { return false; }

  // The application's delegate when it is the screen manager; null before start-up and in a
  // test that runs none.
  static Ref<GameStateManager> ofApplication();

  std::string className() const override { return "GameStateManager"; }
};
