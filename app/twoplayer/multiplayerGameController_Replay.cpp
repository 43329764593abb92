// The replay of the opponent's turn: the board goes back to the snapshot taken when that turn
// began and every recorded move is played again on it, with the recorded letters falling in.
// The record comes from the other device and is read only through MoveRecordReader: a bad
// move is passed over, a bad snapshot means no replay. Also the recording side that belongs
// here: the falling tiles of each collapse, and the trimming of the record on undo.
#include "Clock.h"
#include "NSLog.h"
#include "UIApplication.h"
#include "UIImageView.h"
#include "UILabel.h"
#include "board/BoardServices.h"
#include "model/shapeBlock.h"
#include "dialogs/dialogManager.h"
#include "economy/gigawattManager.h"
#include "gamecenter/GameCenterManager.h"
#include "model/PlayerMoveData.h"
#include "model/ResourceManager.h"
#include "model/foundListData.h"
#include "model/gameManager.h"
#include "model/gameStateModel.h"
#include "model/statsModel.h"
#include "common/VOAvatarView.h"
#include "common/numberController.h"
#include "twoplayer/TwoPlayerRules.h"
#include "twoplayer/multiplayerGameController.h"

namespace {

constexpr double kStampStepSeconds = 0.3;
constexpr double kMoveStartSeconds = 0.7;
constexpr double kGroupDropSeconds = 1.4;
constexpr double kReplayUseFinishedSeconds = 1.0;
// Far longer than a real turn takes to replay (a few dozen moves and their cascades).
constexpr double kMaxReplaySeconds = 120.0;
constexpr int kBoardCells = gameStateModel::kCells;
constexpr int kBoardSide = gameStateModel::kRows;

// Switches off (or on again) what a replay must not earn or show.
void quietForReplay(bool quiet) {
  if (const auto gc = GameCenterManager::instance()) gc->achievementsDisabled = quiet;
  dialogManager::instance()->setDialogsDisabled(quiet);
  gigawattManager::instance()->disableUse(quiet);
}

Value popFront(std::deque<Value>& queue) {
  if (queue.empty()) return {};
  Value front = std::move(queue.front());
  queue.pop_front();
  return front;
}

void popBack(Value& list) {
  if (!list.isArray() || list.count() == 0) return;
  Array entries = list.array();
  entries.pop_back();
  list = Value(std::move(entries));
}

}  // namespace

void multiplayerGameController::exchangeReplayViews() {
  std::swap(scoreDisplay, scoreDisplay_2P);
  std::swap(localPlayerAliasLabel, remotePlayerAliasLabel);
  std::swap(avatar_1P_imageView, avatar_2P_imageView);
}

bool multiplayerGameController::loadOldBoard() {
  const auto current = gameManager::instance()->getCurrentGameOfType_withMatchID(board::gameType(), matchID);
  if (!current || !current->playerLastMove) return false;
  std::string why;
  auto old = MoveRecordReader::snapshot(*current->playerLastMove, &why);
  const auto swaps = static_cast<std::size_t>(TwoPlayerRules::maxSwapsInTurn(g_ResManager->tuning.swapsperturn));
  auto queues = old ? MoveRecordReader::queues(*current->playerLastMove, &why, swaps) : std::nullopt;
  if (!old || !queues) {
    NSLog("The opponent's turn cannot be replayed: %@", why);
    return false;
  }
  UIApplication::sharedApplication()->beginIgnoringInteractionEvents();
  exchangeReplayViews();
  oldBoardGame = old;
  replay = std::move(queues);
  replayStartedAt = Clock::current().now();
  screenFormatChange = old->formatChange();
  loadBoard(old);
  const auto me = self();
  board::after(me, kReplayUseFinishedSeconds, [me] { me->doUseFinished(); });
  old->playerLastMove = current->playerLastMove;
  refreshUI();
  return true;
}

void multiplayerGameController::doNextMove() {
  if (!playingBackMoves || !replay || cleanedUp) return;
  quietForReplay(true);
  const auto me = self();
  // The replay holds the player's input: a record that would run on past any real turn is cut.
  if (Clock::current().now() - replayStartedAt > kMaxReplaySeconds) {
    NSLog("The opponent's turn replayed for %d seconds; the rest is skipped", static_cast<int>(kMaxReplaySeconds));
    replay->moveTypes.clear();
  }
  // Moves that cannot be played are passed over until one runs or the record ends.
  while (!replay->moveTypes.empty()) {
    const Value type = popFront(replay->moveTypes);
    switch (type.isNumber() ? type.intValue() : 0) {
      case 1: {
        const auto record = MoveRecordReader::tile(popFront(replay->origLocs));
        if (!record) continue;
        const auto tile = gsm->getPieceAtRow_andCol(record->row, record->column);
        if (!tile) continue;
        tile->wasBlank = true;
        relabel(tile, record->letter);
        tile->stampAnim();
        board::playSound("stamp_letter_into_blank.caf");
        board::after(me, kStampStepSeconds, [me] { me->doNextMove(); });
        return;
      }
      case 3:
        holdParam_isJump = true;
        [[fallthrough]];
      case 2:
        if (replay->origLocs.empty() || replay->destLocs.empty()) continue;
        board::after(me, kMoveStartSeconds, [me] { me->playbackSwapNormal(); });
        return;
      case 4: {
        const auto group = MoveRecordReader::groupMove(popFront(replay->origLocs), popFront(replay->destLocs));
        if (!group) continue;
        selectedList.clear();
        for (const TileRecord& before : group->tilesBefore)
          if (const auto tile = gsm->getPieceAtRow_andCol(before.row, before.column)) {
            tile->select(true);
            selectedList.push_back(tile);
          }
        origX = group->column;
        origY = group->row;
        groupMoveX = group->dx;
        groupMoveY = group->dy;
        board::after(me, kMoveStartSeconds, [me] { me->playbackMove(1); });
        board::after(me, kGroupDropSeconds, [me] { me->playbackMove(2); });
        return;
      }
      case 5:
        if (replay->origLocs.empty()) continue;
        board::after(me, kMoveStartSeconds, [me] { me->playbackReverseSwap(); });
        return;
      case 6: {
        auto words = MoveRecordReader::wordsFormed(popFront(replay->wordsFormed));
        // A scan that welded nothing has nothing to show.
        if (!words || words->empty()) continue;
        MoveRecordReader::scaleExtents(*words, screenFormatChange);
        tempFoundList = std::move(*words);
        scanBoard();
        return;
      }
      default:
        continue;
    }
  }
  endReplay();
}

void multiplayerGameController::playbackSwapNormal() {
  if (!replay || cleanedUp) return;
  const auto a = MoveRecordReader::tile(popFront(replay->origLocs));
  const auto b = MoveRecordReader::tile(popFront(replay->destLocs));
  const auto first = a ? gsm->getPieceAtRow_andCol(a->row, a->column) : nullptr;
  const auto second = b ? gsm->getPieceAtRow_andCol(b->row, b->column) : nullptr;
  if (!first || !second || first == second) {
    holdParam_isJump = false;
    doNextMove();
    return;
  }
  first->select(true);
  second->select(true);
  holdParam_firstSelection = first;
  holdParam_secondSelection = second;
  executeSwap();
  holdParam_isJump = false;
}

void multiplayerGameController::playbackReverseSwap() {
  if (!replay || cleanedUp) return;
  const auto records = MoveRecordReader::tiles(popFront(replay->origLocs), kBoardCells);
  selectedList.clear();
  if (records)
    for (const TileRecord& r : *records)
      if (const auto tile = gsm->getPieceAtRow_andCol(r.row, r.column)) selectedList.push_back(tile);
  if (selectedList.empty()) {
    doNextMove();
    return;
  }
  // Its end (the board's scan, then moveFinished) runs the next move.
  executeReverseSwap();
}

void multiplayerGameController::playbackMove(int step) {
  if (!replay || cleanedUp) return;
  if (step == 1) {
    const auto inside = [](int row, int col) { return row >= 0 && row < kBoardSide && col >= 0 && col < kBoardSide; };
    const int toRow = origY + groupMoveY, toCol = origX + groupMoveX;
    const auto from = inside(origY, origX) ? gsm->getPieceAtRow_andCol(origY, origX) : nullptr;
    const auto to = inside(toRow, toCol) ? gsm->getPieceAtRow_andCol(toRow, toCol) : nullptr;
    groupMoveX = groupMoveY = 0;
    if (from && to) multiDrag_toTile_dumbMove(from, to, false);
    return;
  }
  if (step != 2) return;
  for (const auto& tile : selectedList)
    if (tile) tile->select(false);
  if (selectedList.empty()) {
    doNextMove();
    return;
  }
  groupSwap();
}

void multiplayerGameController::replaceTiles(const TileList& tiles) {
  if (!gsm) return;
  if (!playingBackMoves) {
    recordMoveEntry(&PlayerMoveData::fallingPieces, Value(shapeBlock::compressList(tiles)));
    return;
  }
  if (!replay) return;
  const Value batch = popFront(replay->fallingPieces);
  // A batch naming more tiles than fell is not this collapse's: the drawn letters stay.
  const auto records = MoveRecordReader::tiles(batch, tiles.size());
  if (!records) return;
  for (std::size_t i = 0; i < records->size(); ++i) {
    relabel(tiles[i], (*records)[i].letter);
    tiles[i]->setSpecial((*records)[i].special);
  }
}

void multiplayerGameController::clearOldBoard() {
  if (!board) return;
  const auto views = board->subviews();  // a copy: removing changes the list
  for (const auto& view : views)
    if (view) view->removeFromSuperview();
}

void multiplayerGameController::endReplay() {
  exchangeReplayViews();
  playingBackMoves = false;
  replay.reset();
  quietForReplay(false);
  UIApplication::sharedApplication()->endIgnoringInteractionEvents();
  clearOldBoard();
  unHideButtons();
  beginTurn();
  if (scoreDisplay && gsm) scoreDisplay->update_animated(gsm->score(), false);
  if (scoreDisplay_2P && remoteStats()) scoreDisplay_2P->update_animated(remoteStats()->score, false);
}

void multiplayerGameController::doUndo() {
  if (playingBackMoves) return;
  gameController::doUndo();
}

void multiplayerGameController::executeUndo() {
  if (gsm && gsm->playerLastMove) {
    PlayerMoveData& move = *gsm->playerLastMove;
    popBack(move.moveTypes);
    if (prevMoveType == 1 || prevMoveType == 5) popBack(move.origLocs);
    if (prevMoveType >= 2 && prevMoveType <= 4) {
      popBack(move.origLocs);
      popBack(move.destLocs);
    }
  }
  // Undoing a special swap gives the special-swap set back.
  if (prevMoveType >= 3 && prevMoveType <= 5) {
    gsm->setNumGroupSwaps(1);
    gsm->setNumReverseSwaps(1);
    gsm->setNumJumpSwaps(1);
  }
  gameController::executeUndo();
}
