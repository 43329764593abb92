#pragma once
// What the board and the two-player game ask of the main menu once they have left for it: its
// statistics, its high scores or its games list. The main menu implements it; the call reaches
// the menu as the screen the change of screen made.
class NSObject;

class MainMenuCommands {
 public:
  virtual ~MainMenuCommands() = default;
  virtual void launchStats() = 0;
  virtual void launchHighScores() = 0;
  virtual void doMultiplayerCustomized(NSObject* sender) = 0;
};
