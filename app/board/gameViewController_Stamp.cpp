// Stamping a letter into a blank tile: the letter picker opens on a double-click, its choice
// arrives as "CustomKeyboardDidHideNotification", and the stamp is a move of its own — it spends
// a swap of any kind, is the move an undo reverses, and ends with a search of the board. The
// board listens for the choice only while the picker it opened is up.
#include <algorithm>

#include "NSNotificationCenter.h"
#include "board/BoardServices.h"
#include "board/SwapKind.h"
#include "board/gameViewController.h"
#include "board/keyboardManager.h"
#include "model/shapeBlock.h"
#include "model/PlayerMoveData.h"
#include "model/ResourceManager.h"
#include "model/gameStateModel.h"

namespace {
constexpr double kEndStampDelay = 0.3;
constexpr double kCloseSoundDelay = 0.2;
// The blank achievements and the number of blanks that completes each.
constexpr struct {
  const char* name;
  float blanks;
} kBlankAchievements[] = {{"Woodpecker", 50}, {"Lumberjack", 500}};
}  // namespace

void gameViewController::openLetterPicker() {
  const gameStateModel& g = *gsm;
  if (swapkinds::total(g) <= 0) return;
  busy = true;
  keyboardManager::instance()->openView(view());
  const auto self = std::static_pointer_cast<gameViewController>(shared_from_this());
  NSNotificationCenter::defaultCenter().addObserver(
      static_cast<NSObject*>(this), [weak = WeakRef<gameViewController>(self)](const NSNotification& n) {
        if (const auto screen = weak.lock()) screen->keyboardWasHidden(n);
      },
      keyboardManager::kDidHideNotification);
}

void gameViewController::keyboardWasHidden(const NSNotification& notification) {
  NSNotificationCenter::defaultCenter().removeObserver_name_object(
      static_cast<NSObject*>(this), keyboardManager::kDidHideNotification, Value());
  // Only a lower-case letter is a choice: anyone may post the name, and 0 or less is a cancel.
  const Value& object = notification.object();
  const int code = object.isInteger() ? object.intValue() : 0;
  const Ref<shapeBlock> tile = curSelection;
  if (code >= 'a' && code <= 'z' && tile && gsm && !cleanedUp) {
    const char letter = static_cast<char>(code);
    gameStateModel& g = *gsm;
    tile->wasBlank = true;
    tile->setLetter(letter);
    g.setLetterAtRow_andCol_toValue(tile->yPos, tile->xPos, letter);
    if (!isUndoing) {
      recordMoveEntry(&PlayerMoveData::origLocs, Value(tile->compressedData()));
      useSwap(1);
    }
    changeBlanksUsed(1);
    const int used = g_ResManager->counters.numBlanksUsedCum;
    for (const auto& a : kBlankAchievements)
      board::reportAchievement(a.name, board::progressPercent(used, a.blanks));
    tile->stampAnim();
    board::playSound("stamp_letter_into_blank.caf");
    prevMoveType = 1;
    prevFirstSelection = tile;
  }
  auto self = std::static_pointer_cast<gameViewController>(shared_from_this());
  board::after(self, kEndStampDelay, [self] { self->textFieldDidEndEditing(nullptr); });
  board::after(self, kCloseSoundDelay, [] { board::playSound("KeyboardClose.caf"); });
}

void gameViewController::textFieldDidEndEditing(NSObject*) {
  if (cleanedUp || !gsm) return;
  numCascade = maxMatchCount = 0;
  if (curSelection) curSelection->select(false);
  if (firstSelection) {
    firstSelection->select(false);
    firstSelection = nullptr;
  }
  if (curSelection && !curSelection->isBlank)
    scanBoard();
  else
    busy = false;
}

void gameViewController::changeBlanksUsed(int by) {
  g_ResManager->counters.numBlanksUsedCum += by;
  gsm->numBlanksUsedThisLevel += by;
  gsm->setStat_totalBlanksUsed(gsm->stat_totalBlanksUsed() + by);
}

void gameViewController::undoStamp() {
  const Ref<shapeBlock> tile = prevFirstSelection;
  if (!tile) return;
  tile->wasBlank = false;
  tile->setLetter(' ');
  gsm->setLetterAtRow_andCol_toValue(tile->yPos, tile->xPos, ' ');
  changeBlanksUsed(-1);
  tile->stampAnim();
  board::playSound("stamp_letter_into_blank.caf");
}
