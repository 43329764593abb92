#pragma once
// Asks the player, now and then on the main menu, to rate the game. Once the player rates it or
// declines for good (user default "hasRatedApp"), it never asks again. The moments are flags
// that other screens raise; they live for the run only.
#include "NSObject.h"
#include "UIAlertView.h"

class nagManager : public NSObject, public UIAlertViewDelegate {
 public:
  static Ref<nagManager> instance();

  // Raised by a game over whose count of games played is a multiple of 5.
  bool timeToNag_Home = false;
  // Raised by a won two-player game.
  bool timeToNag_Home_afterMPwin = false;
  // Raised during moves; nothing acts on it.
  bool timeToNag_Game = false;

  // The main menu opened: prompt after a two-player win, or after a game-count moment once
  // the player has formed `kWordsBeforeHomePrompt` words in all.
  void nagWindowHome();
  void nagWindowGame() {}
  void nag();
  void rateApp();
  void alertView_clickedButtonAtIndex(UIAlertView* alertView, int buttonIndex) override;

  static constexpr int kWordsBeforeHomePrompt = 150;
  static constexpr int kPromptTag = 1;
  // The game's page in the store, from the host list: the desktop opens web pages only.
  static std::string reviewPageURL();

  std::string className() const override { return "nagManager"; }
};
