// How a one-player game starts or starts over: the start panel (65), the choice between the last
// level and the beginning (11, whose close delegate is always the dialog that asked it, so a
// choice made closes the asker too, while a cancelled one goes back to it), and restart from the
// game menu or the game-over panel. The board's keys take the choices' buttons too: Return
// their default one, and Escape and MENU the start panel's way back to the main menu; before a
// game is loaded the choices are all the screen offers.
#include "DialogScreens.h"
#include "UIButton.h"
#include "board/gameViewController.h"
#include "dialogManager.h"
#include "model/ResourceManager.h"
#include "model/gameStateModel.h"
#include "common/AnalyticsFacade.h"
#include "board/DialogNumbers.h"

namespace {
// The new-board level of the stored game (from the defaults) or of the running one.
int lastLevelPlayed(bool fromDefaults) {
  const Ref<ResourceManager> settings = ResourceManager::instance();
  return settings ? settings->level.getLastLevelPlayed(fromDefaults) : 0;
}

void setStartLevel(int level) {
  if (const Ref<ResourceManager> settings = ResourceManager::instance()) settings->startAtLevel = level;
}

bool askerIsRestarting(const dialog& d) {
  const auto asker = std::dynamic_pointer_cast<dialog>(d.closeDelagate());
  return asker && asker->restartingGame;
}

void startGame(const dialog& d, bool restarting) {
  const Ref<gameViewController> g = d.game();
  if (!g) return;
  if (restarting)
    g->doPLAY_newGame_restart();
  else
    g->doPLAY_newGame();
}
}  // namespace

void dialog::doStartPlayNew() {
  AnalyticsFacade::logEvent("Start_Play_New");
  restartingGame = false;
  const Ref<dialogManager> m = master();
  if (dialogscreens::gameType() == gameStateModel::kNormal && lastLevelPlayed(true) >= 1 && m)
    m->showScreen_withParams_onOpen_onClose_closeDelegate(dialognumber::kStartFromLastLevelDialog, Value(), nullptr, dialogSelector(&dialog::closeDialog),
                                                          self());
  else
    launchFromBeginning();
}

void dialog::doStartContinue() {
  const Ref<dialog> keep = self();
  AnalyticsFacade::logEvent("Start_Play_Continue");
  if (const Ref<gameViewController> g = game()) g->doPLAY_continueGame();
  closeDialog();
}

void dialog::doStartIcloud() {
  AnalyticsFacade::logEvent("Start_Play_iCloud");
  const Ref<ResourceManager> settings = ResourceManager::instance();
  if (!settings) return;
  const WeakRef<dialog> weak = self();
  settings->pullFromCloud_onFail(
      [weak] {
        if (const Ref<dialog> d = weak.lock()) d->doStartContinue();
      },
      [weak] {
        if (const Ref<dialog> d = weak.lock())
          if (const Ref<dialogManager> m = d->master()) m->showScreen(dialognumber::kCloudFailedNotice);
      });
}

// The way back is the game menu's QUIT: with no game loaded it saves the settings alone.
void dialog::doStartMenu() { doGameMenu_QuitGame(); }

void dialog::doStartLastLevel() {
  const Ref<dialog> keep = self();
  AnalyticsFacade::logEvent("NewGame_LastLevel_T");
  AnalyticsFacade::logEvent("NewGame_LastLevel_S");
  // A fresh start reads the level stored on disk, a restart the running game's.
  const bool restarting = askerIsRestarting(*this);
  setStartLevel(lastLevelPlayed(!restarting) + 1);
  startGame(*this, restarting);
  closeDialog();
}

void dialog::doStartBeginning() {
  // Starting again from level 1 throws the game's levels away: Return answers Cancel, only a
  // click confirms.
  showAlert(textForKey("menu_reset"), textForKey("alert_startbeginning"), textForKey("menu_cancel"),
            {textForKey("menu_ok1")}, kTagStartFromBeginning)
      ->setReturnCancels(true);
}

void dialog::launchFromBeginning() {
  const Ref<dialog> keep = self();
  AnalyticsFacade::logEvent("NewGame_Beginning");
  if (const Ref<ResourceManager> settings = ResourceManager::instance())
    settings->startAtLevel = settings->startAtLevelOverride;
  startGame(*this, askerIsRestarting(*this));
  closeDialog();
}

void dialog::restartOK() {
  AnalyticsFacade::logEvent("Pressed Restart Button");
  AnalyticsFacade::logEvent("Game_Restart_T");
  AnalyticsFacade::logEvent("Game_Restart_S");
  if (const Ref<ResourceManager> settings = ResourceManager::instance()) settings->saveVolumeState();
  restart();
}

void dialog::restart() {
  const Ref<dialog> keep = self();
  restartingGame = true;
  const Ref<dialogManager> m = master();
  if (lastLevelPlayed(false) >= 1 && dialogscreens::gameType() == gameStateModel::kNormal && m) {
    m->showScreen_withParams_onOpen_onClose_closeDelegate(dialognumber::kStartFromLastLevelDialog, Value(), nullptr, dialogSelector(&dialog::closeDialog),
                                                          self());
    return;
  }
  startGame(*this, true);
  closeDialog();
}
