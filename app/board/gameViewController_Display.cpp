// The board screen's display follows the game record and the Gigawatt balance by observation:
// the rules only change the record, and the counters, gauges, lamps and cover plates follow.
// Five persisted flags uncover the special-swap, Gigawatt and wrench displays as the player
// reaches them.
#include <algorithm>

#include "NSStringFormat.h"
#include "NSUserDefaults.h"
#include "UIButton.h"
#include "UIDevice.h"
#include "UIImageView.h"
#include "UILabel.h"
#include "board/BoardServices.h"
#include "board/SwapKind.h"
#include "board/gameViewController.h"
#include "economy/gigawattManager.h"
#include "model/ResourceManager.h"
#include "model/gameStateModel.h"
#include "common/numberController.h"
#include "board/DialogNumbers.h"
#include "board/Unveiling.h"

namespace {
using namespace dialognumber;
using unveiling::kGigawattFlag;
using unveiling::kWrenchFlag;

constexpr const char* kEnableDisplayKey = "enableDisplay";
// The record's keys the screen observes, in the order it starts observing them.
constexpr const char* kObservedKeys[] = {"score", "numMetaLevel", "stat_gigawattsEarned", "numWordsFormed",
                                         "numSwaps", "numJumpSwaps", "numGroupSwaps", "numReverseSwaps"};

void setCounter(const Ref<numberController>& counter, int value, bool animated) {
  if (counter) counter->update_animated(value, animated);
}

}  // namespace

void gameViewController::observeValueForKeyPath_ofObject_change_context(const std::string& keyPath,
                                                                         NSKeyValueObservable*, const Value& change,
                                                                         void*) {
  // Both entries are read, so whoever registers this observer has to ask for old and new values,
  // as addKVO does.
  observeValueForKeyPath(keyPath, change[NSKeyValueChangeOldKey], change[NSKeyValueChangeNewKey]);
}

void gameViewController::addKVO() {
  if (!gsm) return;
  for (const char* key : kObservedKeys)
    gsm->addObserver_forKeyPath_options_context(this, key, NSKeyValueObservingOptionNew | NSKeyValueObservingOptionOld,
                                                nullptr);
}

// Walks the same key list as addKVO and acts on the current gsm, so it must run before gsm is
// replaced by another record. Otherwise the old record would keep this screen as its observer.
void gameViewController::removeKVO() {
  if (!gsm) return;
  for (const char* key : kObservedKeys) gsm->removeObserver_forKeyPath(this, key);
}

void gameViewController::observeValueForKeyPath(const std::string& keyPath, const Value& oldValue,
                                                const Value& newValue) {
  const int now = newValue.intValue(), old = oldValue.intValue();
  // The balance belongs to the Gigawatt manager and not to the record, so it is handled before gsm
  // is needed. A rise uncovers the Gigawatt displays; spending, as in payRefill, does not.
  if (keyPath == "numWatts") {
    if (now > old) enableDisplayState(kGigawattFlag);
    return;
  }
  if (!gsm) return;
  gameStateModel& g = *gsm;
  if (keyPath == "score") {
    updateScore(now);
  } else if (keyPath == "numMetaLevel") {
    setCounter(levelDisplay, now, !resumingGame);
  } else if (keyPath == "stat_gigawattsEarned") {
    if (g.stat_gigawattsEarned() >= 1000) board::reportAchievement("ShortCircuit");
  } else if (keyPath == "numWordsFormed") {
    // Holds for the first word of a game still on its starting level. The old value is tested too,
    // so a count that is merely set back to 1 from above does not queue the lookup dialog again.
    if (old == 0 && now == 1 && g.numMetaLevel == g.startingMetaLevel &&
        board::gameType() != gameStateModel::kTwoPlayer) {
      addLevelSpacer();
      waitingAlertList.push_back(kFirstLookupDialog);
    }
    // Words still missing for the next level, held at zero. If the last level came at 20 words, 23
    // are formed and the next level takes 10, then 20 - 23 + 10 = 7 are left.
    const int left = std::max(0, g.threshholdLastLevelUp - numWordsFormedThisGame() +
                                     g_ResManager->level.calcNumWordsNextMetaLevel());
    setCounter(numWordsNextDisplay, left, !resumingGame);
  } else if (const SwapKind* kind = swapkinds::ofCountKey(keyPath)) {
    // The four swap counts, while the rules are not rewriting them.
    if (ignoreKVOforSwaps) return;
    if (kind == &swapkinds::kBasic) prevNumSwaps = old;
    // Rebuilds the total from before this change by swapping the kind's present count for its old
    // one. If the basic count drops from 5 to 4 and the total is now 7, the earlier total was 7 -
    // 4 + 5 = 8.
    prevTotalNumSwaps = swapkinds::total(g) - g.*kind->count + old;
    setCounter(this->*kind->display, now, !resumingGame);
    if (kind->special()) {
      // Multiple selection hangs on the group and reverse counts alone, so a change in the jump
      // count leaves it as it is.
      if (kind != &swapkinds::kJump) g.multiSelectEnabled = g.numGroupSwaps > 0 || g.numReverseSwaps > 0;
      if (now > 0) {
        if (specialSwapHintImage) specialSwapHintImage->setHidden(false);
        enableDisplayState(kind->displayFlag);
      }
    }
    // Runs on every count change with a yes or no, so the alert is also called off once an award
    // or refill lifts the total above the threshold.
    lowSwapAlert(swapkinds::total(g) <= lowSwapThreshold);
    updateInstantSwapRefill();
  }
}

void gameViewController::updateScore(int score) {
  setCounter(scoreDisplay, score, score != 0 && !resumingGame);
}

// Flags are switched on here and not off again, so a display once uncovered stays so when its
// count returns to zero. A flag out of range or already set returns early, which keeps frequent
// callers from writing the defaults each time.
void gameViewController::enableDisplayState(int flag) {
  if (flag < 0 || flag >= static_cast<int>(enableDisplay.size()) || enableDisplay[flag]) return;
  enableDisplay[flag] = 1;
  updateEnableDisplayState();
  auto defaults = NSUserDefaults::standardUserDefaults();
  defaults->setObject_forKey(Value(Data(enableDisplay.begin(), enableDisplay.end())), kEnableDisplayKey);
  // Shown in the middle of a move: written behind it, as the move's save is.
  defaults->synchronizeBehind();
}

// Reads back what enableDisplayState stored, one byte per flag in index order. The order of the
// flags must therefore stay fixed, or saved data would uncover the wrong displays.
void gameViewController::loadEnableDisplayState() {
  enableDisplay.fill(0);
  // At most the five flags are read; missing or empty data leaves them all off.
  if (const auto stored = NSUserDefaults::standardUserDefaults()->dataForKey(kEnableDisplayKey))
    std::copy_n(stored->begin(), std::min(stored->size(), enableDisplay.size()), enableDisplay.begin());
  updateEnableDisplayState();
}

// A hidden plate means the display beneath is uncovered. The flags are combined with the game
// type: sandbox uncovers group and reverse swaps regardless of flags, the jump plate is used in
// the normal game alone, and the Gigawatt and wrench plates stay on outside it. Nothing is stored
// here.
void gameViewController::updateEnableDisplayState() {
  const int type = board::gameType();
  const bool sandbox = type == gameStateModel::kSandbox, normal = type == gameStateModel::kNormal;
  const auto cover = [](const Ref<UIButton>& plate, bool hidden) {
    if (plate) plate->setHidden(hidden);
  };
  const auto unveiled = [this](const SwapKind& kind) { return enableDisplay[kind.displayFlag] != 0; };
  cover(disableReverseSwapsCoverup, sandbox || unveiled(swapkinds::kReverse));
  cover(disableGroupSwapsCoverup, sandbox || unveiled(swapkinds::kGroup));
  cover(disableJumpSwapsCoverup, !normal || unveiled(swapkinds::kJump));
  updateApocalypseSwapButton();
  cover(disableGigawattsCoverup, normal && enableDisplay[kGigawattFlag]);
  cover(disableGigawattsButtonCoverup, normal && enableDisplay[kGigawattFlag]);
  cover(disableWrenchCoverup, normal && enableDisplay[kWrenchFlag]);
}

// Uncovers displays by level, where the count observer does it by swaps received.
void gameViewController::updateSpecialSwapGauges() {
  for (const SwapKind* kind : swapkinds::kSpecial)
    if (swapKindActive(*kind)) enableDisplayState(kind->displayFlag);
  const int n = gsm->curLevel + 1;
  if (gsm->curLevel >= unveiling::kGigawattLevel) enableDisplayState(kGigawattFlag);
  if (n >= unveiling::kWrenchLevel) enableDisplayState(kWrenchFlag);
  // Needed even when no flag was new, because enableDisplayState then returns before refreshing
  // the plates, and they also depend on the game type.
  updateEnableDisplayState();
}

// The device decides which counters are touched: on a pad or Mac the six listed here, with
// scoreDisplay left as it was, and elsewhere scoreDisplay alone.
void gameViewController::enableNumberSound(bool on) {
  const int idiom = UIDevice::currentDevice()->userInterfaceIdiom();
  if (idiom == UIUserInterfaceIdiomPad || idiom == UIUserInterfaceIdiomMac) {
    for (const auto& counter : {swapDisplay, reverseSwapDisplay, groupSwapDisplay, jumpSwapDisplay, levelDisplay,
                                numWordsNextDisplay})
      if (counter) counter->useSound = on;
  } else if (scoreDisplay) {
    scoreDisplay->useSound = !on;
  }
}

void gameViewController::wattsChanged() {
  if (gigawattLabel)
    gigawattLabel->setText(NSString::stringWithFormat("%i", gigawattManager::instance()->numWatts()));
  // The lamp is refreshed with the label, as a new balance can make the apocalypse swap affordable
  // or put it out of reach.
  updateApocalypseSwapButton();
}
