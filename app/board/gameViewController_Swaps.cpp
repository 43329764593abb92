// Swaps and undo: the two-tile and jump swaps, spending a swap of each kind, exchanging tiles,
// tiles entering the maps as they fall, the low-swap warning, the super swaps with the wrench
// that buys them, the apocalypse swap, and undo of every kind of move.
#include <algorithm>

#include "NSStringFormat.h"
#include "PerformRequests.h"
#include "common/AnalyticsFacade.h"
#include "UIViewAnimator.h"
#include "NSUserDefaults.h"
#include "UIButton.h"
#include "UIImageView.h"
#include "UILabel.h"
#include "board/BoardServices.h"
#include "board/SwapKind.h"
#include "board/gameViewController.h"
#include "model/shapeBlock.h"
#include "economy/gigawattManager.h"
#include "model/ResourceManager.h"
#include "model/gameManager.h"
#include "model/PlayerMoveData.h"
#include "model/gameStateModel.h"
#include "common/numberController.h"
#include "sound/SoundFacade.h"
#include "board/DialogNumbers.h"
#include "board/Unveiling.h"

namespace {
using namespace dialognumber;

constexpr const char* kSuperSwapsKey = "numSuperSwaps";
// A wrench sets the super swaps to this number rather than adding to them.
constexpr int kWrenchSwaps = 5;
constexpr double kSwapsPulseSeconds = 0.5;
// The exchange animation and the delay of the jump's landing sound share this value, so the sound
// comes as the tiles arrive.
constexpr double kSwapSeconds = 0.5;

}  // namespace

// Enters the tile into both maps at its own xPos and yPos before it has moved, so the caller must
// set these first. The slot gives just the height to fall to, its centre: y 80 and height 40 make
// 100. From then on onTimer moves the tile.
void gameViewController::slidePiece_toSlot_distance(const Ref<shapeBlock>& tile, CGRect slot, int) {
  if (board) board->bringSubviewToFront(tile);
  gsm->setLetterAtRow_andCol_toValue(tile->yPos, tile->xPos, tile->letter);
  gsm->setPieceAtRow_andCol_toValue(tile->yPos, tile->xPos, tile);
  tile->animateTile(static_cast<float>(slot.origin.y + slot.size.height / 2));
  animatedList.push_back(tile);
}

namespace {

// Counters are told again in this order, so each display shows the count it was handed.
constexpr const SwapKind* kNotifyOrder[] = {&swapkinds::kBasic, &swapkinds::kJump, &swapkinds::kReverse,
                                            &swapkinds::kGroup};

constexpr int kBlankHintFromSwap = 18;

// The count is lowered directly and may pass below zero here; useSwap raises it to zero again when
// it tells the setters.
void spend(gameStateModel& g, const SwapKind& k) {
  g.*k.count -= 1;
  (g.*k.setUsed)((g.*k.used)() + 1);
}

}  // namespace

// Appends one entry to a list in the record of the last move. A field that is not yet an array
// becomes one, and without a game or a record nothing happens.
void gameViewController::recordMoveEntry(Value PlayerMoveData::*list, Value entry) {
  if (!gsm || !gsm->playerLastMove) return;
  Value& field = (*gsm->playerLastMove).*list;
  Array entries = field.isArray() ? field.array() : Array();
  entries.push_back(std::move(entry));
  field = Value(std::move(entries));
}

void gameViewController::recordMoveType(int type) { recordMoveEntry(&PlayerMoveData::moveTypes, Value(type)); }

// Decides how a swap is paid for and whether to ask first. The pair is held in members because a
// dialog may answer much later, and executeSwap then reads it from there.
void gameViewController::swap_isJump(const Ref<shapeBlock>& tile, bool jump) {
  holdParam_firstSelection = firstSelection;
  holdParam_secondSelection = tile;
  holdParam_isJump = jump;
  if (!holdParam_firstSelection || !tile) return;
  auto self = std::static_pointer_cast<gameViewController>(shared_from_this());
  // A plain swap with no basic swaps left can be paid with a jump swap, but the player is asked
  // first. The second callback selects both tiles again.
  if (gsm->numSwaps <= 0 && gsm->numJumpSwaps > 0 && !jump) {
    const Ref<shapeBlock> a = holdParam_firstSelection, b = tile;
    showDialog(kPaidByJumpDialog, Value(), [self] { self->executeSwap(); }, [a, b] {
      a->select(true);
      b->select(true);
    });
    return;
  }
  if (gsm->numSwaps <= 0 && gsm->numJumpSwaps <= 0) return;
  // Moving a special tile costs super swaps, so the player is asked first, except in a two-player
  // game.
  const bool special = isSpecialTile(*holdParam_firstSelection) || isSpecialTile(*tile);
  if (special && board::gameType() != gameStateModel::kTwoPlayer)
    showDialog(kSuperSwapDialog, Value(), [self] { self->executeSwap(); });
  else
    executeSwap();
}

// Pays for the move, then exchanges the tiles. The board is marked busy, and the work goes on in
// stoppedSwap when the animation ends.
void gameViewController::executeSwap() {
  // An undo exchanges the recorded pair back and pays nothing; a replay may jump without a
  // jump swap left.
  const bool undoing = isUndoing;
  const Ref<shapeBlock> a = undoing ? prevFirstSelection : holdParam_firstSelection;
  const Ref<shapeBlock> b = undoing ? prevSecondSelection : holdParam_secondSelection;
  if (!a || !b) return;
  const int jumpMove = swapkinds::kJump.move, basicMove = swapkinds::kBasic.move;
  const bool jump =
      undoing ? prevMoveType == jumpMove : holdParam_isJump && (gsm->numJumpSwaps > 0 || playingBackMoves);
  if (!undoing) {
    prevFirstSelection = a;
    prevSecondSelection = b;
    prevMoveType = jump ? jumpMove : basicMove;
    if (!playingBackMoves) {
      // Both tiles are recorded before the exchange, so the entries hold where each stood at the
      // start. A replay does not record itself again.
      recordMoveEntry(&PlayerMoveData::origLocs, Value(a->compressedData()));
      recordMoveEntry(&PlayerMoveData::destLocs, Value(b->compressedData()));
    }
  }
  // Each special tile counts once: two of them cost two super swaps, and an undo gives two back.
  const int special = isSpecialTile(*a) + isSpecialTile(*b);
  if (special > 0) setNumSuperSwaps(numSuperSwaps() + (undoing ? special : -special));
  a->select(false);
  b->select(false);
  busy = true;
  if (jump) {
    if (!undoing) useSwap(jumpMove);
    board::playSound("jump_swap_launch.caf");
    dispatchAfter(kSwapSeconds, [] { board::playSound("group_jump_swap_land.caf"); });
    // A replayed jump is spent: the replay's next plain swap must not jump.
    if (playingBackMoves) holdParam_isJump = false;
  } else {
    // With 0 basic and 2 jump swaps left, a plain swap is charged as a jump and leaves 1.
    if (!undoing) useSwap(gsm->numSwaps > 0 ? basicMove : jumpMove);
    board::playSound("SwapTiles.caf");
  }
  numCascade = maxMatchCount = 0;
  // Achievements read the letters before the exchange.
  if (a->letter == b->letter) {
    if (a->letter == 'i')
      board::reportAchievement("TheWholeWorldBlind");
    else if (a->special == b->special)
      board::reportAchievement("Doh");
  }
  // The maps change at once: the rules read them while the tiles still move.
  switchPositions_with_animated_callback(a, b, true, true);
  // The tiles have traded coordinates by now, but the test gives the same result either way.
  // Column 2, row 3 with column 4, row 5 is diagonal; two tiles in one column are not.
  if (a->xPos != b->xPos && a->yPos != b->yPos) hasMadeDiagonalSwap = true;
  firstSelection = nullptr;
}

void gameViewController::switchPositions_with_animated_callback(const Ref<shapeBlock>& a, const Ref<shapeBlock>& b,
                                                                 bool animated, bool callback) {
  std::function<void()> completion;
  if (callback) {
    auto self = std::static_pointer_cast<gameViewController>(shared_from_this());
    // The closure keeps the controller and both tiles alive until the animation is over.
    completion = [self, a, b] { self->stoppedSwap({a, b}); };
  }
  exchangeTiles(a, b, animated, std::move(completion));
}

// Trades the places of two tiles: the coordinates and maps change before this returns, while an
// animated exchange moves the frames over half a second. If either tile is null nothing changes
// and the completion is not run.
void gameViewController::exchangeTiles(const Ref<shapeBlock>& a, const Ref<shapeBlock>& b, bool animated,
                                       std::function<void()> completion) {
  if (!a || !b) return;
  // Both frames are read before either is set; otherwise the second tile would be given its own
  // frame back.
  const CGRect frameA = a->frame(), frameB = b->frame();
  if (animated) {
    if (board) {
      board->bringSubviewToFront(a);
      board->bringSubviewToFront(b);
    }
    ++exchangesPlaying;
    const WeakRef<gameViewController> weak = std::static_pointer_cast<gameViewController>(shared_from_this());
    UIView::animateWithDuration_delay_options_animations_completion(
        kSwapSeconds, 0, UIViewAnimationOptionCurveLinear,
        [a, b, frameA, frameB] {
          a->setFrame(frameB);
          b->setFrame(frameA);
        },
        [weak, completion = std::move(completion)](bool) {
          // The counter goes down before the completion runs, so whatever follows no longer counts
          // this exchange. If the controller is gone the counter is skipped, but the completion
          // still runs.
          if (const Ref<gameViewController> self = weak.lock()) self->exchangesPlaying = std::max(0, self->exchangesPlaying - 1);
          if (completion) completion();
        });
  } else {
    a->setFrame(frameB);
    b->setFrame(frameA);
  }
  std::swap(a->xPos, b->xPos);
  std::swap(a->yPos, b->yPos);
  gameStateModel& g = *gsm;
  // Each tile writes itself into its new cell. Together the two writes cover both old cells, so
  // neither has to be cleared first.
  g.setLetterAtRow_andCol_toValue(a->yPos, a->xPos, a->letter);
  g.setLetterAtRow_andCol_toValue(b->yPos, b->xPos, b->letter);
  g.setPieceAtRow_andCol_toValue(a->yPos, a->xPos, a);
  g.setPieceAtRow_andCol_toValue(b->yPos, b->xPos, b);
}

void gameViewController::stoppedSwap(const TileList& moved) {
  // This runs after the animation, by which time the game may have been taken down.
  if (cleanedUp || !gsm) return;
  // A broken tile that moved collapses the board first; a move after which tiles fell cannot
  // be undone. A reverse swap hands over its own line here, not the last two-tile swap's pair.
  const bool broken =
      std::any_of(moved.begin(), moved.end(), [](const Ref<shapeBlock>& t) { return t && t->superAnchorTile(); });
  if (broken) {
    collapseTiles();
    if (!animatedList.empty()) prevMoveType = 0;
  } else {
    scanBoard();
  }
}

// Charges one swap of the given kind, counts the move and tells the displays. Kind 1 means any
// kind, and a kind that ofMove does not know is counted but charged to none.
bool gameViewController::useSwap(int kind) {
  gameStateModel& g = *gsm;
  usedSwapSinceLastScan = true;
  ++g.numSwapsUsed;
  ++g.swapsUsedThisLevel;
  lastSwapType = lastSwapTypeUsed = kind;
  if (!playingBackMoves) recordMoveType(kind);
  if (kind == 1) {
    // Cheapest first, the jump swap as the last resort; "any" never marks a special swap as used.
    const auto left = std::find_if(swapkinds::kAll.begin(), swapkinds::kAll.end() - 1,
                                   [&](const SwapKind& k) { return g.*k.count != 0; });
    spend(g, *left);
    // lastSwapType keeps the 1 that was asked for, while this names the kind that paid, which is
    // the one executeUndo gives back.
    lastSwapTypeUsed = left->move;
  } else if (const SwapKind* k = swapkinds::ofMove(kind)) {
    spend(g, *k);
    if (k->special()) g.hasUsedSpecialSwap = true;
  }
  // A replayed jump with none left brings the count to -1; the setter is given 0 instead.
  for (const SwapKind* k : kNotifyOrder) (g.*k->setCount)(std::max(0, g.*k->count));
  // Multiple selection is switched off once both the group and the reverse swaps have run out.
  if (g.*swapkinds::kGroup.count == 0 && g.*swapkinds::kReverse.count == 0) g.multiSelectEnabled = false;
  if (g.numSwapsUsed >= kBlankHintFromSwap && g.stat_totalBlanksUsed() <= 0) {
    waitingAlertList.push_back(kBlankHintDialog);
    sendAnalyticsStats("Game_PopupBlank");
  }
  return true;
}

// Acts on a change alone, so repeated calls with the same value neither restart the sounds nor
// begin a second pulse.
void gameViewController::lowSwapAlert(bool on) {
  if (on == lowOnSwaps) return;
  const bool older = g_ResManager->isOlderDevice;
  lowOnSwaps = on;
  if (on) {
    if (!older && bgLoopLowSwaps == 0)
      bgLoopLowSwaps = SoundFacade::sharedEngine()->playEffect_pitch_pan_gain_loop_groupId(
          "lowSwaps.caf", 1.0f, 0.0f, 1.0f, true, SoundFacade::kAmbientGroup);
    board::playSound("almost_out_of_swaps.caf");
    sendAnalyticsStats("5 Swaps Remaining");
    for (const SwapKind& k : swapkinds::kAll) {
      if (const auto& d = this->*k.display) d->enableAlert(true);
      if (const auto& light = this->*k.lowLight; light && swapKindPlayed(k)) light->setHidden(false);
    }
    pulseLowSwapLight();
    return;
  }
  if (!older && bgLoopLowSwaps != 0) SoundFacade::sharedEngine()->stopEffect(bgLoopLowSwaps);
  bgLoopLowSwaps = 0;
  for (const SwapKind& k : swapkinds::kAll) {
    if (const auto& d = this->*k.display) d->enableAlert(false);
    if (const auto& light = this->*k.lowLight) light->setHidden(true);
  }
  // The pulse may have stopped with these buttons dimmed to 0.2, so they are made fully visible
  // again.
  for (const auto& button : {instantSwapRefillButton, instantSpecialSwapRefillButton})
    if (button) button->setAlpha(1.0);
}

// Fades the lights one way in half a second and calls itself when done, so a full blink takes one
// second. It ends at the first call that finds lowOnSwaps cleared. The other lights follow the
// alpha of lowSwapLight, and without that light nothing pulses.
void gameViewController::pulseLowSwapLight() {
  if (!lowOnSwaps || !lowSwapLight) return;
  const float to = lowSwapLight->alpha() > 0 ? 0.0f : 1.0f;
  const bool lastSwap = swapkinds::total(*gsm) == 1;
  auto self = std::static_pointer_cast<gameViewController>(shared_from_this());
  UIView::animateWithDuration_delay_options_animations_completion(
      kSwapsPulseSeconds, 0, 0,
      [self, to, lastSwap] {
        for (const SwapKind& k : swapkinds::kAll)
          if (const auto& light = (*self).*k.lowLight) light->setAlpha(to);
        // With a single swap left over all kinds, the refill buttons blink too, between 0.2 and 1.
        if (lastSwap)
          for (const auto& button : {self->instantSwapRefillButton, self->instantSpecialSwapRefillButton})
            if (button) button->setAlpha(to > 0 ? 1.0 : 0.2);
      },
      [self](bool) { self->pulseLowSwapLight(); });
}

// The count lives in the user defaults and not in the game, so it carries over from one game to
// the next. A key that was never set reads as 0.
int gameViewController::numSuperSwaps() const {
  return static_cast<int>(NSUserDefaults::standardUserDefaults()->integerForKey(kSuperSwapsKey));
}

void gameViewController::setNumSuperSwaps(int n) {
  NSUserDefaults::standardUserDefaults()->setInteger_forKey(n, kSuperSwapsKey);
  if (superSwapLabel) superSwapLabel->setText(NSString::stringWithFormat("%i", n));
}

// The price doubles with each wrench bought in this game: a base cost of 10 gives 10, 20, 40. The
// clamp keeps the shift within a 32-bit int.
int gameViewController::wrenchPrice() const {
  return (1 << std::clamp(gsm->wrenchesUsed, 0, 30)) * g_ResManager->tuning.gigawattCostWrench;
}

void gameViewController::doWrenchMac() {
  if (takesCommands()) doWrench();
}

// Offers a wrench in normal games once the super swaps are used up. A balance equal to the price
// is enough. The next price shown is twice this one, which matches wrenchPrice after one more
// purchase.
void gameViewController::doWrench() {
  if (board::gameType() != gameStateModel::kNormal) return;
  if (numSuperSwaps() >= 1) {
    showDialog(kWrenchRemainsDialog);
    return;
  }
  sendAnalyticsStats("Game_Wrench");
  const int price = wrenchPrice();
  const int balance = gigawattManager::instance()->numWatts();
  const Value params =
      board::dictionary({{"gigawattPrice", price}, {"numAvailableWatts", balance}, {"nextPurchase", 2 * price}});
  if (price > balance) {
    showDialog(kNotEnoughWattsDialog, params);
    return;
  }
  auto self = std::static_pointer_cast<gameViewController>(shared_from_this());
  showDialog(kWrenchConfirmDialog, params, [self] { self->executeWrench(); });
}

void gameViewController::executeWrench() {
  if (board::gameType() == gameStateModel::kNormal) {
    // The price is read before wrenchesUsed goes up; read afterwards it would be twice what the
    // player agreed to.
    const int price = wrenchPrice();
    gsm->wrenchesUsed += 1;
    setNumSuperSwaps(kWrenchSwaps);
    // The goods first (the preferences hold the super swaps and the games), then the spend,
    // whose preferences go before its account record: a kill in between never keeps the price
    // paid without the wrench.
    gameManager::instance()->saveGames();
    gigawattManager::instance()->addWatts(-price);
  }
  board::playSound("ACTIVATE-THE-WRENCH.caf");
}

// Gives the same super swaps without a charge. wrenchesUsed stays as it is, so the price of the
// next wrench does not rise.
void gameViewController::executeWrenchFirst() {
  if (board::gameType() == gameStateModel::kNormal) {
    setNumSuperSwaps(kWrenchSwaps);
    gameManager::instance()->saveGames();
  }
  board::playSound("ACTIVATE-THE-WRENCH.caf");
}

void gameViewController::doApocalypseSwap() {
  sendAnalyticsStats("Game_ApocalypseSwapButton");
  if (!takesCommands() || board::gameType() == gameStateModel::kBroken) return;
  const int price = apocalypsePrice();
  auto self = std::static_pointer_cast<gameViewController>(shared_from_this());
  if (price == 0) {
    showDialog(kFreeApocalypseDialog, Value(), [self] { self->executeApocalypseSwap(); });
  } else {
    // A paid swap needs the gigawatt display to be enabled; a free one does not.
    if (!enableDisplay[unveiling::kGigawattFlag]) return;
    const Value params = purchaseParameters(price);
    if (wattsAvailable() < price) {
      showDialog(kNotEnoughWattsForApocalypse, params);
      return;
    }
    showDialog(kPaidApocalypseDialog, params, [self] { self->executeApocalypseSwap(); });
  }
  // Reached once one of the two confirmation dialogs has been opened. The early returns above
  // leave busy alone.
  busy = true;
}

// Replaces the whole board behind a cover. Payment, new letters and the lower count come together
// in the second callback, and the first one leads to the scan. The move cannot be undone, hence
// the cleared prevMoveType.
void gameViewController::executeApocalypseSwap() {
  prevMoveType = 0;
  board::playSound("apocalypseSwap.caf");
  auto self = std::static_pointer_cast<gameViewController>(shared_from_this());
  // The price is read before the count goes down: each paid one in a level costs twice the last.
  const int price = apocalypsePrice();
  showDialog(
      kApocalypseCover, Value(), [self] { self->endApocalypse(); },
      [self, price] {
        if (price > 0) gigawattManager::instance()->addWatts(-price);
        self->executingApocalypse = true;
        // The new letters stay as drawn, words included; the close scans them.
        self->newBoard_leaveRaw(Value(false), true);
        self->setNumApocalypseSwaps(self->gsm->numApocalypseSwaps - 1);
        // newBoard_leaveRaw has just cleared busy, so it is set again to hold the board until the
        // scan.
        self->busy = true;
        self->sendAnalyticsStats("Game_ApocalypseSwapCompleted");
      });
}

void gameViewController::endApocalypse() {
  if (cleanedUp || !gsm) return;
  scanBoard();
}
// The supply of undos is checked before the last move, so a player with none left is told that
// even when there is no move to take back.
void gameViewController::doUndo() {
  AnalyticsFacade::logEvent("Game_Undo");
  if (!takesCommands()) return;
  if (gsm->numUndos <= 0) {
    showDialog(kNoUndosDialog);
  } else if (prevMoveType > 0) {
    auto self = std::static_pointer_cast<gameViewController>(shared_from_this());
    showDialog(kConfirmUndoDialog, Value(), [self] { self->executeUndo(); });
  } else {
    showDialog(kNothingToUndoDialog);
  }
}

// Takes back the last move by running it again with isUndoing set, then returns the swap that paid
// for it. In sandbox games the number of undos does not go down.
void gameViewController::executeUndo() {
  if (!gsm || prevMoveType <= 0) return;
  if (firstSelection) {
    firstSelection->select(false);
    firstSelection = nullptr;
  }
  gameStateModel& g = *gsm;
  if (board::gameType() != gameStateModel::kSandbox) g.numUndos -= 1;
  // While this is set, executeSwap takes the recorded pair, charges nothing and records nothing.
  // It is cleared before the animation ends, so stoppedSwap already runs with it off.
  isUndoing = true;
  switch (prevMoveType) {
    case 1:
      undoStamp();
      break;
    case swapkinds::kBasic.move:
    case swapkinds::kJump.move:
      executeSwap();
      break;
    case swapkinds::kGroup.move:
      // A line drawn since the move gives way to the moved group, which steps back to its
      // origin; no search follows.
      deselectMulti();
      selectedList = prevSelectedList;
      setNumSuperSwaps(numSuperSwaps() + numTouchedSpecialTiles());
      multiDrag_toTile_dumbMove(prevFirstSelection, prevSecondSelection, false);
      deselectMulti();
      break;
    case swapkinds::kReverse.move:
      // Reversing the same tiles again restores the line.
      deselectMulti();
      selectedList = prevSelectedList;
      executeReverseSwap();
      break;
    default:
      break;
  }
  // The refund goes to the kind that was charged, not the kind of move: a plain swap paid with a
  // jump swap gives the jump swap back, from 1 to 2.
  if (const SwapKind* k = swapkinds::ofMove(lastSwapTypeUsed)) {
    g.*k->count += 1;
    (g.*k->setUsed)((g.*k->used)() - 1);
  }
  for (const SwapKind* k : kNotifyOrder) (g.*k->setCount)(g.*k->count);
  // Cleared after the switch because executeSwap still reads it there. From here on the same move
  // cannot be undone twice.
  prevMoveType = 0;
  isUndoing = false;
  gameManager::instance()->saveGames();
}
