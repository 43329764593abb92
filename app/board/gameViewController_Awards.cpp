// Score and swap awards: every full step of points since a kind's last award earns that kind
// a fixed number of swaps; refills bought with Gigawatts; the apocalypse button's lamp.
#include <cmath>

#include "NSStringFormat.h"
#include "UIButton.h"
#include "UIDevice.h"
#include "UILabel.h"
#include "board/BoardServices.h"
#include "board/SwapKind.h"
#include "board/gameViewController.h"
#include "model/shapeBlock.h"
#include "economy/gigawattManager.h"
#include "model/ResourceManager.h"
#include "model/gameManager.h"
#include "model/gameStateModel.h"
#include "common/ImageCache.h"
#include "common/radialGuageController.h"
#include "board/DialogNumbers.h"
#include "board/Unveiling.h"

namespace {
using namespace dialognumber;

// Each sum is taken in single precision and cut toward zero, as the score always was.
int addTruncated(int value, float points) { return static_cast<int>(static_cast<float>(value) + points); }

// 2 to the power n as a whole number; 0 below 0 and capped where an int would overflow.
int powerOfTwo(int n) { return n < 0 ? 0 : (n > 30 ? 1 << 30 : 1 << n); }

// The instant basic refill is offered while this many basic swaps or fewer are left.
constexpr int kBasicRefillShownUpTo = 5;

}  // namespace

// The points go into four running totals, each cut to a whole number on its own: a score of 100
// plus 12.7 points becomes 112. The score has to be set before either branch below, since both
// read it back from the record.
void gameViewController::addToScore_resetingSwaps(float points, bool reset) {
  CumulativeCounters& cum = g_ResManager->counters;
  cum.numPointsScoredCum = addTruncated(cum.numPointsScoredCum, points);
  gsm->scoreForGigawattBonus = addTruncated(gsm->scoreForGigawattBonus, points);
  gsm->setScore(addTruncated(gsm->score(), points));
  gsm->pointsScoredThisLevel = addTruncated(gsm->pointsScoredThisLevel, points);
  if (reset) {
    // Moving the thresholds of all kinds up to the new score makes these points earn no swaps, and
    // the next step is counted from here. Kinds not yet in play are moved too, so they start level
    // with the rest.
    const int score = gsm->score();
    for (const SwapKind& kind : swapkinds::kAll) (*gsm).*kind.threshold = score;
  } else {
    calcSwapBonus();
  }
}

bool gameViewController::swapKindActive(const SwapKind& kind) const {
  return swapkinds::activeAt(kind, gsm->curLevel + 1, g_ResManager->tuning);
}

bool gameViewController::swapKindPlayed(const SwapKind& kind) const {
  return swapkinds::playedAt(kind, gsm->curLevel + 1, g_ResManager->tuning,
                             board::gameType() == gameStateModel::kBroken);
}

// Pays out whole steps per kind and carries the remainder over. With a step of 100, a bonus of 3,
// a threshold of 200 and a score of 450, two steps are due: 6 swaps are awarded, the threshold
// moves to 400 and the countdown shows 100 - 450 + 400 = 50.
void gameViewController::calcSwapBonus() {
  const PreferenceSet& rules = g_ResManager->tuning;
  const int type = board::gameType();
  const int score = gsm->score();
  // Read before the counts change at the end, because the achievement below depends on the player
  // having had nothing left when the award came.
  const bool hadNoSwaps = !swapkinds::anyLeft(*gsm);
  // The division drops the unfinished part of a step. It runs for the basic kind in every game
  // type, before the type is tested, so the tuning must give that kind a step other than zero.
  const auto steps = [&](const SwapKind& kind) { return (score - (*gsm).*kind.threshold) / rules.*kind.step; };
  const auto award = [&](const SwapKind& kind, int n) {
    (*gsm).*kind.threshold += n * rules.*kind.step;
    return n * rules.*kind.bonus;
  };
  // Awards are gathered here first and reach the record in the last loop, so every threshold has
  // moved and the achievement is decided before a count setter runs.
  std::array<int, swapkinds::kAll.size()> awarded{};  // by the table's rows

  // Basic steps count only in the normal game.
  const SwapKind& basic = swapkinds::kBasic;
  if (const int n = steps(basic); type == gameStateModel::kNormal && n > 0) {
    awarded[swapkinds::indexOf(basic)] = award(basic, n);
    if (swapGaugeDial) swapGaugeDial->maxOut(true);
  }
  (this->*basic.showCountdown)(rules.*basic.step - score + (*gsm).*basic.threshold);

  // The special kinds count their own steps while they are in play.
  bool specialAward = false;
  // A kind that is not in play is skipped with its threshold untouched, so points scored meanwhile
  // still count towards it later unless something moves the threshold first.
  for (const SwapKind* kind : swapkinds::kSpecial) {
    if (!swapKindActive(*kind)) continue;
    if (const int n = steps(*kind); n >= 1) {
      awarded[swapkinds::indexOf(*kind)] = award(*kind, n);
      specialAward = true;
    }
    (this->*kind->showCountdown)(rules.*kind->step - score + (*gsm).*kind->threshold);
  }
  // The special kinds share one dial, so it is maxed out once after the loop, however many of them
  // earned an award.
  if (specialAward && type != gameStateModel::kSandbox && specialSwapGaugeDial) specialSwapGaugeDial->maxOut(true);

  int sum = 0;
  for (const int n : awarded) sum += n;
  if (hadNoSwaps && sum > 0 && type != gameStateModel::kTwoPlayer) board::reportAchievement("FromTheBrink");
  // The counts are told in the order basic, group, jump, reverse.
  for (const SwapKind* kind : {&swapkinds::kBasic, &swapkinds::kGroup, &swapkinds::kJump, &swapkinds::kReverse}) {
    const int n = awarded[swapkinds::indexOf(*kind)];
    (gsm.get()->*kind->setCount)((*gsm).*kind->count + n);
    // The award is also added to the kind's waiting figure, on top of what is there already. A
    // kind without an award adds 0, though its count setter is still called with the same value.
    this->*kind->waiting += n;
  }
}

void gameViewController::setPointsTillSwapReset(int points) {
  if (board::gameType() != gameStateModel::kNormal) return;
  gsm->setPointsTillSwapReset(points);
  if (swapGaugeDial) swapGaugeDial->update(static_cast<float>(points));
}

// The three special countdowns each set their own value on the record but drive the same dial.
// When several are told in turn, the dial is left with the last one.
void gameViewController::setPointsTillGroupSwapReset(int points) {
  gsm->setPointsTillGroupSwapReset(points);
  if (specialSwapGaugeDial) specialSwapGaugeDial->update(static_cast<float>(points));
}

void gameViewController::setPointsTillJumpSwapReset(int points) {
  gsm->setPointsTillJumpSwapReset(points);
  if (specialSwapGaugeDial) specialSwapGaugeDial->update(static_cast<float>(points));
}

void gameViewController::setPointsTillReverseSwapReset(int points) {
  gsm->setPointsTillReverseSwapReset(points);
  if (specialSwapGaugeDial) specialSwapGaugeDial->update(static_cast<float>(points));
}

// The price doubles with each refill bought, and basic and special refills share the counter. At a
// base cost of 50 the first costs 50, the second 100 and the fourth 400.
int gameViewController::swapRefillPrice() const {
  return powerOfTwo(gsm->numRefills) * g_ResManager->tuning.gigawattCostSwapRefill;
}

// Twice the price is what the following refill will cost, as payRefill raises the doubling counter
// by one: a refill at 100 is announced with 200 as the next.
Value gameViewController::purchaseParameters(int price) {
  return board::dictionary({{"gigawattPrice", price}, {"numAvailableWatts", wattsAvailable()}, {"nextPurchase", 2 * price}});
}

int gameViewController::wattsAvailable() { return gigawattManager::instance()->numWatts(); }

Value gameViewController::refillParameters() const { return purchaseParameters(swapRefillPrice()); }

// With enough Gigawatts this asks for confirmation, and the purchase itself runs later from the
// dialog's callback. Otherwise the player is told about the shortage with the same figures,
// nothing is bought and busy stays as it was.
void gameViewController::offerRefill(int screen, void (gameViewController::*execute)()) {
  const Value params = refillParameters();
  if (wattsAvailable() >= swapRefillPrice()) {
    // The callback holds a shared reference, so the controller is still alive when the player
    // confirms.
    auto self = std::static_pointer_cast<gameViewController>(shared_from_this());
    showDialog(screen, params, [self, execute] { ((*self).*execute)(); });
    busy = true;
  } else {
    showDialog(kNotEnoughWattsDialog, params);
  }
}

void gameViewController::doSwapRefill() {
  sendAnalyticsStats("Game_TriggerSwapRefill");
  if (takesCommands()) swapRefill();
}

// The Gigawatt displays are uncovered first, even if the player then turns out to have too few
// Gigawatts to buy.
void gameViewController::swapRefill() {
  enableDisplayState(unveiling::kGigawattFlag);
  offerRefill(swapkinds::kBasic.refillDialog, &gameViewController::executeSwapRefill);
}

void gameViewController::doSpecialSwapRefill() {
  sendAnalyticsStats("Game_TriggerSpecialSwapRefill");
  // The special kinds share one refill and its dialog.
  if (takesCommands()) offerRefill(swapkinds::kSpecial[0]->refillDialog, &gameViewController::executeSpecialSwapRefill);
}

void gameViewController::payRefill(const std::string& event, void (gameViewController::*addGoods)()) {
  board::playSound("USE-INSTANT-SWAP-REFILL.caf");
  sendAnalyticsStats(event);
  // The price must be read before the counter goes up, or this purchase would be charged at the
  // next one's price. With a base of 50 and one earlier refill, 100 is taken here and 200 the next
  // time.
  const int price = swapRefillPrice();
  gsm->numRefills += 1;
  (this->*addGoods)();
  // The games are saved with their new swaps before the Gigawatts are spent: see executeWrench.
  gameManager::instance()->saveGames();
  gigawattManager::instance()->addWatts(-price);
}

void gameViewController::addRefill(const SwapKind& kind) {
  (gsm.get()->*kind.setCount)((*gsm).*kind.count + kind.refill);
}

void gameViewController::addBasicRefill() { addRefill(swapkinds::kBasic); }

// A special refill tops up each special kind in play at the current level by that kind's own
// amount. Kinds not in play get nothing.
void gameViewController::addSpecialRefills() {
  for (const SwapKind& kind : swapkinds::kAll)
    if (kind.special() && swapKindActive(kind)) addRefill(kind);
}

void gameViewController::executeSwapRefill() { payRefill("Game_ExecuteSwapRefil", &gameViewController::addBasicRefill); }

void gameViewController::executeSpecialSwapRefill() {
  payRefill("Game_ExecuteSpecialSwapRefill", &gameViewController::addSpecialRefills);
}

void gameViewController::updateInstantSwapRefill() {
  if (board::gameType() != gameStateModel::kNormal || !instantSwapRefillButton || !instantSpecialSwapRefillButton)
    return;
  if (!enableDisplay[unveiling::kGigawattFlag]) {
    instantSwapRefillButton->setHidden(true);
    instantSpecialSwapRefillButton->setHidden(true);
    return;
  }
  const bool basicShown = (*gsm).*swapkinds::kBasic.count <= kBasicRefillShownUpTo;
  // The setter is called just when the button's state differs from the wanted one, so repeated
  // calls from the count observer change nothing.
  if (instantSwapRefillButton->isHidden() == basicShown) instantSwapRefillButton->setHidden(!basicShown);

  int active = 0;
  bool activeKindEmpty = false;
  for (const SwapKind* kind : swapkinds::kSpecial)
    if (swapKindActive(*kind)) {
      ++active;
      activeKindEmpty = activeKindEmpty || (*gsm).*kind->count <= 0;
    }
  // The offer appears when the special swaps average one or fewer per active kind, or when an
  // active kind has run out. With two active kinds, counts of 1 and 1 show it, 2 and 1 do not, and
  // 5 and 0 do because of the empty one.
  const bool specialShown = active > 0 && (swapkinds::totalSpecial(*gsm) <= active || activeKindEmpty);
  if (instantSpecialSwapRefillButton->isHidden() == specialShown)
    instantSpecialSwapRefillButton->setHidden(!specialShown);
}

// One or more swaps in hand make the next one free. From zero down the count sets the doubling: 0
// costs the base price, -1 twice and -2 four times as much.
int gameViewController::apocalypsePrice() const {
  if (gsm->numApocalypseSwaps >= 1) return 0;
  return powerOfTwo(-gsm->numApocalypseSwaps) * g_ResManager->tuning.gigawattCostApocalypse;
}

void gameViewController::updateApocalypseSwapButton() {
  if (!apocalypseSwapButton || !gsm) return;
  // The lamp is lit when a swap is in hand, or when one can be bought and the Gigawatt displays
  // have been uncovered. It depends on the count, the balance and that flag, so a change to one of
  // them has to be followed by a call here.
  const bool lit = gsm->numApocalypseSwaps >= 1 || (enableDisplay[unveiling::kGigawattFlag] && wattsAvailable() >= apocalypsePrice());
  const int idiom = UIDevice::currentDevice()->userInterfaceIdiom();
  const bool large = idiom == UIUserInterfaceIdiomPad || idiom == UIUserInterfaceIdiomMac;
  const Ref<UIImage> image = large ? GetUIImageNamed(lit ? "ui-ipad-btn-as-on.png" : "ui-ipad-btn-as-off.png")
                                   : (lit ? GetUIImageNamed("ui-iphone-as-btn-lit.png") : nullptr);
  apocalypseSwapButton->setImage_forState(image, UIControlStateNormal);
  apocalypseSwapButton->setImage_forState(image, UIControlStateHighlighted);
}

void gameViewController::setNumApocalypseSwaps(int n) {
  gsm->numApocalypseSwaps = n;
  updateApocalypseSwapButton();
}

bool gameViewController::adjacentTiles() const {
  if (!firstSelection || !curSelection) return false;
  const int dx = std::abs(curSelection->xPos - firstSelection->xPos);
  const int dy = std::abs(curSelection->yPos - firstSelection->yPos);
  // Diagonal neighbours count as adjacent, while a tile is not adjacent to itself. Offsets of 1
  // and 1 pass; 2 and 0 or 0 and 0 do not.
  return dx <= 1 && dy <= 1 && dx + dy > 0;
}
