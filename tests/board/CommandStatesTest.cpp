// Every command, key and button of the board screen where no move may be made: with no game
// loaded (the start panel up), during a level panel, in the middle of a move, after the game is
// over and after the screen has been left. None of them crashes, opens a dialog or touches
// the game; the keys that answer the open dialog answer it, nothing more, and on the start
// panel MENU takes its way back to the main menu while Return and Escape do nothing.
#include <functional>

#include "BoardFixture.h"
#include "board/normalGameController.h"
#include "dialogs/dialog.h"
#include "common/AnalyticsFacade.h"

namespace {

constexpr unsigned short kKeyA = 0, kKeyZ = 6, kKeyT = 17, kKeyO = 31, kCommandReturn = 36, kCommandEscape = 53,
                         kCommandLeft = 123, kCommandRight = 124;
constexpr int kStartPanel = 65;

// The cases' steps reach into the fixture through a reference to it.
class CommandStatesTest : public BoardTest {
 public:
  using BoardTest::plant;
  using BoardTest::screen;
  using ShellTest::advance;

 protected:
  void TearDown() override {
    AnalyticsFacade::setObserver(nullptr);
    BoardTest::TearDown();
  }

 public:
  // A normal game's screen as the shell shows it: the start panel is up and no game is loaded.
  void showStartPanel() {
    useGameType(5);
    screen = normalGameController::create();
    window_->setRootViewController(screen);
    screen->view();
    screen->launchGame();
    advance(2);
  }
  void openGame() {
    openScreenOf<normalGameController>(5);
    screen->busy = false;
  }
  void press(unsigned short key, bool command) { window_->sendKey(key, command); }
  // A click at the middle of a view of the screen, where the player sees it.
  void clickOn(const Ref<UIView>& view) {
    const CGRect f = view->superview()->convertRect_toView(view->frame(), screen->view().get());
    const CGPoint p = CGPointMake(f.origin.x + f.size.width / 2, f.origin.y + f.size.height / 2);
    window_->sendMouseDown(p, 1);
    window_->sendMouseUp(p);
  }
  // The board's letters, row by row.
  std::string letters() const {
    std::string all;
    if (screen->gsm)
      for (int r = 0; r < gameStateModel::kRows; ++r)
        for (int c = 0; c < gameStateModel::kCols; ++c) all += screen->gsm->getLetterAtRow_andCol(r, c);
    return all;
  }
  static int panelShown() {
    const auto d = dialogManager::instance()->currentDialog(0);
    return d && !d->isClosing ? static_cast<int>(d->screen) : -1;
  }
};

TEST_F(CommandStatesTest, NoCommandKeyOrButtonActsWhereNoMoveMayBeMade) {
  const struct {
    const char* name;
    std::function<void(CommandStatesTest&)> setUp;
    bool startPanel = false;
  } states[] = {
      {"start panel, no game", [](CommandStatesTest& t) { t.showStartPanel(); }, true},
      {"no game, nothing open",
       [](CommandStatesTest& t) {
         t.showStartPanel();
         dialogManager::instance()->answer(kStartPanel, false);
         t.advance(2);
         t.screen->busy = false;
       }},
      {"level panel",
       [](CommandStatesTest& t) {
         t.showStartPanel();
         dialogManager::instance()->answer(kStartPanel, false);
         t.screen->doPLAY_newGame();
         t.advance(2);
         ASSERT_NE(panelShown(), -1) << "the new game's level panel";
       }},
      {"in a move",
       [](CommandStatesTest& t) {
         t.openGame();
         t.screen->busy = true;
       }},
      {"game over",
       [](CommandStatesTest& t) {
         t.openGame();
         t.screen->gsm->gameStatus = gameStateModel::kOutOfSwaps;
         t.screen->processGameOver();
         t.advance(2);
       }},
      {"left for the menu",
       [](CommandStatesTest& t) {
         t.openGame();
         t.screen->cleanUp();
         t.screen->busy = false;
       }},
  };
  // What the player can do: the buttons' commands, the keys, a click on the board.
  // A command that is one of the start panel's ways on (the main menu) is played where the
  // panel is up by TheStartPanelAnswersItsMenuKeysAndIgnoresReturnAndEscape.
  const struct {
    const char* name;
    std::function<void(CommandStatesTest&)> run;
    bool answersTheOpenDialog = false;
    bool startPanelWay = false;
  } commands[] = {
      {"undo", [](CommandStatesTest& t) { t.screen->doUndo(); }},
      {"apocalypse swap", [](CommandStatesTest& t) { t.screen->doApocalypseSwap(); }},
      {"swap refill", [](CommandStatesTest& t) { t.screen->doSwapRefill(); }},
      {"special swap refill", [](CommandStatesTest& t) { t.screen->doSpecialSwapRefill(); }},
      {"wrench", [](CommandStatesTest& t) { t.screen->doWrenchMac(); }},
      {"power plant", [](CommandStatesTest& t) { t.screen->doPowerPlant(); }},
      {"menu", [](CommandStatesTest& t) { t.screen->doMenu(); }, false, true},
      {"scoring", [](CommandStatesTest& t) { t.screen->doScoring(); }},
      {"look-up", [](CommandStatesTest& t) { t.screen->doDictLookup(); }},
      {"achievements", [](CommandStatesTest& t) { t.screen->doAchievements(); }},
      {"leaderboard", [](CommandStatesTest& t) { t.screen->doLeaderBoard(); }},
      {"restart", [](CommandStatesTest& t) { t.screen->doRestartButton(); }},
      {"help", [](CommandStatesTest& t) { t.screen->launchTutorialInGame(); }},
      {"special swap gauge", [](CommandStatesTest& t) { t.screen->doTouchedSpecialSwapGauge(); }},
      {"refill button", [](CommandStatesTest& t) { t.clickOn(t.screen->instantSwapRefillButton); }},
      {"special refill button", [](CommandStatesTest& t) { t.clickOn(t.screen->instantSpecialSwapRefillButton); }},
      {"board click", [](CommandStatesTest& t) { t.clickOn(t.screen->board); }},
      {"Command-Z", [](CommandStatesTest& t) { t.press(kKeyZ, true); }},
      {"Command-O", [](CommandStatesTest& t) { t.press(kKeyO, true); }, false, true},
      {"arrows", [](CommandStatesTest& t) { t.press(kCommandLeft, false), t.press(kCommandRight, false); }},
      {"a letter", [](CommandStatesTest& t) { t.press(kKeyA, false); }},
      {"Command-T", [](CommandStatesTest& t) { t.press(kKeyT, true); }, true},
      {"Return", [](CommandStatesTest& t) { t.press(kCommandReturn, false); }, true},
      {"Escape", [](CommandStatesTest& t) { t.press(kCommandEscape, false); }, true},
  };
  for (const auto& state : states) {
    for (const auto& command : commands) {
      if (state.startPanel && command.startPanelWay) continue;
      SCOPED_TRACE(testing::Message() << state.name << " / " << command.name);
      if (screen) screen->cleanUp();
      dialogManager::resetInstanceForTesting();
      gameManager::instance()->reset();
      state.setUp(*this);
      recordDialogRequests();
      requests.clear();
      const bool busy = screen->busy;
      const Ref<gameStateModel> game = screen->gsm;
      const int panel = panelShown();
      const std::string before = letters();
      const int swaps = game ? game->numSwaps + game->numJumpSwaps + game->numGroupSwaps + game->numReverseSwaps : 0;
      command.run(*this);
      advance(3);
      EXPECT_EQ(screen->gsm, game) << "no game is loaded or replaced";
      if (game) {
        EXPECT_EQ(letters(), before);
        EXPECT_EQ(game->numSwaps + game->numJumpSwaps + game->numGroupSwaps + game->numReverseSwaps, swaps);
      }
      // The start panel answers none of these keys: it stays as it was.
      if (command.answersTheOpenDialog && !state.startPanel) continue;
      EXPECT_TRUE(requests.empty()) << "first dialog asked for: " << (requests.empty() ? -1 : requests.front());
      EXPECT_EQ(panelShown(), panel) << "the panel stays";
      EXPECT_EQ(screen->busy, busy);
    }
  }
}

// With no game loaded the tutorial key, Return and Escape leave the start panel up (its buttons
// are its ways on), and MENU and Command-O take its way back: the screen is left for the main
// menu.
TEST_F(CommandStatesTest, TheStartPanelAnswersItsMenuKeysAndIgnoresReturnAndEscape) {
  enum class Way { stays, left };
  const struct {
    const char* what;
    std::function<void(CommandStatesTest&)> run;
    Way way;
  } cases[] = {
      {"Command-T", [](CommandStatesTest& t) { t.press(kKeyT, true); }, Way::stays},
      {"Return", [](CommandStatesTest& t) { t.press(kCommandReturn, false); }, Way::stays},
      {"Escape", [](CommandStatesTest& t) { t.press(kCommandEscape, false); }, Way::stays},
      {"menu", [](CommandStatesTest& t) { t.screen->doMenu(); }, Way::left},
      {"Command-O", [](CommandStatesTest& t) { t.press(kKeyO, true); }, Way::left},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (screen) screen->cleanUp();
    dialogManager::resetInstanceForTesting();
    gameManager::instance()->reset();
    showStartPanel();
    c.run(*this);
    advance(2);
    EXPECT_EQ(screen->cleanedUp, c.way == Way::left);
    EXPECT_EQ(screen->gsm, nullptr) << "no game is loaded";
    if (c.way == Way::stays) {
      EXPECT_EQ(panelShown(), kStartPanel);
    }
  }
}

TEST_F(CommandStatesTest, UndoIsLoggedOnceUnderItsOwnNameEvenWhenBusy) {
  std::vector<std::string> events;
  AnalyticsFacade::setObserver([&](const std::string& name, const Value&) { events.push_back(name); });
  openGame();
  for (const bool busy : {true, false}) {
    SCOPED_TRACE(busy);
    events.clear();
    screen->busy = busy;
    screen->doUndo();
    EXPECT_EQ(events, std::vector<std::string>{"Game_Undo"});
    dialogManager::instance()->answer(44, false);
    advance(1);
  }
}

TEST_F(CommandStatesTest, NothingTheScreenStartedRunsAfterItIsLeft) {
  const struct {
    const char* name;
    std::function<void(CommandStatesTest&)> start;
  } moments[] = {
      {"a weld",
       [](CommandStatesTest& t) {
         t.plant({"stonexqz", "", "", "", "", "", "", ""});
         t.screen->scanBoard();
       }},
      {"a cascade",
       [](CommandStatesTest& t) {
         t.plant({"stonexqz", "", "", "", "", "", "", ""});
         t.screen->scanBoard();
         t.advance(gameViewController::kWeldInterval + 0.5);  // welded; the collapse waits
       }},
      {"a level panel's delay",
       [](CommandStatesTest& t) {
         rules().tuning.levelList[1]->newBoard = true;
         t.screen->gsm->currentPlayerStats->numWordsFormed = level().numWordsNextLevel;
         ASSERT_TRUE(t.screen->checkForNewLevel());
       }},
  };
  for (const auto& moment : moments) {
    SCOPED_TRACE(moment.name);
    if (screen) screen->cleanUp();
    dialogManager::resetInstanceForTesting();
    gameManager::instance()->reset();
    openGame();
    recordDialogRequests();
    moment.start(*this);
    screen->cleanUp();
    requests.clear();
    const std::string before = letters();
    const int score = screen->gsm->score(), words = screen->gsm->numWordsFormed(), curLevel = screen->gsm->curLevel;
    advance(10);
    EXPECT_EQ(letters(), before);
    EXPECT_EQ(screen->gsm->score(), score);
    EXPECT_EQ(screen->gsm->numWordsFormed(), words);
    EXPECT_EQ(screen->gsm->curLevel, curLevel);
    EXPECT_TRUE(requests.empty()) << "first dialog asked for: " << (requests.empty() ? -1 : requests.front());
  }
}

}  // namespace
