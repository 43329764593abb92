#pragma once
// An open dialog as the board's keys answer it: Return and Escape answer the alert or panel on
// top, the arrows page a tutorial, Command-T opens the panel's tutorial, MENU takes the start panel's way back; a confirmed
// restart is carried out by the alert that asked for it. The dialogs implement it.
#include <cstdint>

class BoardDialog {
 public:
  virtual ~BoardDialog() = default;
  // The number of the screen it shows.
  virtual std::int32_t shownScreen() const = 0;
  virtual void doAlertOK() = 0;
  virtual void doAlertCANCEL() = 0;
  // Closes it as its own timed close does.
  virtual void closeDialog() = 0;
  virtual void doGameMenu_Tutorial() = 0;
  // The game-over panel's MENU button: leaves the game for the main menu.
  virtual void doGameOver_menu() = 0;
  // The level choice's PLAY FROM LAST LEVEL, Return's there: it keeps the levels.
  virtual void doStartLastLevel() = 0;
  // The start panel's way back: it leaves the screen, with no game loaded, for the main menu.
  virtual void doStartMenu() = 0;
  // Restarts with the choice the confirming alert made (the last level or the beginning).
  virtual void restartOK() = 0;
  // A tutorial's paging keys (the arrows, and Return for NEXT); whether the key was one.
  virtual bool answerPagingKey(int keyCode) = 0;
};
