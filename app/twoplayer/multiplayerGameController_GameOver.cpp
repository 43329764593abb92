// The end of a match, seen by each device in turn: the one whose turn passes the last level
// shows the end and sends the final state on; the other finds the match over at its next turn
// start, shows the end too and closes the match. Each credits only its own player. Also the
// in-game menu, resigning and every way back to the main menu.
#include "GKLocalPlayer.h"
#include "UIApplication.h"
#include "board/BoardServices.h"
#include "model/shapeBlock.h"
#include "dialogs/dialog.h"
#include "dialogs/dialogManager.h"
#include "economy/gigawattManager.h"
#include "gamecenter/GameCenterManager.h"
#include "gamecenter/GameKitHelper.h"
#include "board/MainMenuCommands.h"
#include "model/ResourceManager.h"
#include "model/gameManager.h"
#include "model/gameStateModel.h"
#include "model/playerManager.h"
#include "model/playerModel.h"
#include "model/statsModel.h"
#include "common/GameStateManager.h"
#include "common/AnalyticsFacade.h"
#include "common/Localization.h"
#include "common/ScreenClass.h"
#include "common/nagManager.h"
#include "common/titleLights.h"
#include "sound/SoundFacade.h"
#include "model/MatchPayments.h"
#include "twoplayer/multiplayerGameController.h"
#include "board/DialogNumbers.h"

namespace {
using namespace dialognumber;
// Rows start falling 0.7 seconds apart, so ten rows have all started by 6.3 seconds, just before
// this delay runs out. Changing either constant, or playing with more rows, shifts that balance.
constexpr double kProcessGameOverSeconds = 7.0;
constexpr float kRowSeconds = 0.7f;
// Added on top of the score-based game bonus, for the winner only: a game bonus of 40 becomes 140.
constexpr int kWinBonus = 100;
}  // namespace

// Word counts go to the rules along with the scores. If either side's stats are missing the answer
// is false, so callers treat the match as not won.
bool multiplayerGameController::localPlayerWinsMatch() const {
  const statsModel* local = localStats();
  const statsModel* remote = remoteStats();
  if (!local || !remote) return false;
  return TwoPlayerRules::localPlayerWins(local->score, remote->score, local->numWordsFormed, remote->numWordsFormed);
}

// Missing local stats count as a score of 0 rather than stopping the game-over processing.
int multiplayerGameController::gigawattGameBonus() {
  return TwoPlayerRules::gigawattGameBonus(localStats() ? localStats()->score : 0);
}

// Levels count from 0, so with 12 levels in the tuning list, curLevel 11 still plays on and 12
// ends the match. A true result means the end is already under way: the rows are being destroyed
// and processGameOver is scheduled.
bool multiplayerGameController::checkForGameOver() {
  if (gsm->curLevel < static_cast<int>(g_ResManager->tuning.levelList.size())) return false;
  board::playSound(localPlayerWinsMatch() ? "gameEnd.caf" : "LoseTheGame.caf");
  // Keeps doMenu and doResignMac from acting while the rows fall and the end panel is still to
  // come.
  busy = true;
  destroyBoard();
  const auto me = self();
  board::after(me, kProcessGameOverSeconds, [me] { me->processGameOver(); });
  return true;
}

// Only schedules the work and returns at once: row 0 goes immediately, row 1 after 0.7 seconds,
// row 2 after 1.4. Each callback holds a reference to the screen, so the screen outlives the last
// row.
void multiplayerGameController::destroyBoard() {
  hideMine();
  const auto me = self();
  float delay = 0;
  for (int r = 0; r < gsm->numRows; ++r, delay += kRowSeconds)
    board::after(me, delay, [me, r] { me->destroyRow(r); });
  if (vegasLights_2P) {
    vegasLights_2P->loop = true;
    vegasLights_2P->start();
  }
}

void multiplayerGameController::processGameOver() {
  gameOver = true;
  calcTurnStats();
  AnalyticsFacade::logEvent("2P_gameover");
  gsm->gameStatus = gameStateModel::kActive;
  const auto local = playerManager::instance()->localPlayer();
  const std::string localAlias = local ? local->gameCenterAlias : std::string();
  const std::string remoteAlias = seatName(remotePlayerModel);
  std::string remoteID;
  // The ID is passed on only for a rival with a known alias. Otherwise it stays empty, is left out
  // of the panel's parameters, and onEndGamePanelDidOpen then offers no invitation.
  if (remotePlayerModel && !remotePlayerModel->gameCenterAlias.empty()) remoteID = remotePlayerModel->gameCenterPlayerID;
  int bonus = gigawattGameBonus();
  const bool won = localPlayerWinsMatch();
  if (won) {
    nagManager::instance()->timeToNag_Home_afterMPwin = true;
    if (statsModel* me = localStats()) me->isWinner = true;
    bonus += kWinBonus;
  } else if (statsModel* opponent = remoteStats()) {
    // A full tie flags the opponent: each device treats its own player as the loser.
    opponent->isWinner = true;
  }
  // A match reopened after its end failed to reach the store is found over again: the panel
  // shows again, the rewards are paid once.
  if (MatchPayments::claim(matchID)) {
    if (won) {
      CumulativeCounters& cum = g_ResManager->counters;
      // Raised before the report, so the leaderboard receives the total including this match: 4
      // wins become 5 and 5 is sent.
      cum.num2PwinsCum += 1;
      if (const auto gc = GameCenterManager::instance()) gc->reportScore_leaderBoard(cum.num2PwinsCum, "stat2Pwins");
    }
    // The loser is credited too, with the game bonus alone. The panel below shows the same sum
    // even when the claim was refused and nothing is paid.
    gigawattManager::instance()->addWatts(bonus);
  }

  Dictionary params;
  params["button_1"] = buttonAction(&multiplayerGameController::doGameOverButtonPressedMoreGames);
  // These buttons share one handler, which tells them apart by the number in the key.
  for (const char* button : {"button_2", "button_6", "button_7"})
    params[button] = buttonAction(&multiplayerGameController::doGameOverButton);
  params[std::string(twoplayer::kGameData)] = Value(gsm);
  if (!localAlias.empty()) params[std::string(twoplayer::kLocalPlayerAlias)] = Value(localAlias);
  params[std::string(twoplayer::kRemotePlayerAlias)] = Value(remoteAlias);
  if (!remoteID.empty()) params[std::string(twoplayer::kRemotePlayerId)] = Value(remoteID);
  params[std::string(twoplayer::kGigawattGameBonus)] = Value(bonus);
  const auto me = self();
  showDialog(kTwoPlayerGameComplete, Value(std::move(params)), [me] { me->onEndGamePanelDidClose(); },
             [me] { me->onEndGamePanelDidOpen(); });

  // Done as soon as the panel has been requested, not when it closes. The panel's buttons
  // therefore only have to leave, since leaveForMenu neither saves nor sends the match.
  if (!endGameOnExit) {
    gameManager::instance()->exitGame(gsm);
  } else {
    gameManager::instance()->endCurrentGameOfType_matchID(board::gameType(), matchID);
  }
}

// Runs once the panel is open, because it needs the dialog object itself to reach its parameters
// and its invite button.
void multiplayerGameController::onEndGamePanelDidOpen() {
  const auto d = dialogs();
  const auto panel = d ? d->currentDialog() : nullptr;
  if (!panel) return;
  const Value& id = panel->params()[std::string(twoplayer::kRemotePlayerId)];
  if (!id.isString()) return;
  // A rival who is already a friend ends the method here, before the invite key is set and the
  // button revealed.
  for (const std::string& friendID : GKLocalPlayer::localPlayer()->friends())
    if (friendID == id.string()) return;
  panel->params().setObjectForKey(id, std::string(twoplayer::kRemotePlayerToMaybeInvite));
  if (panel->gcInviteFriendBtn) panel->gcInviteFriendBtn->setHidden(false);
}

void multiplayerGameController::doGameOverButtonPressedMoreGames(const std::string&) {
  if (const auto d = dialogs()) d->closeCurrent();
  leaveForMenu(true);
}

// The two posting buttons return early and leave the panel open, so the player can still post
// elsewhere or leave. Any other number, including 0 for a key without one, closes the panel and
// goes to the main menu.
void multiplayerGameController::doGameOverButton(const std::string& key) {
  const int button = buttonNumber(key);
  if (button == 7) return doGameComplete_twitter();
  if (button == 6) return doGameComplete_facebook();
  if (const auto d = dialogs()) d->closeCurrent();
  quitGame();
}

void multiplayerGameController::doMenu() {
  if (busy) return;
  Dictionary params;
  // All eight numbers are bound to one handler; those it has no case for, such as 3 and 6, do
  // nothing.
  for (int n = 1; n <= 8; ++n) params["button_" + std::to_string(n)] = buttonAction(&multiplayerGameController::doGameMenuButton);
  params[std::string(twoplayer::kNumGigawatts)] = Value(gigawattManager::instance()->numWatts());
  params[std::string(twoplayer::kNumWordsWeldedOpponent)] = Value(remoteStats() ? remoteStats()->numWordsFormed : 0);
  showDialog(kTwoPlayerGameMenu, Value(std::move(params)));
  AnalyticsFacade::logEvent("2P_GameMenu");
}

void multiplayerGameController::doGameMenuButton(const std::string& key) {
  const auto me = self();
  switch (buttonNumber(key)) {
    case 1:
      AnalyticsFacade::logEvent("2P_shop");
      board::playSound("nextButton.caf");
      gigawattManager::instance()->showPowerPlant();
      break;
    case 2:
      AnalyticsFacade::logEvent("2P_Resign_button");
      // The menu closes first so that the confirmation takes its place. Nothing is resigned here:
      // doResign goes along as the confirmation's callback.
      if (const auto d = dialogs()) d->closeCurrent();
      showDialog(kResignConfirm, Value(), [me] { me->doResign(); });
      break;
    case 4:
    case 5:
      // Without a connection the menu simply stays open, and neither the event nor the Game Center
      // view follows.
      if (!g_ResManager->checkInternetStatus()) break;
      AnalyticsFacade::logEvent(buttonNumber(key) == 4 ? "2P_leaderboard" : "2P_achievements");
      if (buttonNumber(key) == 4)
        GameKitHelper::sharedGameKitHelper()->showLeaderboard();
      else
        GameKitHelper::sharedGameKitHelper()->showAchievements();
      break;
    case 7:
      AnalyticsFacade::logEvent("2P_Tutorial");
      board::playSound("nextButton.caf");
      if (const auto d = dialogs()) d->closeCurrent();
      launchTutorialInGame();
      break;
    case 8:
      board::playSound("backButton.caf");
      leftGameWithoutFinishingTurn();
      if (const auto d = dialogs()) d->closeCurrent();
      leaveForMenu(true);
      break;
    default:
      break;
  }
}

// Takes the same path as the menu's resign button, confirmation included. It checks busy itself
// because it bypasses doMenu, where that check is otherwise made.
void multiplayerGameController::doResignMac() {
  if (!busy) doGameMenuButton("button_2");
}

// The match must be quit explicitly before leaving, since the way out through leaveForMenu tells
// nobody about it.
void multiplayerGameController::doResign() {
  gameManager::instance()->quitMultiplayerGameWithMatchID(matchID);
  doExitToMenuAndShowMoreGames(nullptr);
  AnalyticsFacade::logEvent("2P_Resign");
}

void multiplayerGameController::doExitToMenuAndShowMoreGames(NSObject*) {
  AnalyticsFacade::logEvent("2P_ExitGameFromMenu");
  board::playSound("backButton.caf");
  leaveForMenu(true);
}

// The menu command is ignored: this screen returns to the plain main menu, without opening
// matchmaking.
void multiplayerGameController::quitGame(const std::string&) { leaveForMenu(false); }

void multiplayerGameController::leaveForMenu(bool showMatches) {
  // The turn is handed over only by endTurn and the game-over processing: leaving saves and
  // sends nothing.
  cleanUp();
  auto app = GameStateManager::ofApplication();
  const ScreenClass* menu = ScreenClass::named("mainMenuViewController");
  if (!app || !menu) return;
  // Stays empty unless matchmaking is wanted. When set, it runs on the new screen and acts only if
  // that screen implements MainMenuCommands.
  ScreenCall then;
  if (showMatches)
    then = [](NSObject& screen) {
      if (auto* m = dynamic_cast<MainMenuCommands*>(&screen)) m->doMultiplayerCustomized(nullptr);
    };
  app->doStateChange_withCall(*menu, then);
}

void multiplayerGameController::leftGameWithoutFinishingTurn() {
  // The reminder of an unfinished turn has no scheduler on the desktop: nothing is scheduled.
}

void multiplayerGameController::doExitNotYourTurn() {
  if (notYourTurnAmb != 0) SoundFacade::sharedEngine()->stopEffect(notYourTurnAmb);
  // Zero stands for no ambient sound playing, so a second call does not stop the same effect
  // again.
  notYourTurnAmb = 0;
  hideMine();
  AnalyticsFacade::logEvent("NotYourTurn_Exit");
  board::playSound("GW_tile_away_v4.caf");
  if (const auto d = dialogs()) d->closeCurrent();
  leaveForMenu(true);
}

void multiplayerGameController::noGameForMatch() {
  showAlertText(getTranslation("alert_2P_match_missing"));
  leaveForMenu(false);
}
