#pragma once
// What the screen manager is handed in place of a class object: the class's name (screens are
// compared by it, exactly, as classes are compared by identity) and how to make one. A view
// controller screen (the board, the main menu) has makeController; a GameState screen view
// (the intro, the options overlay) has makeScreen.
//
// Screens of later subsystems register themselves by name (ScreenClasses.cpp), so the manager
// can make the board's controller of each game type without knowing the board's classes.
#include <functional>
#include <string>

#include "CGGeometry.h"
#include "UIViewController.h"

class GameState;
class GameStateManager;

struct ScreenClass {
  std::string name;
  std::function<Ref<UIViewController>()> makeController;
  std::function<Ref<GameState>(CGRect frame, GameStateManager* manager)> makeScreen;
  // What starts a view controller screen once it is in the window (launchGame, launchMenu).
  std::function<void(UIViewController& screen)> start;

  // The class registered under the name; null when none is.
  static const ScreenClass* named(const std::string& name);
  // Registers (or replaces) a class under its name.
  static void registerClass(ScreenClass screenClass);
};

// A selector performed on a new screen (the screen as the object).
using ScreenCall = std::function<void(NSObject& screen)>;
