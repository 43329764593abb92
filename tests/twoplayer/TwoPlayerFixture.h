#pragma once
// The two-player board screen over a match of the local player "G:local" (alias "Lumen")
// against "G:opponent" (alias "Opal"), with the board tests' world: manual clock, one seeded
// source of chance, the built-in two-player rules and a recorder of the dialogs asked for.
#include <cstdlib>
#include <map>
#include <string>

#include "../board/BoardFixture.h"
#include "GKLocalPlayer.h"
#include "GKService.h"
#include "model/PlayerMoveData.h"
#include "model/playerManager.h"
#include "model/playerModel.h"
#include "twoplayer/multiplayerGameController.h"

class TwoPlayerTest : public BoardTest {
 protected:
  static constexpr const char* kLocal = "G:local";
  static constexpr const char* kOpponent = "G:opponent";
  static constexpr const char* kMatch = "M:1";

  void SetUp() override {
    BoardTest::SetUp();
    GKLocalPlayer::localPlayer()->setAuthenticatedPlayer(kLocal, "Lumen");
    playerManager::instance()->reset();
    auto opal = std::make_shared<playerModel>();
    opal->gameCenterPlayerID = kOpponent;
    opal->gameCenterAlias = "Opal";
    playerManager::instance()->players.push_back(opal);
    playerManager::instance()->localPlayer();  // the signed-in player's record, as at start-up
    useGameType(gameStateModel::kTwoPlayer);
    dialogManager::instance()->setRequestRecorder([this](const dialogManager::Request& r) {
      requests.push_back(static_cast<int>(r.screen));
      paramsOf[static_cast<int>(r.screen)] = r.params;
    });
  }
  // Where a picture of the screen goes: the folder VORLIX_2P_PNG_DIR names, to be looked at,
  // or else the test's own folder.
  std::string picturePath(const std::string& name) const {
    const char* keep = std::getenv("VORLIX_2P_PNG_DIR");
    return (keep ? std::string(keep) : folder_.string()) + "/" + name;
  }
  void TearDown() override {
    mp.reset();
    // What the screen asked of the store ends before the game's folder (the store's) goes.
    GKService::shared().waitUntilIdle();
    BoardTest::TearDown();
    playerManager::instance()->reset();
    GKLocalPlayer::localPlayer()->setAuthenticatedPlayer("", "");
  }

  // A new match of the local player, stored among the games in progress.
  Ref<gameStateModel> newMatch(const std::string& opponent = kOpponent) {
    auto game = gameManager::instance()->createMultiplayerGameWithGameID_andPlayerID(kMatch, opponent);
    gameManager::instance()->storeMultiplayerGame(game);
    return game;
  }
  // The screen in the window over the stored match, without starting a visit.
  Ref<multiplayerGameController> makeScreen2P() {
    mp = multiplayerGameController::create();
    screen = mp;
    mp->setMatchID(kMatch);
    window_->setRootViewController(mp);
    mp->view();
    return mp;
  }
  // The screen started as the shell starts it (setDefaults, then the intro).
  Ref<multiplayerGameController> visit() {
    makeScreen2P()->launchGame();
    return mp;
  }
  bool asked(int screenNumber) const {
    return std::find(requests.begin(), requests.end(), screenNumber) != requests.end();
  }
  statsModel& local() { return *mp->gsm->currentPlayerStats; }
  statsModel& remote() { return *mp->gsm->remotePlayerStats; }
  // Presses a "button_N" of the open dialog's params.
  static void press(const Value& params, int n) {
    const std::string key = "button_" + std::to_string(n);
    params[key].call(Value(key));
  }

  Ref<multiplayerGameController> mp;
  // The params each screen number was last asked with.
  std::map<int, Value> paramsOf;
};
