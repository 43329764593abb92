// One turn of the local player, from the intro of a visit (resume, replay offer or a new turn)
// through the turn notice and the end-turn confirmations to the hand-over of the match data.
#include <algorithm>
#include <optional>

#include "TestHookNumber.h"
#include "UIButton.h"
#include "UIImageView.h"
#include "board/BoardServices.h"
#include "dialogs/dialog.h"
#include "dialogs/dialogManager.h"
#include "model/PlayerMoveData.h"
#include "model/ResourceManager.h"
#include "model/gameManager.h"
#include "model/gameStateModel.h"
#include "model/playerManager.h"
#include "model/playerModel.h"
#include "model/statsModel.h"
#include "common/AnalyticsFacade.h"
#include "common/numberController.h"
#include "twoplayer/multiplayerGameController.h"
#include "board/DialogNumbers.h"

namespace {
using namespace dialognumber;
// Granted by beginTurn only; a turn resumed in state 3 does not get them afresh.
constexpr int kUndosPerTurn = 2;
constexpr double kReplayStartSeconds = 1.0;
constexpr double kUseFinishedSeconds = 1.0;
constexpr double kFindMinesSeconds = 1.0;
constexpr double kOutOfSwapsEndSeconds = 0.3;
constexpr double kPlainEndSeconds = 0.5;
// The opponent's avatar colour on the turn notice (red).
constexpr int kOpponentColor = 1;

// Test hook: VORLIX_2P_WORDS_LEFT, a whole number from 1 to 1000. The window tests play a
// match to its end, which by hand would take the words of every level (85 in the built-in
// set); with the hook a turn that begins with more words left than the number takes up the
// match on its last level with that many left. Anything else in the variable is told on the
// standard error and leaves the match as it is.
std::optional<int> multiplayerGameControllerTurnWordsLeftHook() {
  const std::optional<double> n = TestHookNumber::read("VORLIX_2P_WORDS_LEFT");
  if (!n) return std::nullopt;
  return static_cast<int>(*n);
}
}  // namespace

// Chooses between three ways in. State 3 resumes a turn without beginTurn, so its counters and
// move record stay; a later turn waits for the start panel's buttons; the match's first turn
// begins at once.
void multiplayerGameController::gameIntro() {
  gameOver = false;
  resumingGame = true;
  if (resumeMsgView) resumeMsgView->setHidden(true);
  if (g_ResManager->returnToSavedGame) g_ResManager->returnToSavedGame = false;
  // Read into a local, since the board's own gsm is loaded only by preBeginTurn or the replay.
  const auto game = gameManager::instance()->getCurrentGameOfType_withMatchID(board::gameType(), matchID);
  if (dimBoard) dimBoard->setHidden(true);
  if (!game) {
    // Nothing to play: the match's game is not among the games in progress.
    noGameForMatch();
    return;
  }
  if (game->gameTurnState == 3) {
    preBeginTurn();
    displayChosenPowerup();
    scanForSpecialTiles();
    return;
  }
  if (game->numTurns > 0) {
    game->gameTurnState = 1;
    // The board stays empty until the replay or the turn loads it, but the plate already
    // shows who plays and the scores, from the screen's first frame.
    showPlayersOf(*game);
    if (scoreDisplay && game->currentPlayerStats) scoreDisplay->update_animated(game->currentPlayerStats->score, false);
    hideButtons();
    launchTutorial(true);
    Dictionary params;
    params["button_1"] = buttonAction(&multiplayerGameController::doStartButton);
    params["button_2"] = buttonAction(&multiplayerGameController::doStartButton);
    // Only the opponent's opening turn came before: the match is new to this player. Later,
    // it is a turn like any other, the rival's to watch or skip.
    params["msgText"] = Value(dialog::textForKey(game->numTurns < 2 ? "alert_newgame_2P" : "alert_nextturn_2P"));
    showDialog(kTwoPlayerStartPanel, Value(std::move(params)));
    board::playSound("panelDownLand.caf");
    return;
  }
  launchTutorial(false);
  beginTurn();
  unHideButtons();
}

// Button 2 skips the replay and begins the turn; button 1 plays the opponent's moves first. Other
// numbers just close the panel.
void multiplayerGameController::doStartButton(const std::string& key) {
  if (const auto d = dialogs()) d->closeCurrent();
  const int button = buttonNumber(key);
  if (button == 2) {
    beginTurn();
    AnalyticsFacade::logEvent("2P_skipplayback");
    unHideButtons();
  } else if (button == 1) {
    // Has to come down again when loading fails: left up, moveFinished would go on asking for
    // recorded moves and new tiles would get no multipliers.
    playingBackMoves = true;
    if (!loadOldBoard()) {
      // The record cannot be replayed: the turn simply begins.
      playingBackMoves = false;
      beginTurn();
      unHideButtons();
      return;
    }
    const auto me = self();
    // Starts the chain only; after that moveFinished calls doNextMove for each further move.
    board::after(me, kReplayStartSeconds, [me] { me->doNextMove(); });
    findMines(false);
    AnalyticsFacade::logEvent("2P_watchplayback");
  }
}

// Shared by a new turn and a resumed one, so it must not reset anything a resumed turn still
// needs. It can return with gsm null, which callers check before going on.
void multiplayerGameController::preBeginTurn() {
  loadBoard();
  if (!gsm) return;
  // Sets the allowance rather than adding to it, so swaps left from an earlier turn are not
  // carried over. In state 3 the player keeps the number the turn had left.
  if (gsm->gameTurnState != 3) gsm->setNumSwaps(g_ResManager->tuning.swapsperturn);
  if (gsm->curLevel < static_cast<int>(g_ResManager->tuning.levelList.size())) collapseTiles();
  const auto me = self();
  board::after(me, kUseFinishedSeconds, [me] { me->doUseFinished(); });
  refreshUI();
  updateChatButton();
}

// Counts both players' words against the shared goal. With a threshold of 40, a quota of 25 and 50
// words formed, 40 - 50 + 25 leaves 15. The result is not clamped and falls below zero once the
// goal is passed.
int multiplayerGameController::wordsRemaining() const {
  return gsm->threshholdLastLevelUp - numWordsFormedThisGame() + g_ResManager->level.calcNumWordsNextMetaLevel();
}

// Does nothing without the test hook, past the last level, or when the match already has no more
// words left than asked for, so it only ever shortens a match.
void multiplayerGameController::takeUpNearTheEnd() {
  const auto left = multiplayerGameControllerTurnWordsLeftHook();
  const int levels = static_cast<int>(g_ResManager->tuning.levelList.size());
  if (!left || levels < 1 || gsm->curLevel >= levels || wordsRemaining() <= *left) return;
  // The level changes first because the quota used below is the last level's. With 30 words
  // formed, 5 wanted and a quota of 12, the threshold becomes 23, and wordsRemaining gives 23 - 30
  // + 12 = 5.
  gsm->setCurLevel(levels - 1);
  // wordsRemaining() = threshold - words welded + the last level's quota.
  gsm->threshholdLastLevelUp = numWordsFormedThisGame() + *left - g_ResManager->level.calcNumWordsNextMetaLevel();
  refreshUI();
}

// Order matters here: the board is loaded, the per-turn state cleared, the notice's values read
// while the previous turn's totals still stand, and only then is the game-over check made and
// those totals zeroed.
void multiplayerGameController::beginTurn() {
  preBeginTurn();
  if (!gsm) return;
  takeUpNearTheEnd();
  gameStateModel& g = *gsm;
  addLevelSpacer();
  if (!g.playerLastMove) g.playerLastMove = std::make_shared<PlayerMoveData>();
  PlayerMoveData& move = *g.playerLastMove;
  // Empties the record of the previous turn, so a replay has to be over by now. The piece map is
  // saved straight after, before this turn makes a move.
  move.moveTypes = move.origLocs = move.destLocs = move.fallingPieces = move.wordsFormed = Value(Array{});
  g.savePieceMap();
  g.numBlanksUsedThisLevel = g.swapsUsedThisLevel = g.anchorTilesClearedThisLevel = g.brokenTilesClearedThisLevel = 0;
  g.numUndos = kUndosPerTurn;
  g.stat_highestScoredWordThisTurn = -1;
  g.setStat_highestScoredWordThisTurnString(nullptr);
  playerHitMine = false;
  g.minesInTurn = 0;
  prevMoveType = 0;
  g.numSuperSwaps = g.numJumpSwaps = g.numGroupSwaps = g.numReverseSwaps = 0;
  g.setMultipliersInCascade(0);
  // Refreshes both lead flags from the scores before they are read below.
  setLead();
  bool lostLead = false;
  if (g.numTurns >= 1) {
    // Remembers that this player starts without the lead; endTurn compares it with the lead at the
    // end to tell whether the turn overtook the opponent.
    g.remotePlayerLeadStart = localStats() && !localStats()->inTheLead;
    // Still the value from the turn before, written by endTurn on the other side, where the remote
    // player is this one.
    lostLead = g.remotePlayerLostTheLead != 0;
  }

  // The notice's values, before the game-over check and the new turn change them.
  const int remaining = wordsRemaining();
  // Negative when behind: 120 against 150 gives -30. The notice shows it and
  // distributeMultiplierTiles uses it again below.
  pointsAhead = g.score() - (remoteStats() ? remoteStats()->score : 0);
  const bool toxic = numToxicTilesOnBoard() >= 1;
  const bool mine = remoteStats() && remoteStats()->lastSelectedPowerUp == kMine;
  const bool heldOver = localStats() && localStats()->swapsRemaining >= 1;
  // Until they are zeroed further down, these counters hold the opponent's turn, hence the copies.
  const int theirPoints = g.pointsScoredThisLevel, theirWords = g.numWordsFormedThisLevel;

  if (checkForGameOver()) {
    g.pointsScoredThisLevel = 0;
    g.numWordsFormedThisLevel = 0;
    endGameOnExit = true;
    return;
  }
  // The match's opening turn has no opponent's turn to report, so it skips the notice and the
  // extra multipliers and goes straight to the power-up menu.
  if (g.numTurns < 1) {
    showPowerupMenu();
    return;
  }
  Dictionary params;
  for (const char* button : {"button_1", "button_2", "button_3"})
    params[button] = buttonAction(&multiplayerGameController::doTurnBeginButton);
  params[std::string(twoplayer::kWordsRemaining)] = Value(remaining);
  params[std::string(twoplayer::kPointsAhead)] = Value(pointsAhead);
  params[std::string(twoplayer::kToxic)] = Value(toxic);
  params[std::string(twoplayer::kMine)] = Value(mine);
  params[std::string(twoplayer::kLostLead)] = Value(lostLead);
  params[std::string(twoplayer::kHeldOver)] = Value(heldOver);
  if (remotePlayerModel && !remotePlayerModel->gameCenterAlias.empty())
    params[std::string(twoplayer::kPlayerAlias)] = Value(remotePlayerModel->gameCenterAlias);
  params[std::string(twoplayer::kScore)] = Value(theirPoints);
  params[std::string(twoplayer::kWordsWelded)] = Value(theirWords);
  params[std::string(twoplayer::kAvatarColor)] = Value(kOpponentColor);
  showDialog(kTurnBeginPanel, Value(std::move(params)));
  g.pointsScoredThisLevel = 0;
  g.numWordsFormedThisLevel = 0;
  distributeMultiplierTiles();
}

// Only button 3 closes the notice and moves on to the power-up menu. Buttons 2 and 1 open an
// explanation without closing the notice here.
void multiplayerGameController::doTurnBeginButton(const std::string& key) {
  switch (buttonNumber(key)) {
    case 3:
      if (const auto d = dialogs()) d->closeCurrent();
      board::playSound("nextButton.caf");
      showPowerupMenu();
      break;
    case 2:
      showDialog(kToxicQuestion);
      AnalyticsFacade::logEvent("2P_ToxicQuestion");
      board::playSound("nextButton.caf");
      break;
    case 1:
      showDialog(kMineQuestion);
      AnalyticsFacade::logEvent("2P_MineQuestion");
      board::playSound("nextButton.caf");
      break;
    default:
      break;
  }
}

// Without both players' statistics the lead flags keep their old values.
void multiplayerGameController::setLead() {
  if (localStats() && remoteStats())
    TwoPlayerRules::setLead(localStats()->score, remoteStats()->score, localStats()->inTheLead, remoteStats()->inTheLead);
}

// Runs once per turn, from endTurn, since each call advances numTurns. The saved swapsRemaining is
// what a later beginTurn reads for its held-over notice.
void multiplayerGameController::calcTurnStats() {
  gsm->numTurns += 1;
  if (statsModel* local = localStats()) local->swapsRemaining = gsm->numSwaps;
  setLead();
  if (statsModel* local = localStats(); local && gsm->pointsScoredThisLevel > local->bestTurn)
    local->bestTurn = gsm->pointsScoredThisLevel;
}

// Only asks. endingTurn is not raised until the confirmation calls prepareToEndTurn, so a player
// who declines can play on.
void multiplayerGameController::doEndTurn() {
  if (busy || endingTurn || gameOver) return;
  AnalyticsFacade::logEvent("2P_EndTurn");
  const auto me = self();
  showDialog(gsm->numSwaps == 1 ? kEndTurnConfirmOneSwap : kEndTurnConfirm, Value(), [me] { me->prepareToEndTurn(); });
}

// Button 2 takes the last move back and keeps the turn open; button 1 ends the turn after a short
// wait.
void multiplayerGameController::doEndTurnUndoButton(const std::string& key) {
  if (const auto d = dialogs()) d->closeCurrent();
  const int button = buttonNumber(key);
  if (button == 2) {
    executeUndo();
  } else if (button == 1) {
    const auto me = self();
    board::after(me, kOutOfSwapsEndSeconds, [me] { me->prepareToEndTurn(); });
  }
}

// Reached from the confirmation and from a delayed call, so the guard is repeated here; once
// endingTurn is up, a second call does nothing.
void multiplayerGameController::prepareToEndTurn() {
  if (endingTurn || gameOver) return;
  endingTurn = true;
  hideButtons();
  if (powerupIcon_1special_imageView) powerupIcon_1special_imageView->setHidden(true);
  const auto me = self();
  // When the opponent's power-up was the mine and at most one was met this turn, the mines are
  // shown before the turn closes. The dialog's callback then carries on to stymieOpponent, so the
  // return keeps that step from running twice.
  if (remoteStats() && remoteStats()->lastSelectedPowerUp == kMine && gsm->minesInTurn <= 1) {
    showDialog(kViewMines, Value(), [me] { me->stymieOpponent(); });
    board::after(me, kFindMinesSeconds, [me] { me->findMinesDelay(true); });
    return;
  }
  stymieOpponent();
}

// Carries out the power-up this player chose. The toxic and mine steps continue through their own
// dialogs; any other choice, or missing statistics (-1), goes to endTurn after half a second.
void multiplayerGameController::stymieOpponent() {
  removeMine();
  const auto me = self();
  switch (localStats() ? localStats()->lastSelectedPowerUp : -1) {
    case kToxic:
      showDialog(kToxicStep, Value(), [me] { me->placeRandomToxicTileDelay(); });
      break;
    case kMine: {
      Dictionary params;
      params["button_1"] = buttonAction(&multiplayerGameController::doPlantMineButton);
      params["button_2"] = buttonAction(&multiplayerGameController::doPlantMineButton);
      showDialog(kMineStep, Value(std::move(params)));
      break;
    }
    default:
      board::after(me, kPlainEndSeconds, [me] { me->endTurn(); });
      break;
  }
}

void multiplayerGameController::endTurn() {
  if (turnHandedOver || gameOver) return;
  // Raised before anything else, because a second pass would count the turn twice and hand the
  // match over again.
  turnHandedOver = true;
  gameStateModel& g = *gsm;
  g.gameTurnState = 4;
  // Must precede the lead test below, as it brings inTheLead up to date with the final scores.
  calcTurnStats();
  AnalyticsFacade::logEvent("2P_turncompleted");
  // Starting behind and finishing in front sets the mark to 1; a player who already led at the
  // start, or still trails, leaves 0.
  if (localStats() && localStats()->inTheLead && g.remotePlayerLeadStart) {
    gameViewController::pulledAhead = true;
    g.remotePlayerLostTheLead = 1;
  } else {
    g.remotePlayerLostTheLead = 0;
  }
  Dictionary params;
  for (const char* button : {"button_1", "button_3", "button_4", "button_5", "button_6"})
    params[button] = buttonAction(&multiplayerGameController::doEndTurnButton);
  const auto me = self();
  // Holds the screen weakly, so the button's callback does not keep it alive; if the screen is
  // gone the press does nothing.
  params["button_2"] = Value(Callable([weak = WeakRef<multiplayerGameController>(me)](const Value&) {
    if (const auto screen = weak.lock()) screen->doExitToMenuAndShowMoreGames(nullptr);
  }));
  params[std::string(twoplayer::kHighestWordScore)] = Value(g.stat_highestScoredWordThisTurn);
  params[std::string(twoplayer::kWordsRemaining)] = Value(wordsRemaining());
  params[std::string(twoplayer::kHighestWordScoreString)] = Value(g.stat_highestScoredWordThisTurnString());
  params[std::string(twoplayer::kRemotePlayerAlias)] = Value(seatName(remotePlayerModel));
  if (const auto local = playerManager::instance()->localPlayer(); local && !local->gameCenterAlias.empty())
    params[std::string(twoplayer::kLocalPlayerAlias)] = Value(local->gameCenterAlias);
  params[std::string(twoplayer::kMatchID)] = Value(g.matchID);
  params["num words in turn"] = Value(g.numWordsFormedThisLevel);
  params["num points in turn"] = Value(g.pointsScoredThisLevel);
  showDialog(kTurnCompletePanel, Value(std::move(params)));
  // Set before exitGame and saveGames, so that both work on the game with its final status. The
  // panel's values were collected above, while the game was still current.
  g.gameStatus = gameStateModel::kTwoPlayerExited;
  gameManager::instance()->exitGame(gsm);
  gameManager::instance()->saveGames();
}

// Buttons 4 and 5 share the result and do not quit from here; every other number that arrives
// leaves the game. Button 2 has its own callback and does not come this way.
void multiplayerGameController::doEndTurnButton(const std::string& key) {
  const int button = buttonNumber(key);
  if (button == 4) return doTurnComplete_facebook();
  if (button == 5) return doTurnComplete_twitter();
  quitGame();
}
