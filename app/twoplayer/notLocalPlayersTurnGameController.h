#pragma once
// The two-player board while the opponent holds the turn: shown dimmed and view-only, with
// the mines the local player planted for the opponent and a looping ambience. It resends the
// game state (Game Center sends it only while the match still names the local player as its
// current participant, so a turn that failed to arrive goes again), and any key, or the
// application's return to the foreground, leaves for the main menu.
#include "twoplayer/multiplayerGameController.h"

class notLocalPlayersTurnGameController : public multiplayerGameController {
 public:
  static Ref<notLocalPlayersTurnGameController> create();
  ~notLocalPlayersTurnGameController() override;
  std::string className() const override { return "notLocalPlayersTurnGameController"; }

  // From the visit's start to the screen's end: the return to the foreground leaves.
  void observeForeground();
  void appWillEnterForeground();
  void gameIntro() override;
  int loadBoard(const Ref<gameStateModel>& game) override;
  using multiplayerGameController::loadBoard;
  void touchesBegan_withEvent(const UITouchSet&, UIEvent*) override {}
  void touchesMoved_withEvent(const UITouchSet&, UIEvent*) override {}
  void touchesEnded_withEvent(const UITouchSet&, UIEvent*) override {}
  void scanForSpecialTiles() override;
  void doChat() override {}
  void doEndTurn() override {}
};
