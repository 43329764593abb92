// The screen's own commands and its clean-up. The commands that lead to other screens come
// with the board screen's input and layout; the move loop needs the click sounds and cleanUp.
#include "NSNotificationCenter.h"
#include "NSTimer.h"
#include "NSUserDefaults.h"
#include "UIButton.h"
#include "UIScrollView.h"
#include "board/BoardServices.h"
#include "board/gameViewController.h"
#include "board/wordFoundView.h"
#include "dialogs/dialogManager.h"
#include "economy/gigawattManager.h"
#include "model/ResourceManager.h"
#include "model/gameStateModel.h"
#include "shell/numberController.h"
#include "shell/radialGuageController.h"
#include "shell/titleLights.h"
#include "sound/SoundFacade.h"

void gameViewController::doMenu() {}
void gameViewController::doLeaderBoard() {}
void gameViewController::doAchievements() {}
void gameViewController::doScoring() {}
void gameViewController::doDictLookup() {}
void gameViewController::doRestartButton() {}
void gameViewController::doTappedDimmedUI() {}

void gameViewController::doPowerPlant() {
  if (busy || board::gameType() != gameStateModel::kNormal) return;
  sendAnalyticsStats("Game_PowerPlant");
  gigawattManager::instance()->showPowerPlant();
}

bool gameViewController::clicks(UIControl* sender) const {
  // Outside the normal game the Gigawatt and wrench buttons are dimmed and silent.
  if (board::gameType() == gameStateModel::kNormal) return true;
  return sender != gigawattsgameButton.get() && sender != wrenchButton.get();
}

void gameViewController::buttonDown(UIButton* sender) {
  if (clicks(sender)) board::playSound("restartButtonDown.caf");
}

void gameViewController::buttonUp(UIButton* sender) {
  if (clicks(sender)) board::playSound("restartButtonUp.caf");
}

void gameViewController::cleanUp() {
  cleanedUp = true;
  gigawattManager::instance()->updateServerIfNecessary();
  auto defaults = NSUserDefaults::standardUserDefaults();
  if (gsm && board::gameType() == gameStateModel::kNormal) defaults->setInteger_forKey(gsm->curLevel, "lastLevelPlayed");
  defaults->synchronize();
  if (g_ResManager) {
    g_ResManager->saveCumData();
    g_ResManager->saveVolumeState();
  }
  if (dialogMan) dialogMan->saveState();
  if (gsm) lowSwapAlert(false);
  for (const auto& lights : {vegasLights, vegasLights_2P})
    if (lights) lights->stop();
  clearWordTube();
  for (const auto& dial : {swapGaugeDial, specialSwapGaugeDial})
    if (dial) dial->resetDial(-1.0f);
  for (const auto& counter : {scoreDisplay, levelDisplay, numWordsNextDisplay, swapDisplay, groupSwapDisplay,
                              reverseSwapDisplay, jumpSwapDisplay})
    if (counter) counter->reset();
  NSNotificationCenter::defaultCenter().removeObserver(static_cast<NSObject*>(this));
  if (g_ResManager && !g_ResManager->isOlderDevice) {
    auto engine = SoundFacade::sharedEngine();
    for (std::uint32_t* loop : {&bgLoopAmbient1, &bgLoopAmbient2, &bgLoopAnchor, &bgLoopBroken, &bgLoopLowSwaps,
                                &bgLoopToxic1, &bgLoopToxic2, &bgLoopGigawatt}) {
      if (*loop != 0) engine->stopEffect(*loop);
      *loop = 0;
    }
  }
  if (dialogMan && dialogMan->game().get() == this) dialogMan->registerGame(nullptr);
  if (theTimer) theTimer->invalidate();
  gigawattManager::instance()->removeObserver_forKeyPath(this, "numWatts");
  removeKVO();
  resignFirstResponder();
}
