#include "twoplayer/notLocalPlayersTurnGameController.h"

#include "NSNotificationCenter.h"
#include "model/gameManager.h"
#include "model/gameStateModel.h"
#include "model/playerManager.h"
#include "model/playerModel.h"
#include "sound/SoundFacade.h"

namespace {
constexpr int kBlueTurn = 0;
constexpr int kRedTurn = 1;

}  // namespace

Ref<notLocalPlayersTurnGameController> notLocalPlayersTurnGameController::create() {
  auto screen = std::make_shared<notLocalPlayersTurnGameController>();
  screen->init();
  return screen;
}

notLocalPlayersTurnGameController::~notLocalPlayersTurnGameController() {
  NSNotificationCenter::defaultCenter().removeObserver(static_cast<NSObject*>(this));
}

void notLocalPlayersTurnGameController::observeForeground() {
  const WeakRef<NSObject> weak = shared_from_this();
  NSNotificationCenter::defaultCenter().addObserver(
      static_cast<NSObject*>(this),
      [weak](const NSNotification&) {
        if (const auto me = std::dynamic_pointer_cast<notLocalPlayersTurnGameController>(weak.lock()))
          me->appWillEnterForeground();
      },
      "applicationWillEnterForeground");
}

void notLocalPlayersTurnGameController::appWillEnterForeground() {
  // The ambience loops until stopped: leaving this way must stop it too, or it plays on at the
  // menu.
  if (notYourTurnAmb != 0) SoundFacade::sharedEngine()->stopEffect(notYourTurnAmb);
  notYourTurnAmb = 0;
  doExitToMenuAndShowMoreGames(nullptr);
}

void notLocalPlayersTurnGameController::gameIntro() {
  // The board's set-up drops every observation of the screen first, so it is taken here.
  observeForeground();
  resumingGame = true;
  preBeginTurn();
  if (!gsm) return noGameForMatch();
  scanForSpecialTiles();
  if (dimBoard) dimBoard->setHidden(false);
  findMines(true);
  gameManager::instance()->sendTurnWithoutSwitchingCurrentPlayer(gsm);
}

int notLocalPlayersTurnGameController::loadBoard(const Ref<gameStateModel>& game) {
  const int status = multiplayerGameController::loadBoard(game);
  if (!gsm) return status;
  // Here the game's current player is the opponent, and the "remote" player is this one.
  const std::string opponent =
      displayAlias(gsm->currentPlayerID.empty() ? nullptr : playerManager::instance()->getPlayerWithID(gsm->currentPlayerID));
  const std::string me = displayAlias(remotePlayerModel);
  showNames(me, opponent, kBlueTurn, kRedTurn);
  hideMine();
  return status;
}

void notLocalPlayersTurnGameController::scanForSpecialTiles() {
  updateSpecialSwapGauges();
  if (notYourTurnAmb == 0)
    notYourTurnAmb = SoundFacade::sharedEngine()->playEffect_pitch_pan_gain_loop_groupId(
        "TOXIC_AMB_2.caf", 1.0f, 0.0f, 2.0f, true, SoundFacade::kAmbientGroup);
}
