// Moves of a selected line of tiles: drawing the line, dragging it one cell as a group, and
// reversing it. The line is kept in increasing column (or row) order; each special tile in it is
// paid by a super swap of its own.
#include <algorithm>
#include <cstdlib>

#include "board/BoardServices.h"
#include "board/SwapKind.h"
#include "board/gameViewController.h"
#include "model/shapeBlock.h"
#include "model/PlayerMoveData.h"
#include "model/gameStateModel.h"
#include "board/DialogNumbers.h"

namespace {
using namespace dialognumber;
constexpr int kGroupSwap = swapkinds::kGroup.move;
constexpr int kReverseSwap = swapkinds::kReverse.move;

bool onBoard(int row, int col) {
  return row >= 0 && row < gameStateModel::kRows && col >= 0 && col < gameStateModel::kCols;
}

// A line's move costs one swap of its kind and a super swap per special tile; its undo gives
// the super swaps back and spends nothing.
void payForLine(gameViewController& screen, int kind) {
  const int special = screen.numTouchedSpecialTiles();
  if (screen.isUndoing) {
    screen.setNumSuperSwaps(screen.numSuperSwaps() + special);
    return;
  }
  if (special > 0) screen.setNumSuperSwaps(screen.numSuperSwaps() - special);
  screen.useSwap(kind);
}
}  // namespace

int gameViewController::numTouchedSpecialTiles() const {
  return static_cast<int>(std::count_if(selectedList.begin(), selectedList.end(),
                                        [](const Ref<shapeBlock>& t) { return t && isSpecialTile(*t); }));
}

bool gameViewController::isInSelectedList(const Ref<shapeBlock>& tile) const {
  return std::find(selectedList.begin(), selectedList.end(), tile) != selectedList.end();
}

void gameViewController::deselectMulti() {
  for (const auto& tile : selectedList)
    if (tile) tile->select(false);
  selectedList.clear();
}

int gameViewController::multiSelect_drag(const Ref<shapeBlock>& tile, bool) {
  deselectEverything();
  const Ref<shapeBlock> from = firstTouchedPiece;
  if (!from || !tile) return 0;
  // Horizontal only when the column distance is the larger; equal distances run vertically.
  const bool horizontal = std::abs(tile->xPos - from->xPos) > std::abs(tile->yPos - from->yPos);
  const int start = horizontal ? from->xPos : from->yPos;
  const int end = horizontal ? tile->xPos : tile->yPos;
  const bool backward = start > end;
  for (int k = std::min(start, end); k <= std::max(start, end); ++k) {
    const int row = horizontal ? from->yPos : k, col = horizontal ? k : from->xPos;
    const Ref<shapeBlock> cell = gsm->getPieceAtRow_andCol(row, col);
    const bool accepted = cell && (!isSpecialTile(*cell) || numTouchedSpecialTiles() < numSuperSwaps());
    if (accepted) {
      cell->select(true);
      selectedList.push_back(cell);
    } else if (!backward) {
      break;
    } else {
      // Walking toward the touched tile from the far end: only the run that reaches it counts.
      deselectMulti();
    }
  }
  return static_cast<int>(selectedList.size());
}

void gameViewController::multiDrag_toTile_dumbMove(const Ref<shapeBlock>& groupTile, const Ref<shapeBlock>& target,
                                                    bool dumbMove) {
  if (selectedList.empty() || !groupTile || !target) return;
  const int stepX = std::clamp(target->xPos - groupTile->xPos, -1, 1);
  const int stepY = std::clamp(target->yPos - groupTile->yPos, -1, 1);
  // The group never stands more than one cell from its origin.
  if (std::abs(groupMoveX + stepX) > 1 || std::abs(groupMoveY + stepY) > 1) return;
  TileList targets;
  for (const auto& tile : selectedList) {
    const int row = tile->yPos + stepY, col = tile->xPos + stepX;
    const Ref<shapeBlock> there = onBoard(row, col) ? gsm->getPieceAtRow_andCol(row, col) : nullptr;
    if (!there || (!isInSelectedList(there) && isSpecialTile(*there))) return;
    targets.push_back(there);
  }
  groupMoveX += stepX;
  groupMoveY += stepY;
  // A shift along the line (right along a row, down along a column) pairs each group tile with
  // the tile that stood in its target cell before the step; any other step exchanges each tile,
  // in list order, with whatever stands in its target cell by then. Either way the displaced
  // tiles fill the cells the group left, in their order, and a step back restores the board.
  const Ref<shapeBlock>& first = selectedList.front();
  const Ref<shapeBlock>& last = selectedList.back();
  const bool shift = (first->yPos == last->yPos && stepX > 0) || (first->xPos == last->xPos && stepY > 0);
  for (std::size_t i = 0; i < selectedList.size(); ++i) {
    const Ref<shapeBlock> tile = selectedList[i];
    const Ref<shapeBlock> other =
        shift ? targets[i] : gsm->getPieceAtRow_andCol(tile->yPos + stepY, tile->xPos + stepX);
    switchPositions_with_animated_callback(tile, other, false, false);
  }
  if (!dumbMove && (stepX != lastMoveX || stepY != lastMoveY)) {
    board::playSound("group_jump_swap_land.caf");
    lastMoveX = stepX;
    lastMoveY = stepY;
  }
}

void gameViewController::returnGroupToOrigin() {
  multiDrag_toTile_dumbMove(firstTouchedPiece, gsm->getPieceAtRow_andCol(origY, origX), true);
}

void gameViewController::groupSwap() {
  prevMoveType = kGroupSwap;
  numCascade = maxMatchCount = 0;
  payForLine(*this, kGroupSwap);
  if (!playingBackMoves && !selectedList.empty()) {
    const Ref<shapeBlock>& first = selectedList.front();
    const Ref<shapeBlock> displaced = gsm->getPieceAtRow_andCol(first->yPos - groupMoveY, first->xPos - groupMoveX);
    if (displaced) recordMoveEntry(&PlayerMoveData::origLocs, Value(displaced->compressedData()));
    recordMoveEntry(&PlayerMoveData::destLocs, Value(shapeBlock::compressList(selectedList)));
  }
  // The tiles already stand in their new cells: only a moved broken tile delays the search.
  const bool broken = std::any_of(selectedList.begin(), selectedList.end(),
                                  [](const Ref<shapeBlock>& t) { return t->superAnchorTile(); });
  if (broken) {
    collapseTiles();
    if (!animatedList.empty()) prevMoveType = 0;
  } else {
    scanBoard();
  }
  if (!playingBackMoves) {
    prevSelectedList.clear();
    if (!isUndoing) {
      prevSelectedList = selectedList;
      prevFirstSelection = firstTouchedPiece;
      prevSecondSelection = gsm->getPieceAtRow_andCol(origY, origX);
    }
  }
}

void gameViewController::reverseSwap() {
  const bool special = numTouchedSpecialTiles() > 0;
  if (!special || board::gameType() == gameStateModel::kTwoPlayer) {
    executeReverseSwap();
    return;
  }
  auto self = std::static_pointer_cast<gameViewController>(shared_from_this());
  showDialog(kSuperSwapDialog, Value(), [self] { self->executeReverseSwap(); });
}

void gameViewController::executeReverseSwap() {
  const TileList line = selectedList;
  const std::size_t n = line.size();
  if (n == 0) return;
  busy = true;
  numCascade = maxMatchCount = 0;
  board::playSound("make_reverse_swap.caf");
  payForLine(*this, kReverseSwap);
  if (!isUndoing && !playingBackMoves)
    recordMoveEntry(&PlayerMoveData::origLocs, Value(shapeBlock::compressList(line)));
  // The pairs from both ends move together; the middle tile of an odd line stays. The last
  // pair's animation completes the move, which then knows the line it reversed.
  const std::size_t pairs = n / 2;
  auto self = std::static_pointer_cast<gameViewController>(shared_from_this());
  for (std::size_t i = 0; i < pairs; ++i) {
    std::function<void()> completion;
    if (i + 1 == pairs) completion = [self, line] { self->stoppedSwap(line); };
    exchangeTiles(line[i], line[n - 1 - i], true, std::move(completion));
  }
  for (const auto& tile : line) tile->select(false);
  prevSelectedList.clear();
  if (!isUndoing) {
    prevMoveType = kReverseSwap;
    prevSelectedList = line;
  }
  selectedList.clear();
  if (pairs == 0) stoppedSwap(line);
}
