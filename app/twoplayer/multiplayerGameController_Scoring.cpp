// The board engine's hooks as the two-player game changes them: a cascade limit that favours
// the player behind, extra multipliers that keep the match close, the best word of the turn,
// both players' words in the level count, each turn's words under its player's name, and the
// one-player swap rewards switched off.
#include "board/BoardServices.h"
#include "board/SwapKind.h"
#include "model/shapeBlock.h"
#include "board/wordFoundView.h"
#include "economy/wordOfTheDayManager.h"
#include "model/foundListData.h"
#include "model/gameStateModel.h"
#include "model/playerManager.h"
#include "model/playerModel.h"
#include "model/statsModel.h"
#include "twoplayer/multiplayerGameController.h"
#include "twoplayer/PlayerNames.h"
#include "board/DialogNumbers.h"

namespace {
using namespace dialognumber;
}  // namespace

int multiplayerGameController::getCascadeLimit() const {
  const statsModel* local = localStats();
  const statsModel* remote = remoteStats();
  return TwoPlayerRules::cascadeLimit(local ? local->stat_cascadedWordCount : 0,
                                      remote ? remote->stat_cascadedWordCount : 0, gsm ? gsm->numTurns : 0);
}

// Only ever raises toAdd2x, so a request already pending from the start of the turn survives; the
// caller applies its vetoes afterwards.
void multiplayerGameController::check2xBalance() {
  if (localStats() && remoteStats() &&
      TwoPlayerRules::balanceDouble(localStats()->multipliersAdded, remoteStats()->multipliersAdded))
    toAdd2x = true;
}

// Leaves the extras pending in the three flags; balanceMultipliersForPiece_andLetter puts them on
// the next new tile. Needs pointsAhead, which beginTurn works out before calling this.
void multiplayerGameController::distributeMultiplierTiles() {
  toAdd2x = toAdd3x = toAdd4x = false;
  bool has2x = false, has3x = false, has4x = false;
  for (int r = 0; r < gsm->numRows; ++r)
    for (int c = 0; c < gsm->numCols; ++c)
      if (const auto tile = gsm->getPieceAtRow_andCol(r, c)) {
        has2x |= tile->x2Word() != 0;
        has3x |= tile->x3Word() != 0;
        has4x |= tile->x4Word() != 0;
      }
  const ExtraMultipliers extra = TwoPlayerRules::turnStartMultipliers(has2x, has3x, has4x, gsm->numTurns, pointsAhead);
  toAdd2x = extra.add2x;
  toAdd3x = extra.add3x;
  toAdd4x = extra.add4x;
}

// The pending flags are spent on one tile and cleared at the end, so a single request cannot mark
// two tiles.
void multiplayerGameController::balanceMultipliersForPiece_andLetter(const Ref<shapeBlock>& tile, char letter) {
  // A replayed tile takes its letter and kind from the move record (replaceTiles).
  if (playingBackMoves) return;
  check2xBalance();
  // Must follow check2xBalance, which could raise the flag again. Only the 2x is held back here; a
  // pending 3x or 4x goes through.
  if (gsm->multipliersInCascade() > 0) toAdd2x = false;
  int multipliers = 0;
  for (int r = 0; r < gsm->numRows; ++r)
    for (int c = 0; c < gsm->numCols; ++c)
      if (const auto t = gsm->getPieceAtRow_andCol(r, c); t && t->multiplier() != 0) ++multipliers;
  // With one multiplier tile on the board a 2x is still allowed; with two it is dropped.
  if (multipliers >= 2) toAdd2x = false;
  tile->addExtra2x = toAdd2x;
  tile->addExtra3x = toAdd3x;
  tile->addExtra4x = toAdd4x;
  setLetter_forPiece(letter, tile);
  // The two counts differ: multipliersAdded follows the kind the tile ended up with,
  // multipliersInCascade the request, adding one even when several flags are set.
  if (tile->special == 2) gsm->setMultipliersAdded(gsm->multipliersAdded() + 1);
  if (toAdd2x || toAdd3x || toAdd4x) gsm->setMultipliersInCascade(gsm->multipliersInCascade() + 1);
  toAdd2x = toAdd3x = toAdd4x = false;
}

// The best word starts each turn at -1, so even a word worth 0 is recorded. On a tie the earlier
// word stays: after 12, 30 and 30 it is the second.
int multiplayerGameController::scoreWord(const Ref<foundListData>& word) {
  const int result = gameController::scoreWord(word);
  const int score = static_cast<int>(word->wordScore);
  if (score > gsm->stat_highestScoredWordThisTurn) {
    gsm->stat_highestScoredWordThisTurn = score;
    gsm->setStat_highestScoredWordThisTurnString(word->asString().c_str());
  }
  return result;
}

int multiplayerGameController::numWordsFormedThisGame() const {
  return (localStats() ? localStats()->numWordsFormed : 0) + (remoteStats() ? remoteStats()->numWordsFormed : 0);
}

void multiplayerGameController::addLevelSpacer() {
  if (!gsm || gsm->gameTurnState == 3) return;
  const auto player = playerManager::instance()->getPlayerWithID(gsm->currentPlayerID);
  const std::string name = twoplayer::shownName(player ? player->gameCenterAlias : std::string());
  // A turn header: the player's name as the word, score -1.
  addTubeEntry(wordFoundView::initWithPlayerName(name));
}

// During a replay the end of a move only starts the next recorded one; the mine and cascade
// bookkeeping below belongs to live moves.
void multiplayerGameController::moveFinished() {
  if (playingBackMoves) {
    doNextMove();
    return;
  }
  if (playerHitMine) {
    removeMine();
    stopBlinking();
  }
  playerHitMine = false;
  // Reopens the way for a balancing 2x, which is refused while the cascade already has a
  // multiplier.
  gsm->setMultipliersInCascade(0);
  gameController::moveFinished();
}

void multiplayerGameController::showEndMoveAlerts(bool wordsFormed) {
  while (!waitingAlertList.empty()) {
    const int screen = waitingAlertList.front();
    // Taken off the queue before it is handled, so each number is dealt with once and the loop
    // ends even for those skipped.
    waitingAlertList.erase(waitingAlertList.begin());
    if (screen == kBlankHintDialog || screen == kBrokenUnlockedNotice) continue;
    if (screen == kWordOfTheDayNotice) {
      wordOfTheDayManager::instance()->userMatchedTodaysWord();
      continue;
    }
    showDialog(screen);
  }
  if (usedSwapSinceLastScan) {
    if (swapkinds::total(*gsm) == 1) showDialog(kOneSwapLeft2P);
    displaySpecialSwapState();
  }
  // The count grows only on moves that formed words. Counting from 0, the first two such moves
  // compare 0 and 1 and stay quiet; the third compares 2 and warns.
  if (wordsFormed && numWordsFormedWhileToxicTilePresent++ >= 2) showDialog(kToxicWarningDialog);
}
