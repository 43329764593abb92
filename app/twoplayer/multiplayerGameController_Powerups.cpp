// The power-up of a turn: the offer (two excluded, one free, two priced), the choice and its
// charge, the effect on the turn's counters, the icons, the special-swap set, the wrench and
// what happens when the swaps run out.
#include "UIButton.h"
#include "UIImageView.h"
#include "UILabel.h"
#include "UIView.h"
#include "UIViewAnimator.h"
#include "board/BoardServices.h"
#include "board/SwapKind.h"
#include "dialogs/dialog.h"
#include "dialogs/dialogManager.h"
#include "economy/gigawattManager.h"
#include "model/ResourceManager.h"
#include "model/gameManager.h"
#include "model/gameStateModel.h"
#include "model/statsModel.h"
#include "NSStringFormat.h"
#include "common/AnalyticsFacade.h"
#include "common/bonusView.h"
#include "twoplayer/multiplayerGameController.h"
#include "board/DialogNumbers.h"

namespace {
using namespace dialognumber;

// Used both when the wrench is activated and by setNumSuperSwaps afterwards, so the two agree on
// the number.
constexpr int kPowerupsWrenchSwaps = 16;
// A paid choice waits this long before it takes effect, which leaves time for the watts animation
// in the open dialog.
constexpr double kChargeSeconds = 1.5;
constexpr double kPowerupsOutOfSwapsEndSeconds = 0.3;
constexpr double kPowerupBlinkSeconds = 1.0;

// Per power-up number 0-5: its confirmation dialog, the event of the choice and, for 0-4, the
// sound and event of its activation.
struct PowerupRow {
  int confirmation;
  const char* chooseEvent;
  const char* activateSound;
  const char* activateEvent;
};
// The order of the rows matters: doPowerupButton indexes with the button number minus one and
// activateChosenPowerup with the stored choice. A moved row would bring up another power-up's
// dialog, sound and event. The null strings of the skip row are not read, because
// activateChosenPowerup returns before its lookup.
constexpr PowerupRow kPowerups[] = {
    {kTwoSwapsPowerupConfirm, "2P_ChoosePowerup2Swaps", "USE-INSTANT-SWAP-REFILL.caf", "2P_ActivatePowerup2Swaps"},
    {kSpecialSwapPowerupConfirm, "2P_ChoosePowerupSpecialSwap", "USE-INSTANT-SWAP-REFILL.caf", "2P_ActivatePowerupSpecialSwap"},
    {kWrenchPowerupConfirm, "2P_ChoosePowerupWrench", "ACTIVATE-THE-WRENCH.caf", "2P_ActivatePowerupWrench"},
    {kMinePowerupConfirm, "2P_ChoosePowerupMine", "ActivateMinePowerup.caf", "2P_ActivatePowerupMine"},
    {kToxicPowerupConfirm, "2P_ChoosePowerupToxic", "TOXIC_TILE_touch.caf", "2P_ActivatePowerupToxic"},
    {kSkipPowerupConfirm, "2P_ChoosePowerupSkip", nullptr, nullptr},
};

}  // namespace

// Gives -1 before any offer has been made and for a number outside it, including the -1 that
// afterPowerupSelected passes when there are no local stats.
int multiplayerGameController::availabilityOf(int powerup) const {
  if (!hasPowerupOffer || powerup < 0 || powerup >= static_cast<int>(powerupAvailability.size())) return -1;
  return powerupAvailability[powerup];
}

void multiplayerGameController::showPowerupMenu() {
  gsm->gameTurnState = 2;
  Value params{Dictionary{}};
  for (int n = 1; n <= 6; ++n)
    params.setObjectForKey(buttonAction(&multiplayerGameController::doPowerupButton), "button_" + std::to_string(n));
  Value availability{Dictionary{}};
  // Must run before the dialog is shown: it also stores the offer in powerupAvailability, which
  // doPowerupButton and afterPowerupSelected consult later.
  regulatePowerups(availability);
  params.setObjectForKey(availability, std::string(twoplayer::kPowerupAvailability));
  showDialog(kPowerupMenu, params);
  board::playSound("coverUp.caf");
}

// Each call replaces the stored offer. The last choice goes into the calculation, with kTwoSwaps
// in its place when there are no local stats. The states are written into params under the
// power-up number, counted from 0.
void multiplayerGameController::regulatePowerups(Value& params) {
  const int last = localStats() ? localStats()->lastSelectedPowerUp : kTwoSwaps;
  powerupAvailability =
      TwoPlayerRules::powerupOffer(gsm->numTurns, numToxicTilesOnBoard(), last, numWordsFormedThisGame());
  hasPowerupOffer = true;
  for (int p = 0; p < static_cast<int>(powerupAvailability.size()); ++p)
    params.setObjectForKey(Value(powerupAvailability[p]), Value(p));
}

void multiplayerGameController::doPowerupButton(const std::string& key) {
  // While busy, a tap is dropped if another dialog already lies over the menu.
  if (const auto d = dialogs(); busy && d && d->numDialogsOpen > 1) return;
  const int n = buttonNumber(key);
  if (n < 1 || n > 6) return;
  const PowerupRow& row = kPowerups[n - 1];
  if (n <= 5) board::playSound("tappoweruppanel.caf");
  AnalyticsFacade::logEvent(row.chooseEvent);
  const int powerup = n - 1;
  // The choice is stored before it is confirmed, since afterPowerupSelected and the steps behind
  // it take no argument and read it back from the local stats.
  if (statsModel* local = localStats()) local->lastSelectedPowerUp = powerup;
  const int state = availabilityOf(powerup);
  auto gigawatts = gigawattManager::instance();
  // Only numbers up to kToxic have a price to ask for. Button 6 gives number 5, the skip, at price
  // 0.
  const int price = powerup <= kToxic ? gigawatts->getPowerupPrice(powerup) : 0;
  const int balance = gigawatts->numWatts();
  if (state == kExcluded) {
    showDialog(kPowerupNotOffered);
    return;
  }
  // A balance equal to the price is enough: 50 watts buy a power-up priced at 50, and 49 do not. A
  // free power-up passes whatever the balance.
  if (state == kPriced && price > balance) {
    showDialog(kNotEnoughWattsDialog, board::dictionary({{"gigawattPrice", price}, {"numAvailableWatts", balance}}));
    return;
  }
  const auto me = self();
  showDialog(row.confirmation,
             board::dictionary({{twoplayer::kGigawattPrice.data(), price},
                                {twoplayer::kNumAvailableWatts.data(), balance},
                                {twoplayer::kAvailability.data(), state},
                                {twoplayer::kSkipBonus.data(), g_ResManager->tuning.gigawatts_skippower}}),
             [me] { me->afterPowerupSelected(); });
}

// Runs when the choice is confirmed. Watts are taken only in the priced state, and the charge and
// the new turn state come before saveGames. The effect itself follows in endPowerupSelection, at
// once for a free choice and after 1.5 seconds for a paid one.
void multiplayerGameController::afterPowerupSelected() {
  const int chosen = localStats() ? localStats()->lastSelectedPowerUp : -1;
  bool paid = false;
  if (availabilityOf(chosen) == kPriced) {
    gigawattManager::instance()->addWatts(-gigawattManager::instance()->getPowerupPrice(chosen));
    paid = true;
  }
  gsm->gameTurnState = 3;
  gameManager::instance()->saveGames();
  const auto me = self();
  if (paid) {
    if (const auto d = dialogs(); const auto open = d ? d->currentDialog() : nullptr) open->animateWatts();
    board::after(me, kChargeSeconds, [me] { me->endPowerupSelection(); });
  } else {
    endPowerupSelection();
  }
}

// Activation has to come before the display: for the special swap, displayChosenPowerup reads the
// swap counts just raised, and with all of them at zero its icon would stay hidden.
void multiplayerGameController::endPowerupSelection() {
  activateChosenPowerup();
  displayChosenPowerup();
  unHideButtons();
  activateExtraSwap();
  scanForSpecialTiles();
  if (const auto d = dialogs()) d->closeCurrent();
}

void multiplayerGameController::activateChosenPowerup() {
  const int chosen = localStats() ? localStats()->lastSelectedPowerUp : -1;
  gameStateModel& g = *gsm;
  switch (chosen) {
    case kTwoSwaps:
      g.setNumSwaps(g.numSwaps + 2);
      break;
    case kSpecialSwap:
      // Raises each special kind by one through its member pointers, going through the setter
      // rather than writing the count directly.
      for (const SwapKind& kind : swapkinds::kAll)
        if (kind.special()) (g.*kind.setCount)(g.*kind.count + 1);
      break;
    case kWrench:
      g.numSuperSwaps = kPowerupsWrenchSwaps;
      break;
    case kSkip:
      gigawattManager::instance()->addWatts(g_ResManager->tuning.gigawatts_skippower);
      // Skip returns here, after its watts are credited, and so never reaches the table lookup
      // below.
      return;
    default:
      break;
  }
  // Keeps the -1 of missing local stats from indexing the table. Mine and toxic pass through the
  // default case and get only their sound and event here.
  if (chosen < kTwoSwaps || chosen > kToxic) return;
  board::playSound(kPowerups[chosen].activateSound);
  AnalyticsFacade::logEvent(kPowerups[chosen].activateEvent);
}

void multiplayerGameController::displayChosenPowerup() {
  const int chosen = localStats() ? localStats()->lastSelectedPowerUp : -1;
  // The icons are indexed by power-up number. The null slot keeps the later ones in place, as the
  // special swap is handled separately below, and skip lies past the end and shows nothing.
  const Ref<UIImageView> icons[] = {powerupIcon_2basic_imageView, nullptr, powerupIcon_wrench_imageView,
                                    powerupIcon_mine_imageView, powerupIcon_toxic_imageView};
  if (chosen == kSpecialSwap) return displaySpecialSwapState();
  if (chosen >= 0 && chosen < static_cast<int>(std::size(icons)) && icons[chosen]) icons[chosen]->setHidden(false);
}

void multiplayerGameController::displaySpecialSwapState() {
  // Hidden first, so that the icon is gone for any other power-up and once the special swaps are
  // used up.
  if (powerupIcon_1special_imageView) powerupIcon_1special_imageView->setHidden(true);
  if (!localStats() || localStats()->lastSelectedPowerUp != kSpecialSwap) return;
  const int special = swapkinds::totalSpecial(*gsm);
  // With one ordinary swap left and a special one still unused, the icon starts to blink.
  if (gsm->numSwaps == 1 && special >= 1) blinkSpecialSwapPowerup();
  if (special == 0) {
    if (powerupTutorialButton) powerupTutorialButton->setHidden(true);
  } else if (powerupIcon_1special_imageView) {
    powerupIcon_1special_imageView->setHidden(false);
  }
}

// Each pass fades the icon for one second and its completion calls the method again, so a full
// blink takes two. It goes on until allowSpecialSwapPowerupBlink is cleared or the screen is gone;
// the weak reference keeps the completion from holding the screen alive.
void multiplayerGameController::blinkSpecialSwapPowerup() {
  if (!allowSpecialSwapPowerupBlink || !powerupIcon_1special_imageView) return;
  const Ref<UIImageView> icon = powerupIcon_1special_imageView;
  const double target = icon->alpha() == 1.0 ? 0.0 : 1.0;
  const WeakRef<multiplayerGameController> weak = self();
  UIView::animateWithDuration_delay_options_animations_completion(
      kPowerupBlinkSeconds, 0, UIViewAnimationOptionCurveLinear, [icon, target] { icon->setAlpha(target); },
      [weak](bool) {
        if (const auto screen = weak.lock()) screen->blinkSpecialSwapPowerup();
      });
}

void multiplayerGameController::activateExtraSwap() {
  const int held = localStats() ? localStats()->swapsRemaining : 0;
  if (held > 0) {
    // However many swaps were held over, one is added. With the two-swap power-up chosen as well,
    // 4 swaps become 6 in activateChosenPowerup and 7 here, and the bonus is shown once.
    gsm->setNumSwaps(gsm->numSwaps + 1);
    AnalyticsFacade::logEvent("2P_HoldOverSwap");
  }
  const bool twoSwaps = localStats() && localStats()->lastSelectedPowerUp == kTwoSwaps;
  if ((twoSwaps || held > 0) && bonusMac) bonusMac->showSwapBonus(swapLabel_1 ? swapLabel_1->frame() : CGRectZero);
}

void multiplayerGameController::hideButtons() {
  for (const Ref<UIButton>& b : {endTurnButton, powerupTutorialButton, chatButton, menuButton})
    if (b) b->setHidden(true);
}

void multiplayerGameController::unHideButtons() {
  for (const Ref<UIButton>& b : {endTurnButton, powerupTutorialButton, chatButton, menuButton, undoButton})
    if (b) b->setHidden(false);
}

bool multiplayerGameController::useSwap(int kind) {
  gameController::useSwap(kind);
  // The special-swap power-up grants one swap of each special kind: using one uses the set.
  const SwapKind* used = swapkinds::ofMove(lastSwapTypeUsed);
  // Every special count drops to 0, not only that of the kind used. A replayed move leaves the
  // counts alone, and executeUndo sets them to 1 again when a special swap is undone.
  if (!playingBackMoves && used && used->special())
    for (const SwapKind& kind : swapkinds::kAll)
      if (kind.special()) (gsm.get()->*kind.setCount)(0);
  return true;
}

// With the wrench chosen the argument is overridden, so a call with 15 puts 16 in both the model
// and the label.
void multiplayerGameController::setNumSuperSwaps(int n) {
  // The wrench holds the super swaps at 16 for the whole turn.
  if (localStats() && localStats()->lastSelectedPowerUp == kWrench) n = kPowerupsWrenchSwaps;
  if (gsm) gsm->numSuperSwaps = n;
  if (superSwapLabel) superSwapLabel->setText(NSString::stringWithFormat("%i", n));
}

int multiplayerGameController::numSuperSwaps() const { return gsm ? gsm->numSuperSwaps : 0; }

void multiplayerGameController::outOfSwaps() {
  if (playingBackMoves || gameOver) return;
  if (gsm->numUndos >= 1 && prevMoveType >= 1) {
    Dictionary params;
    params["button_1"] = buttonAction(&multiplayerGameController::doEndTurnUndoButton);
    params["button_2"] = buttonAction(&multiplayerGameController::doEndTurnUndoButton);
    // Once the undo offer is on screen, the turn is left to its buttons. If the dialog could not
    // be shown, control falls through and the turn ends by itself after 0.3 seconds.
    if (showDialog(kOutOfSwapsUndo, Value(std::move(params)))) return;
  }
  const auto me = self();
  board::after(me, kPowerupsOutOfSwapsEndSeconds, [me] { me->prepareToEndTurn(); });
}
