// Pointer input on the board: picking a tile, pairing two tiles into a swap, and the refusals
// of special tiles. A touch the platform cancels ends as if nothing had been touched, so the
// board never stays deaf to later clicks.
#include <cstdlib>

#include "UITouch.h"
#include "board/BoardServices.h"
#include "board/gameViewController.h"
#include "board/shapeBlock.h"
#include "model/gameStateModel.h"

namespace {
constexpr int kBetweenTilesDialog = 45;

// The sound and dialog of a refused special tile, by kind.
struct Refusal {
  int special;
  const char* sound;
  int dialog;
};
constexpr Refusal kRefusals[] = {{5, "TapHotTile.caf", 26}, {6, "tap_anchor_tile.caf", 25}, {7, "TOXIC_TILE_touch.caf", 24}};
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
  if (busy) return;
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
}

void gameViewController::touchesMoved_withEvent(const UITouchSet& touches, UIEvent*) {
  if (busy || !touchedPiece || !processingTouch) return;
  const Ref<shapeBlock> previous = touchedPiece;
  const Ref<shapeBlock> tile = tileUnderTouch(touches, false);
  if (!tile || tile == previous) return;
  if (isSpecialTile(*tile) && numSuperSwaps() <= 0) {
    touchedSpecialTile(tile);
    if (previous != firstSelection) previous->select(false);
    touchedPiece = nullptr;
    return;
  }
  // Without line selection a drag only moves the highlight; the release clicks the tile under it.
  if (previous != firstSelection) previous->select(false);
  board::playSound("SelectTile.caf");
  tile->select(true);
  touchedPiece = tile;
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
  if (busy || !touchedPiece) return;
  if (numTouched < 2) {
    lastTouchDoubleClick = touch && touch->tapCount() == 2;
    clickedPiece_doubleClick(touchedPiece, lastTouchDoubleClick);
  } else {
    firstSelection = nullptr;
  }
}

void gameViewController::touchesCancelled_withEvent(const UITouchSet&, UIEvent*) {
  // Focus lost mid-touch: nothing is picked and nothing is spent; the next click starts afresh.
  processingTouch = false;
  isDragging = false;
  if (touchedPiece && touchedPiece != firstSelection) touchedPiece->select(false);
  touchedPiece = nullptr;
}

void gameViewController::clickedPiece_doubleClick(const Ref<shapeBlock>& tile, bool doubleClick) {
  curSelection = tile;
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
