#include "board/reverseGameController.h"

#include "board/BoardSize.h"
#include "board/BoardServices.h"
#include "board/ReverseGameLayouts.h"
#include "model/shapeBlock.h"
#include "model/ResourceManager.h"
#include "model/gameStateModel.h"

namespace {
using board::kCols;
using board::kRows;
constexpr int kHotTile = 5;
constexpr int kLevelsPerBoard = 2;
constexpr double kReverseNewLevelDelay = 0.5;
}  // namespace

Ref<reverseGameController> reverseGameController::create() {
  auto screen = std::make_shared<reverseGameController>();
  screen->init();
  return screen;
}

bool reverseGameController::useSwap(int kind) { return gameViewController::useSwap(kind); }

void reverseGameController::newBoard_leaveRaw(const Value& object, bool leaveRaw) {
  gameViewController::newBoard_leaveRaw(object, leaveRaw);
  placeHotTiles();
}

void reverseGameController::newBoardAddBlanks() {
  for (const board::Cell& cell : board::reverseBlankCells(gsm->numMetaLevel))
    gsm->setLetterAtRow_andCol_toValue(cell.row - 1, cell.col - 1, ' ');
}

void reverseGameController::placeHotTiles() {
  for (const board::Cell& cell : board::hotTileCells(gsm->numMetaLevel))
    if (const auto tile = gsm->getPieceAtRow_andCol(cell.row - 1, cell.col - 1)) tile->setSpecial(kHotTile);
}

void reverseGameController::tileHitBottom(const Ref<shapeBlock>& tile) {
  if (tile->yPos >= kRows - 1 && tile->anchorTile()) tile->setIsMine(true);
}

char reverseGameController::setLetter_forPiece(char letter, const Ref<shapeBlock>& tile) {
  // A hot tile never turns blank; a new letter would otherwise also draw its kind afresh.
  const bool hot = tile->anchorTile();
  if (hot && letter == ' ') letter = g_ResManager->level.getRandomChar(0);
  tile->setLetter(letter);
  if (hot) tile->setSpecial(kHotTile);
  return tile->letter;
}

int reverseGameController::hotTilesAboveBottomRow() const {
  int hot = 0;
  for (int r = kRows - 2; r >= 0; --r)
    for (int c = 0; c < kCols; ++c)
      if (const auto tile = gsm->getPieceAtRow_andCol(r, c); tile && tile->anchorTile()) ++hot;
  return hot;
}

bool reverseGameController::checkForNewLevel() {
  if (hotTilesAboveBottomRow() > 0) return checkForGameLoss();
  // At the last entry of the level list no new board and no hot tile can come: every move would
  // finish a level again and hand out its swaps anew, so the game could never run out of them.
  const int last = static_cast<int>(g_ResManager->tuning.levelList.size()) - 1;
  if (gsm->curLevel >= last) return checkForGameLoss();
  gsm->setCurLevel(gsm->curLevel + kLevelsPerBoard);
  if (checkForGameOver()) return true;
  busy = true;
  board::playSound("endLevelBell.caf");
  auto self = std::static_pointer_cast<reverseGameController>(shared_from_this());
  board::after(self, kReverseNewLevelDelay, [self] { self->beginNewLevel(); });
  return true;
}
