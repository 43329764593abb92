// Pointer input on the board: picking a tile, pairing two tiles into a swap, drawing a line,
// dragging it as a group, reversing it with a double-click, and the refusals of special tiles.
// A touch the platform cancels ends as if nothing had been touched, so the board never stays
// deaf to later clicks.
#include <cstdlib>

#include "PerformRequests.h"
#include "UITouch.h"
#include "board/BoardServices.h"
#include "board/SwapKind.h"
#include "board/gameViewController.h"
#include "model/shapeBlock.h"
#include "model/ResourceManager.h"
#include "model/gameStateModel.h"
#include "board/DialogNumbers.h"

namespace {
using namespace dialognumber;
constexpr double kDropLineSeconds = 0.5;

// The sound and dialog of a refused special tile, by kind.
struct Refusal {
  int special;
  const char* sound;
  int dialog;
};
constexpr Refusal kRefusals[] = {{5, "TapHotTile.caf", kAnchorTileRefused},
                                 {6, "tap_anchor_tile.caf", kSuperAnchorTileRefused},
                                 {7, "TOXIC_TILE_touch.caf", kToxicTileRefused}};
}  // namespace

bool gameViewController::isSpecialTile(const shapeBlock& tile) { return tile.anchorTile() || tile.superAnchorTile() || tile.toxicTile(); }

Ref<shapeBlock> gameViewController::tileUnderTouch(const UITouchSet& touches, bool reportGaps) {
  const Ref<UITouch> touch = touches.anyObject();
  if (!touch || !isViewLoaded()) return nullptr;
  const Ref<UIView> root = view();
  for (Ref<UIView> v = root->hitTest_withEvent(touch->locationInView(root.get()), nullptr); v; v = v->superview()) {
    if (auto tile = std::dynamic_pointer_cast<shapeBlock>(v)) return tile;
    if (reportGaps && v == board) showDialog(kBetweenTilesDialog);
  }
  return nullptr;
}

void gameViewController::touchedSpecialTile(const Ref<shapeBlock>& tile) {
  for (const Refusal& r : kRefusals) {
    if (tile->special != r.special) continue;
    board::playSound(r.sound);
    if (!(r.special == 6 && board::gameType() == gameStateModel::kBroken)) showDialog(r.dialog);
  }
  tile->select(false);
}

void gameViewController::touchesBegan_withEvent(const UITouchSet& touches, UIEvent*) {
  if (processingTouch) return;
  processingTouch = true;
  if (!takesCommands()) return;
  touchedPiece = nullptr;
  multipleSelection = isDragging = false;
  numTouched = 0;
  const Ref<shapeBlock> tile = tileUnderTouch(touches, true);
  if (!tile) return;
  touchedPiece = tile;
  const int superSwaps = numSuperSwaps();
  const bool firstSpecial = firstSelection && isSpecialTile(*firstSelection);
  const bool refused = isSpecialTile(*tile) &&
                       (superSwaps <= 0 || (superSwaps == 1 && firstSpecial && firstSelection != tile));
  if (refused) {
    touchedSpecialTile(tile);
    touchedPiece = nullptr;
    return;
  }
  tile->select(true);
  board::playSound("SelectTile.caf");
  numTouched = 1;
  firstTouchedPiece = tile;
  if (selectedList.size() >= 2 && isInSelectedList(tile)) {
    // This touch works on the selected line: a click, a double-click or a group drag.
    multipleSelection = true;
    groupMoveX = groupMoveY = lastMoveX = lastMoveY = 0;
    origX = tile->xPos;
    origY = tile->yPos;
    return;
  }
  // A click outside a selected line drops the line.
  if (!selectedList.empty()) deselectMulti();
}

void gameViewController::touchesMoved_withEvent(const UITouchSet& touches, UIEvent*) {
  if (!takesCommands() || !touchedPiece || !processingTouch) return;
  const Ref<shapeBlock> previous = touchedPiece;
  const Ref<shapeBlock> tile = tileUnderTouch(touches, false);
  if (!tile) return;
  if (isSpecialTile(*tile)) {
    // Each special tile of a line is paid by a super swap of its own.
    const bool mayJoin = gsm->multiSelectEnabled
                             ? numTouchedSpecialTiles() + (isInSelectedList(tile) ? 0 : 1) <= numSuperSwaps()
                             : numSuperSwaps() >= 1;
    if (!mayJoin) {
      touchedSpecialTile(tile);
      previous->select(false);
      if (isDragging) returnGroupToOrigin();
      deselectMulti();
      touchedPiece = nullptr;
      return;
    }
  }
  if (!multipleSelection && tile != previous) {
    touchedPiece = nullptr;
    if (previous != firstSelection) previous->select(false);
    // Before the reverse swaps start, a drag explains itself once; while that shows, the rest
    // of the touch is ignored.
    if (!swapKindActive(swapkinds::kReverse) && showDialog(kDragBeforeLinesDialog)) return;
    board::playSound("SelectTile.caf");
    tile->select(true);
    touchedPiece = tile;
  }
  const Ref<UITouch> touch = touches.anyObject();
  if (touch && touch->tapCount() == 2) return;
  if (gsm->numGroupSwaps >= 1 && multipleSelection) {
    const int row = tile->yPos, col = tile->xPos;
    if (isDragging) returnGroupToOrigin();
    multiDrag_toTile_dumbMove(firstTouchedPiece, gsm->getPieceAtRow_andCol(row, col), false);
    isDragging = true;
    return;
  }
  // Without group or reverse swaps a drag only moves the highlight; the release clicks the tile
  // under it.
  if (gsm->multiSelectEnabled) numTouched = multiSelect_drag(tile, true);
}

void gameViewController::touchesEnded_withEvent(const UITouchSet& touches, UIEvent* event) {
  // The views under the pointer hand a cancellation up the chain as an end; its phase tells.
  const Ref<UITouch> touch = touches.anyObject();
  if (touch && touch->phase() == UITouchPhaseCancelled) {
    touchesCancelled_withEvent(touches, event);
    return;
  }
  if (!processingTouch) return;
  processingTouch = false;
  if (!takesCommands()) {
    // Something took the board mid-drag: the group goes home unpaid, as on a cancel.
    if (isDragging) touchesCancelled_withEvent(touches, event);
    return;
  }
  if (isDragging) {
    isDragging = false;
    if (groupMoveX != 0 || groupMoveY != 0) groupSwap();
    deselectMulti();
    return;
  }
  if (!touchedPiece) return;
  if (numTouched < 2) {
    lastTouchDoubleClick = touch && touch->tapCount() == 2;
    clickedPiece_doubleClick(touchedPiece, lastTouchDoubleClick);
  } else {
    // A line was drawn: it stays selected, and a pending first tile is forgotten.
    firstSelection = nullptr;
  }
}

void gameViewController::touchesCancelled_withEvent(const UITouchSet&, UIEvent*) {
  // Focus lost mid-touch: nothing is picked and nothing is spent; the next click starts afresh.
  // A dragged group steps back to its origin and a line being drawn is dropped.
  processingTouch = false;
  if (isDragging) {
    isDragging = false;
    returnGroupToOrigin();
    deselectMulti();
  } else if (numTouched >= 2) {
    deselectMulti();
  }
  if (touchedPiece && touchedPiece != firstSelection && !isInSelectedList(touchedPiece)) touchedPiece->select(false);
  touchedPiece = nullptr;
}

void gameViewController::clickedPiece_doubleClick(const Ref<shapeBlock>& tile, bool doubleClick) {
  curSelection = tile;
  if (multipleSelection) {
    auto self = std::static_pointer_cast<gameViewController>(shared_from_this());
    if (!doubleClick) {
      // A single click drops the line a moment later, unless a double-click reverses it first.
      // A touch that has picked the line up meanwhile keeps it: its own end decides.
      board::after(self, kDropLineSeconds, [self] {
        if (!(self->processingTouch && self->multipleSelection)) self->deselectMulti();
      });
      return;
    }
    cancelPreviousPerformRequestsWithTarget(this);
    if (gsm->numReverseSwaps >= 1)
      reverseSwap();
    else
      showDialog(kNoReverseSwapDialog);
    return;
  }
  if (!tile->isBlank) lastDeSelected = nullptr;
  // A double-click on a blank opens the letter picker (with no swap left, nothing happens).
  if (tile->isBlank && doubleClick && (tile == firstSelection || tile == lastDeSelected)) {
    openLetterPicker();
    return;
  }
  if (!firstSelection) {
    firstSelection = tile;
    return;
  }
  if (firstSelection == tile) {
    tile->select(false);
    lastDeSelected = tile;
    firstSelection = nullptr;
    return;
  }
  const bool neighbours = adjacentTiles();
  if (!neighbours && gsm->numJumpSwaps <= 0) {
    firstSelection->select(false);
    firstSelection = tile;
    return;
  }
  firstSelection->select(false);
  tile->select(false);
  swap_isJump(tile, !neighbours);
}
