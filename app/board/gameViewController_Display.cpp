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
#include "board/gameViewController.h"
#include "economy/gigawattManager.h"
#include "model/ResourceManager.h"
#include "model/gameStateModel.h"
#include "common/numberController.h"
#include "board/DialogNumbers.h"

namespace {
using namespace dialognumber;

constexpr const char* kEnableDisplayKey = "enableDisplay";
// The record's keys the screen observes, in the order it starts observing them.
constexpr const char* kObservedKeys[] = {"score", "numMetaLevel", "stat_gigawattsEarned", "numWordsFormed",
                                         "numSwaps", "numJumpSwaps", "numGroupSwaps", "numReverseSwaps"};
enum Flag { kReverseFlag = 0, kGroupFlag = 1, kJumpFlag = 2, kGigawattFlag = 3, kWrenchFlag = 4 };

void setCounter(const Ref<numberController>& counter, int value, bool animated) {
  if (counter) counter->update_animated(value, animated);
}

}  // namespace

void gameViewController::observeValueForKeyPath_ofObject_change_context(const std::string& keyPath,
                                                                         NSKeyValueObservable*, const Value& change,
                                                                         void*) {
  observeValueForKeyPath(keyPath, change[NSKeyValueChangeOldKey], change[NSKeyValueChangeNewKey]);
}

void gameViewController::addKVO() {
  if (!gsm) return;
  for (const char* key : kObservedKeys)
    gsm->addObserver_forKeyPath_options_context(this, key, NSKeyValueObservingOptionNew | NSKeyValueObservingOptionOld,
                                                nullptr);
}

void gameViewController::removeKVO() {
  if (!gsm) return;
  for (const char* key : kObservedKeys) gsm->removeObserver_forKeyPath(this, key);
}

void gameViewController::observeValueForKeyPath(const std::string& keyPath, const Value& oldValue,
                                                const Value& newValue) {
  const int now = newValue.intValue(), old = oldValue.intValue();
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
    if (old == 0 && now == 1 && g.numMetaLevel == g.startingMetaLevel &&
        board::gameType() != gameStateModel::kTwoPlayer) {
      addLevelSpacer();
      waitingAlertList.push_back(kFirstLookupDialog);
    }
    const int left = std::max(0, g.threshholdLastLevelUp - numWordsFormedThisGame() +
                                     g_ResManager->level.calcNumWordsNextMetaLevel());
    setCounter(numWordsNextDisplay, left, !resumingGame);
  } else {
    // The four swap counts, while the rules are not rewriting them.
    if (ignoreKVOforSwaps) return;
    const bool animated = !resumingGame;
    if (keyPath == "numSwaps") {
      prevNumSwaps = old;
      prevTotalNumSwaps = old + g.numJumpSwaps + g.numReverseSwaps + g.numGroupSwaps;
      setCounter(swapDisplay, now, animated);
    } else if (keyPath == "numJumpSwaps") {
      prevTotalNumSwaps = g.numSwaps + old + g.numReverseSwaps + g.numGroupSwaps;
      setCounter(jumpSwapDisplay, now, animated);
    } else if (keyPath == "numGroupSwaps") {
      prevTotalNumSwaps = g.numSwaps + g.numJumpSwaps + old + g.numReverseSwaps;
      setCounter(groupSwapDisplay, now, animated);
    } else if (keyPath == "numReverseSwaps") {
      prevTotalNumSwaps = g.numSwaps + g.numJumpSwaps + g.numGroupSwaps + old;
      setCounter(reverseSwapDisplay, now, animated);
    } else {
      return;
    }
    if (keyPath != "numSwaps") {
      if (keyPath != "numJumpSwaps") g.multiSelectEnabled = g.numGroupSwaps > 0 || g.numReverseSwaps > 0;
      if (now > 0) {
        if (specialSwapHintImage) specialSwapHintImage->setHidden(false);
        enableDisplayState(keyPath == "numJumpSwaps" ? kJumpFlag : (keyPath == "numGroupSwaps" ? kGroupFlag : kReverseFlag));
      }
    }
    const int total = g.numSwaps + g.numJumpSwaps + g.numReverseSwaps + g.numGroupSwaps;
    lowSwapAlert(total <= lowSwapThreshold);
    updateInstantSwapRefill();
  }
}

void gameViewController::updateScore(int score) {
  setCounter(scoreDisplay, score, score != 0 && !resumingGame);
}

void gameViewController::enableDisplayState(int flag) {
  if (flag < 0 || flag >= static_cast<int>(enableDisplay.size()) || enableDisplay[flag]) return;
  enableDisplay[flag] = 1;
  updateEnableDisplayState();
  auto defaults = NSUserDefaults::standardUserDefaults();
  defaults->setObject_forKey(Value(Data(enableDisplay.begin(), enableDisplay.end())), kEnableDisplayKey);
  defaults->synchronize();
}

void gameViewController::loadEnableDisplayState() {
  enableDisplay.fill(0);
  // At most the five flags are read; missing or empty data leaves them all off.
  if (const auto stored = NSUserDefaults::standardUserDefaults()->dataForKey(kEnableDisplayKey))
    std::copy_n(stored->begin(), std::min(stored->size(), enableDisplay.size()), enableDisplay.begin());
  updateEnableDisplayState();
}

void gameViewController::updateEnableDisplayState() {
  const int type = board::gameType();
  const bool sandbox = type == gameStateModel::kSandbox, normal = type == gameStateModel::kNormal;
  const auto cover = [](const Ref<UIButton>& plate, bool hidden) {
    if (plate) plate->setHidden(hidden);
  };
  cover(disableReverseSwapsCoverup, sandbox || enableDisplay[kReverseFlag]);
  cover(disableGroupSwapsCoverup, sandbox || enableDisplay[kGroupFlag]);
  cover(disableJumpSwapsCoverup, !normal || enableDisplay[kJumpFlag]);
  updateApocalypseSwapButton();
  cover(disableGigawattsCoverup, normal && enableDisplay[kGigawattFlag]);
  cover(disableGigawattsButtonCoverup, normal && enableDisplay[kGigawattFlag]);
  cover(disableWrenchCoverup, normal && enableDisplay[kWrenchFlag]);
}

void gameViewController::updateSpecialSwapGauges() {
  const PreferenceSet& rules = g_ResManager->tuning;
  const int n = gsm->curLevel + 1;
  if (n >= rules.jumpSwapStartScore) enableDisplayState(kJumpFlag);
  if (n >= rules.groupSwapStartScore) enableDisplayState(kGroupFlag);
  if (n >= rules.reverseSwapStartScore) enableDisplayState(kReverseFlag);
  if (gsm->curLevel >= 5) enableDisplayState(kGigawattFlag);
  if (n >= 9) enableDisplayState(kWrenchFlag);
  updateEnableDisplayState();
}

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
  updateApocalypseSwapButton();
}
