// The screen's own commands and its clean-up. The commands that lead to other screens come
// with the board screen's input and layout; the move loop needs the click sounds and cleanUp.
#include "NSNotificationCenter.h"
#include "UIAlertView.h"
#include "UIApplication.h"
#include "model/shapeBlock.h"
#include "board/MainMenuCommands.h"
#include "model/gameManager.h"
#include "common/GameStateManager.h"
#include "common/AnalyticsFacade.h"
#include "common/ScreenClass.h"
#include "common/nagManager.h"
#include "NSStringFormat.h"
#include "gamecenter/GameKitHelper.h"
#include "NSTimer.h"
#include "PerformRequests.h"
#include "NSUserDefaults.h"
#include "UIButton.h"
#include "UIScrollView.h"
#include "board/BoardDialog.h"
#include "board/BoardDialogs.h"
#include "board/BoardServices.h"
#include "board/gameViewController.h"
#include "board/wordFoundView.h"
#include "economy/gigawattManager.h"
#include "model/ResourceManager.h"
#include "model/gameStateModel.h"
#include "common/numberController.h"
#include "common/radialGuageController.h"
#include "common/titleLights.h"
#include "sound/SoundFacade.h"
#include "board/DialogNumbers.h"
#include "common/Localization.h"

namespace {
using namespace dialognumber;
constexpr int kPanelPlacement = 0;
constexpr int kAlertPlacement = 2;

// An alert with no title, the text of the key and one "OK" button.
void showPlainAlert(const std::string& key) { UIAlertView::create("", tableText(key), nullptr, "OK", {})->show(); }
}  // namespace

void gameViewController::deselectEverything() {
  firstSelection = nullptr;
  selectedList.clear();
  // Every tile of the board: a drag may have left a tile off the line lit.
  if (!gsm) return;
  for (int r = 0; r < gameStateModel::kRows; ++r)
    for (int c = 0; c < gameStateModel::kCols; ++c)
      if (const auto tile = gsm->getPieceAtRow_andCol(r, c)) tile->select(false);
}

void gameViewController::doMenu() {
  if (!takesCommands()) {
    // Before a game is loaded the start panel is the screen, and MENU its way back.
    const Ref<BoardDialog> panel = dialogMan ? dialogMan->openDialog(kPanelPlacement) : nullptr;
    if (!gsm && !cleanedUp && panel && panel->shownScreen() == kStartPanel) panel->doStartMenu();
    return;
  }
  sendAnalyticsStats("Visited Stats Page");
  deselectEverything();
  showDialog(kGameMenuDialog);
}

void gameViewController::doScoring() {
  if (!takesCommands()) return;
  sendAnalyticsStats("Game_Scoring");
  showDialog(kScoringDialog);
}

void gameViewController::doDictLookup() {
  if (!takesCommands()) return;
  AnalyticsFacade::logEvent("DictLookup");
  showDialog(kLookupDialog);
}

// Game Center's own panels; without internet access the check itself tells the player.
void gameViewController::doAchievements() {
  if (!takesCommands() || !g_ResManager || !g_ResManager->checkInternetStatus()) return;
  AnalyticsFacade::logEvent("EOG_Achievements");
  GameKitHelper::sharedGameKitHelper()->showAchievements();
}

void gameViewController::doLeaderBoard() {
  if (!takesCommands() || !g_ResManager || !g_ResManager->checkInternetStatus()) return;
  AnalyticsFacade::logEvent("EOG_LeaderBoard");
  GameKitHelper::sharedGameKitHelper()->showLeaderboard();
}

void gameViewController::doRestartButton() {
  if (!takesCommands()) return;
  deselectEverything();
  auto self = std::static_pointer_cast<gameViewController>(shared_from_this());
  showDialog(kRestartDialog, Value(), [self] { self->restartOK(); });
}

void gameViewController::restartOK() {
  // The confirming dialog carries out the restart (with its choice of the last level or the
  // beginning) and stays alive while it runs.
  if (const Ref<BoardDialog> confirming = dialogMan ? dialogMan->openDialog(kAlertPlacement) : nullptr) {
    confirming->restartOK();
    return;
  }
  // A confirmation that never showed leaves the restart to the board.
  if (g_ResManager) g_ResManager->saveVolumeState();
  doPLAY_newGame_restart();
}

void gameViewController::doTappedDimmedUI() { showPlainAlert("alert_dim"); }

void gameViewController::quitGame(const std::function<void(NSObject&)>& then) {
  const auto games = gameManager::instance();
  if (gsm) games->exitGame(gsm);
  games->saveGames();
  cleanUp();
  auto app = GameStateManager::ofApplication();
  if (const ScreenClass* menu = ScreenClass::named("mainMenuViewController"); app && menu)
    app->doStateChange_withCall(*menu, then);
}

void gameViewController::quitGame(const std::string& menuCommand) {
  if (menuCommand == "launchStats")
    return quitGame([](NSObject& menu) { dynamic_cast<MainMenuCommands&>(menu).launchStats(); });
  if (menuCommand == "launchHighScores")
    return quitGame([](NSObject& menu) { dynamic_cast<MainMenuCommands&>(menu).launchHighScores(); });
  quitGame(std::function<void(NSObject&)>());
}

void gameViewController::doQuit() {
  sendAnalyticsStats("GameMenu_Home");
  quitGame(std::string());
}

namespace {
// The text key of a finished game: the loss's when it ran out of swaps, else the completion's.
std::string finishedGameKey(const gameStateModel& g, const std::string& prefix) {
  return prefix + (g.gameStatus == gameStateModel::kOutOfSwaps ? "loss" : "complete");
}
}  // namespace

std::string gameViewController::socialFeedString() {
  if (!gsm) return {};
  const gameStateModel& g = *gsm;
  return NSString::stringWithFormat(tableText(finishedGameKey(g, "alert_fb_")), g.score(), g.numWordsFormed(),
                                    g.stat_highestScoredWordString(), g.stat_highestScoredWord());
}

std::string gameViewController::socialTweetString() {
  if (!gsm) return {};
  const gameStateModel& g = *gsm;
  return NSString::stringWithFormat(tableText(finishedGameKey(g, "alert_tweet_")), g.score(), g.numWordsFormed(),
                                    nagManager::reviewPageURL());
}

void gameViewController::doPowerPlant() {
  if (!takesCommands() || board::gameType() != gameStateModel::kNormal) return;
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
  defaults->synchronizeBehind();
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
    // The ambience fades out as the screen goes; a muted engine has nothing to fade.
    auto engine = SoundFacade::sharedEngine();
    for (std::uint32_t* loop : {&bgLoopAmbient1, &bgLoopAmbient2, &bgLoopAnchor, &bgLoopBroken, &bgLoopLowSwaps,
                                &bgLoopToxic1, &bgLoopToxic2, &bgLoopGigawatt}) {
      if (*loop != 0) {
        if (engine->mute())
          engine->stopEffect(*loop);
        else
          engine->fadeOutEffect(*loop);
      }
      *loop = 0;
    }
  }
  if (dialogMan && dialogMan->game().get() == this) dialogMan->registerGame(nullptr);
  if (theTimer) theTimer->invalidate();
  // Welds, cascades and panel steps still waiting would run on a screen that has gone.
  cancelPreviousPerformRequestsWithTarget(this);
  gigawattManager::instance()->removeObserver_forKeyPath(this, "numWatts");
  removeKVO();
  resignFirstResponder();
}
