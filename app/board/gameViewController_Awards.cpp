// Score and swap awards: every full step of points since a kind's last award earns that kind
// a fixed number of swaps; refills bought with Gigawatts; the apocalypse button's lamp.
#include <cmath>

#include "NSStringFormat.h"
#include "UIButton.h"
#include "UIDevice.h"
#include "UILabel.h"
#include "board/BoardServices.h"
#include "board/gameViewController.h"
#include "model/shapeBlock.h"
#include "economy/gigawattManager.h"
#include "model/ResourceManager.h"
#include "model/gameManager.h"
#include "model/gameStateModel.h"
#include "common/ImageCache.h"
#include "common/radialGuageController.h"
#include "board/DialogNumbers.h"

namespace {
using namespace dialognumber;

// Each sum is taken in single precision and cut toward zero, as the score always was.
int addTruncated(int value, float points) { return static_cast<int>(static_cast<float>(value) + points); }

// 2 to the power n as a whole number; 0 below 0 and capped where an int would overflow.
int powerOfTwo(int n) { return n < 0 ? 0 : (n > 30 ? 1 << 30 : 1 << n); }

int watts() { return gigawattManager::instance()->numWatts(); }

}  // namespace

void gameViewController::addToScore_resetingSwaps(float points, bool reset) {
  CumulativeCounters& cum = g_ResManager->counters;
  cum.numPointsScoredCum = addTruncated(cum.numPointsScoredCum, points);
  gsm->scoreForGigawattBonus = addTruncated(gsm->scoreForGigawattBonus, points);
  gsm->setScore(addTruncated(gsm->score(), points));
  gsm->pointsScoredThisLevel = addTruncated(gsm->pointsScoredThisLevel, points);
  if (reset) {
    const int score = gsm->score();
    gsm->threshholdLastSwapBonus = gsm->threshholdLastJumpSwapBonus = gsm->threshholdLastGroupSwapBonus =
        gsm->threshholdLastReverseSwapBonus = score;
  } else {
    calcSwapBonus();
  }
}

bool gameViewController::swapKindActive(int startLevel) const { return gsm->curLevel + 1 >= startLevel; }

void gameViewController::calcSwapBonus() {
  const PreferenceSet& rules = g_ResManager->tuning;
  const int type = board::gameType();
  const int score = gsm->score();
  const bool hadNoSwaps = gsm->numSwaps == 0 && gsm->numJumpSwaps == 0 && gsm->numGroupSwaps == 0 &&
                          gsm->numReverseSwaps == 0;

  int basic = 0;
  const int steps = (score - gsm->threshholdLastSwapBonus) / rules.swapBonusThreshhold;
  if (type == gameStateModel::kNormal && steps > 0) {
    basic = steps * rules.swapBonus;
    gsm->threshholdLastSwapBonus += steps * rules.swapBonusThreshhold;
    if (swapGaugeDial) swapGaugeDial->maxOut(true);
  }
  setPointsTillSwapReset(rules.swapBonusThreshhold - score + gsm->threshholdLastSwapBonus);

  // The three special kinds count their own steps; the jump kind shows on the reverse kind's
  // gauge field, which is the one the special gauge reads.
  struct Kind {
    int startLevel, step, bonus;
    int gameStateModel::*threshold;
    void (gameViewController::*showCountdown)(int);
    int award = 0;
  };
  Kind kinds[] = {
      {rules.jumpSwapStartScore, rules.jumpSwapBonusThreshhold, rules.jumpSwapBonus,
       &gameStateModel::threshholdLastJumpSwapBonus, &gameViewController::setPointsTillReverseSwapReset},
      {rules.groupSwapStartScore, rules.groupSwapThreshhold, rules.groupSwapBonus,
       &gameStateModel::threshholdLastGroupSwapBonus, &gameViewController::setPointsTillGroupSwapReset},
      {rules.reverseSwapStartScore, rules.reverseSwapThreshhold, rules.reverseSwapBonus,
       &gameStateModel::threshholdLastReverseSwapBonus, &gameViewController::setPointsTillReverseSwapReset},
  };
  bool specialAward = false;
  for (Kind& kind : kinds) {
    if (!swapKindActive(kind.startLevel)) continue;
    int& threshold = (*gsm).*kind.threshold;
    const int n = (score - threshold) / kind.step;
    if (n >= 1) {
      kind.award = n * kind.bonus;
      threshold += n * kind.step;
      specialAward = true;
    }
    (this->*kind.showCountdown)(kind.step - score + threshold);
  }
  if (specialAward && type != gameStateModel::kSandbox && specialSwapGaugeDial) specialSwapGaugeDial->maxOut(true);

  const int jump = kinds[0].award, group = kinds[1].award, reverse = kinds[2].award;
  if (hadNoSwaps && basic + jump + group + reverse > 0 && type != gameStateModel::kTwoPlayer)
    board::reportAchievement("FromTheBrink");
  gsm->setNumSwaps(gsm->numSwaps + basic);
  gsm->setNumGroupSwaps(gsm->numGroupSwaps + group);
  gsm->setNumJumpSwaps(gsm->numJumpSwaps + jump);
  gsm->setNumReverseSwaps(gsm->numReverseSwaps + reverse);
  newSwapsWaiting += basic;
  newGroupSwapsWaiting += group;
  newJumpSwapsWaiting += jump;
  newReverseSwapsWaiting += reverse;
}

void gameViewController::setPointsTillSwapReset(int points) {
  if (board::gameType() != gameStateModel::kNormal) return;
  gsm->setPointsTillSwapReset(points);
  if (swapGaugeDial) swapGaugeDial->update(static_cast<float>(points));
}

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

int gameViewController::swapRefillPrice() const {
  return powerOfTwo(gsm->numRefills) * g_ResManager->tuning.gigawattCostSwapRefill;
}

Value gameViewController::purchaseParameters(int price) {
  return board::dictionary({{"gigawattPrice", price}, {"numAvailableWatts", watts()}, {"nextPurchase", 2 * price}});
}

int gameViewController::wattsAvailable() { return watts(); }

Value gameViewController::refillParameters() const { return purchaseParameters(swapRefillPrice()); }

void gameViewController::offerRefill(int screen, void (gameViewController::*execute)()) {
  const Value params = refillParameters();
  if (watts() >= swapRefillPrice()) {
    auto self = std::static_pointer_cast<gameViewController>(shared_from_this());
    showDialog(screen, params, [self, execute] { ((*self).*execute)(); });
    busy = true;
  } else {
    showDialog(kNotEnoughWattsForWrench, params);
  }
}

void gameViewController::doSwapRefill() {
  sendAnalyticsStats("Game_TriggerSwapRefill");
  if (takesCommands()) swapRefill();
}

void gameViewController::swapRefill() {
  enableDisplayState(3);
  offerRefill(kSwapRefillDialog, &gameViewController::executeSwapRefill);
}

void gameViewController::doSpecialSwapRefill() {
  sendAnalyticsStats("Game_TriggerSpecialSwapRefill");
  if (takesCommands()) offerRefill(kSpecialSwapRefillDialog, &gameViewController::executeSpecialSwapRefill);
}

void gameViewController::payRefill(const std::string& event) {
  board::playSound("USE-INSTANT-SWAP-REFILL.caf");
  sendAnalyticsStats(event);
  gigawattManager::instance()->addWatts(-swapRefillPrice());
  gsm->numRefills += 1;
}

void gameViewController::executeSwapRefill() {
  payRefill("Game_ExecuteSwapRefil");
  gsm->setNumSwaps(gsm->numSwaps + 5);
  gameManager::instance()->saveGames();
}

void gameViewController::executeSpecialSwapRefill() {
  payRefill("Game_ExecuteSpecialSwapRefill");
  const PreferenceSet& rules = g_ResManager->tuning;
  if (swapKindActive(rules.reverseSwapStartScore)) gsm->setNumReverseSwaps(gsm->numReverseSwaps + 1);
  if (swapKindActive(rules.groupSwapStartScore)) gsm->setNumGroupSwaps(gsm->numGroupSwaps + 1);
  if (swapKindActive(rules.jumpSwapStartScore)) gsm->setNumJumpSwaps(gsm->numJumpSwaps + 1);
  gameManager::instance()->saveGames();
}

void gameViewController::updateInstantSwapRefill() {
  if (board::gameType() != gameStateModel::kNormal || !instantSwapRefillButton || !instantSpecialSwapRefillButton)
    return;
  if (!enableDisplay[3]) {
    instantSwapRefillButton->setHidden(true);
    instantSpecialSwapRefillButton->setHidden(true);
    return;
  }
  const bool basicShown = gsm->numSwaps <= 5;
  if (instantSwapRefillButton->isHidden() == basicShown) instantSwapRefillButton->setHidden(!basicShown);

  const PreferenceSet& rules = g_ResManager->tuning;
  const struct {
    int startLevel, count;
  } kinds[] = {{rules.jumpSwapStartScore, gsm->numJumpSwaps},
               {rules.reverseSwapStartScore, gsm->numReverseSwaps},
               {rules.groupSwapStartScore, gsm->numGroupSwaps}};
  int active = 0;
  bool activeKindEmpty = false;
  for (const auto& kind : kinds)
    if (swapKindActive(kind.startLevel)) {
      ++active;
      activeKindEmpty = activeKindEmpty || kind.count <= 0;
    }
  const int total = gsm->numJumpSwaps + gsm->numReverseSwaps + gsm->numGroupSwaps;
  const bool specialShown = active > 0 && (total <= active || activeKindEmpty);
  if (instantSpecialSwapRefillButton->isHidden() == specialShown)
    instantSpecialSwapRefillButton->setHidden(!specialShown);
}

int gameViewController::apocalypsePrice() const {
  if (gsm->numApocalypseSwaps >= 1) return 0;
  return powerOfTwo(-gsm->numApocalypseSwaps) * g_ResManager->tuning.gigawattCostApocalypse;
}

void gameViewController::updateApocalypseSwapButton() {
  if (!apocalypseSwapButton || !gsm) return;
  const bool lit = gsm->numApocalypseSwaps >= 1 || (enableDisplay[3] && watts() >= apocalypsePrice());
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
  return dx <= 1 && dy <= 1 && dx + dy > 0;
}
