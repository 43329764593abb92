#pragma once
// A temporary game folder with the settings object of the normal game, a signed-in local
// player, a fresh Game Center manager and a fresh list of games in progress.
#include <gtest/gtest.h>

#include "GKLocalPlayer.h"
#include "NSKeyedArchiver.h"
#include "NSKeyedUnarchiver.h"
#include "../SubmissionTrail.h"
#include "TempContainer.h"
#include "gamecenter/GameCenterManager.h"
#include "model/ResourceManager.h"
#include "model/gameManager.h"
#include "model/playerManager.h"

class GameFixture : public ::testing::Test {
 protected:
  static constexpr const char* kLocalID = "G:local";
  static constexpr const char* kOpponentID = "G:opponent";

  GameFixture() {
    g_ResManager = std::make_shared<ResourceManager>();
    g_ResManager->preferencesSelected = gameStateModel::kNormal;
    g_ResManager->tuning = PreferenceSet::builtIn(gameStateModel::kNormal - 1);
    GameCenterManager::end();
    // Made while nobody is signed in, so its start-up refresh leaves the games alone.
    GKLocalPlayer::localPlayer()->setAuthenticatedPlayer("", "");
    GameCenterManager::initialize();
    GKLocalPlayer::localPlayer()->setAuthenticatedPlayer(kLocalID, "Local");
    playerManager::instance()->reset();
    manager = gameManager::create();
  }
  ~GameFixture() override {
    ResourceManager::end();
    GameCenterManager::end();
    playerManager::instance()->reset();
    GKLocalPlayer::localPlayer()->setAuthenticatedPlayer("", "");
  }

  std::vector<SubmissionTrail::ScoreReport>& reportedScores() { return trail.scores; }

  // A game of the type, not in the list.
  static Ref<gameStateModel> game(int type, int status = gameStateModel::kActive) {
    auto g = gameStateModel::create();
    g->preferencesSelected = type;
    g->gameStatus = status;
    g->currentPlayerStats = std::make_shared<statsModel>();
    g->currentPlayerStats->gameType = type;
    return g;
  }

  template <class T>
  static Ref<T> roundTrip(const Ref<T>& object) {
    return NSKeyedUnarchiver::unarchiveObjectWithData(NSKeyedArchiver::archivedDataWithRootObject(Value(object)))
        .template objectAs<T>();
  }

  SubmissionTrail trail;
  TempContainer container;
  Ref<gameManager> manager;
};
