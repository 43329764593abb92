// The two-player screen's game menu (dialog 90) and its eight buttons, resigning through the
// confirmation, the two devices' ends of a match (the final state sent on by the first, the
// match closed by the second), and the press sounds of the screen's buttons.
#include <gtest/gtest.h>

#include "TwoPlayerFixture.h"
#include "UIAlertView.h"
#include "UIButton.h"
#include "board/BoardServices.h"
#include "dialogs/dialog.h"
#include "economy/gigawattManager.h"
#include "common/AnalyticsFacade.h"

namespace {

class MenuAndLeavingTest : public TwoPlayerTest {
 protected:
  void SetUp() override {
    TwoPlayerTest::SetUp();
    AnalyticsFacade::setObserver([this](const std::string& name, const Value&) { events.push_back(name); });
    board::soundObserver = [this](const std::string& name) { sounds.push_back(name); };
  }
  void TearDown() override {
    AnalyticsFacade::setObserver(nullptr);
    board::soundObserver = nullptr;
    TwoPlayerTest::TearDown();
  }
  // A later turn of the match, its replay offer skipped: the board is the local player's.
  void playing() {
    auto game = newMatch();
    game->numTurns = 2;
    visit();
    press(paramsOf[85], 2);
    dialogManager::instance()->closeCurrent();
    mp->busy = false;
    clearHeard();
  }
  void clearHeard() {
    events.clear();
    sounds.clear();
    requests.clear();
  }
  bool heard(const std::vector<std::string>& list, const std::string& what) const {
    return std::find(list.begin(), list.end(), what) != list.end();
  }
  // Whether the no-connection alert showed; every alert is dismissed.
  static bool noConnectionAlertShown() {
    bool shown = false;
    while (auto alert = UIAlertView::frontmostAlert()) {
      shown |= alert->title() == "No Connection";
      alert->dismissWithClickedButtonIndex(0);
    }
    return shown;
  }

  std::vector<std::string> events, sounds;
};

TEST_F(MenuAndLeavingTest, TheGameMenuOpensWithTheBalanceAndTheOpponentsWords) {
  playing();
  mp->busy = true;
  mp->doMenu();
  EXPECT_FALSE(asked(90));  // closed while the board is busy
  mp->busy = false;
  gigawattManager::instance()->setNumWatts(345);
  remote().numWordsFormed = 17;
  mp->doMenu();
  ASSERT_TRUE(asked(90));
  const Value& menu = paramsOf[90];
  EXPECT_EQ(menu[std::string(twoplayer::kNumGigawatts)], Value(345));
  EXPECT_EQ(menu[std::string(twoplayer::kNumWordsWeldedOpponent)], Value(17));
  for (int n = 1; n <= 8; ++n) EXPECT_FALSE(menu["button_" + std::to_string(n)].isNull()) << n;
  EXPECT_EQ(events, std::vector<std::string>{"2P_GameMenu"});
}

TEST_F(MenuAndLeavingTest, EachGameMenuButtonDoesItsOwnThing) {
  const struct {
    int button;
    bool online;
    const char* event;  // "" for none
    const char* sound;  // "" for none
    int opens;          // the dialog it asks for, 0 for none
    bool menuStays, leaves;
  } cases[] = {
      {1, true, "2P_shop", "nextButton.caf", 0, true, false},
      {2, true, "2P_Resign_button", "", 120, false, false},
      {3, true, "", "", 0, true, false},
      {4, true, "2P_leaderboard", "", 0, true, false},
      {4, false, "", "", 0, true, false},
      {5, true, "2P_achievements", "", 0, true, false},
      {5, false, "", "", 0, true, false},
      {6, true, "", "", 0, true, false},
      {7, true, "2P_Tutorial", "nextButton.caf", 88, false, false},
      {8, true, "", "backButton.caf", 0, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("button " + std::to_string(c.button) + (c.online ? "" : " offline"));
    playing();
    g_ResManager->setHasInternetAccess(c.online);
    mp->doMenu();
    ASSERT_TRUE(asked(90));
    const Value menu = paramsOf[90];
    clearHeard();
    press(menu, c.button);
    const auto shown = dialogManager::instance()->currentDialog();
    EXPECT_EQ(shown && static_cast<int>(shown->screen) == 90, c.menuStays);
    EXPECT_EQ(events.empty() ? std::string() : events.front(), c.event);
    EXPECT_EQ(sounds.empty() ? std::string() : sounds.front(), c.sound);
    EXPECT_EQ(requests.empty() ? 0 : requests.front(), c.opens);
    EXPECT_EQ(mp->cleanedUp, c.leaves);
    EXPECT_EQ(noConnectionAlertShown(), !c.online);
    if (c.button == 1) {
      EXPECT_TRUE(gigawattManager::instance()->ppView());
    }
    if (c.leaves) {
      // Left with the turn still to play: nothing handed over, the game still in progress.
      const auto kept = gameManager::instance()->matchWithMatchID(kMatch);
      ASSERT_TRUE(kept);
      EXPECT_EQ(kept->currentPlayerID, kLocal);
      EXPECT_NE(kept->gameStatus, gameStateModel::kTwoPlayerExited);
    }
    g_ResManager->setHasInternetAccess(true);
    dialogManager::instance()->closeCurrent();
    mp->cleanUp();
    gameManager::instance()->reset();
  }
}

TEST_F(MenuAndLeavingTest, ResigningAsksFirstAndQuitsTheMatchOnlyWhenConfirmed) {
  for (bool confirmed : {false, true}) {
    SCOPED_TRACE(confirmed ? "confirmed" : "cancelled");
    playing();
    mp->busy = true;
    mp->doResignMac();
    EXPECT_FALSE(asked(120));  // not while busy
    mp->busy = false;
    mp->doResignMac();
    ASSERT_TRUE(asked(120));
    EXPECT_EQ(events, std::vector<std::string>{"2P_Resign_button"});
    dialogManager::instance()->answer(120, confirmed);
    EXPECT_EQ(mp->cleanedUp, confirmed);
    EXPECT_EQ(heard(events, "2P_Resign"), confirmed);
    EXPECT_EQ(heard(events, "2P_ExitGameFromMenu"), confirmed);
    EXPECT_EQ(heard(sounds, "backButton.caf"), confirmed);
    // The resigner's game stays among its games in progress, its turn not handed over.
    const auto kept = gameManager::instance()->matchWithMatchID(kMatch);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->currentPlayerID, kLocal);
    mp->cleanUp();
    gameManager::instance()->reset();
  }
}

TEST_F(MenuAndLeavingTest, TheFirstDeviceSendsTheEndOnAndTheSecondClosesTheMatch) {
  const int levels = static_cast<int>(g_ResManager->tuning.levelList.size());
  ASSERT_GT(levels, 0);
  for (bool second : {false, true}) {
    SCOPED_TRACE(second ? "second device, at its turn start" : "first device, during its turn");
    auto game = newMatch();
    game->numTurns = 4;
    game->currentPlayerStats->score = 900;
    game->remotePlayerStats->score = 700;
    if (second) game->curLevel = levels;  // the opponent's turn passed the last level
    visit();
    press(paramsOf[85], 2);  // the replay skipped: the turn starts
    if (!second) {
      dialogManager::instance()->closeCurrent();
      requests.clear();
      mp->gsm->curLevel = levels;  // this turn passes the last level
      EXPECT_TRUE(mp->checkForGameOver());
    }
    EXPECT_EQ(mp->endGameOnExit, second);
    EXPECT_TRUE(mp->busy);
    EXPECT_FALSE(asked(91));  // no turn notice, no power-up menu: the match is over
    EXPECT_FALSE(asked(89));
    advance(6.9);
    EXPECT_FALSE(asked(119));
    advance(0.2);
    ASSERT_TRUE(asked(119));
    EXPECT_TRUE(local().isWinner);
    const auto stored = gameManager::instance()->matchWithMatchID(kMatch);
    if (second) {
      // Closed in Game Center and gone from the games in progress.
      EXPECT_FALSE(stored);
    } else {
      // Sent on like any turn: the opponent now holds it and finds the match over.
      ASSERT_TRUE(stored);
      EXPECT_EQ(stored->currentPlayerID, kOpponent);
    }
    mp->cleanUp();
    gameManager::instance()->reset();
    requests.clear();
  }
}

// The second device's end did not reach the store (here there is no store at all): the match
// stays open with the turn here, and reopening finds it over again. The panel shows again; the
// bonus, the win count and its report are paid once.
TEST_F(MenuAndLeavingTest, AMatchFoundOverTwicePaysOnce) {
  const int levels = static_cast<int>(g_ResManager->tuning.levelList.size());
  const int wattsBefore = gigawattManager::instance()->numWatts();
  const int winsBefore = g_ResManager->counters.num2PwinsCum;
  int firstBonus = 0;
  for (int visitNumber = 1; visitNumber <= 2; ++visitNumber) {
    SCOPED_TRACE(visitNumber);
    auto game = newMatch();
    game->numTurns = 4;
    game->currentPlayerStats->score = 900;
    game->remotePlayerStats->score = 700;
    game->curLevel = levels;
    visit();
    press(paramsOf[85], 2);
    advance(7.1);
    ASSERT_TRUE(asked(119));
    if (visitNumber == 1) firstBonus = gigawattManager::instance()->numWatts() - wattsBefore;
    mp->cleanUp();
    gameManager::instance()->reset();
    requests.clear();
  }
  EXPECT_GT(firstBonus, 100) << "the first end pays the game bonus and the win bonus";
  EXPECT_EQ(gigawattManager::instance()->numWatts(), wattsBefore + firstBonus);
  EXPECT_EQ(g_ResManager->counters.num2PwinsCum, winsBefore + 1);
}

TEST_F(MenuAndLeavingTest, TheScreensButtonsClickOnPressAndRelease) {
  playing();
  // The five side buttons of the Mac (x 1168, y 40 to 320), chat, end turn and menu.
  std::vector<UIButton*> buttons;
  for (const auto& view : mp->view()->subviews())
    if (auto* button = dynamic_cast<UIButton*>(view.get()); button && button->frame().origin.x == 1168)
      buttons.push_back(button);
  ASSERT_EQ(buttons.size(), 5u);
  buttons.push_back(mp->chatButton.get());
  buttons.push_back(mp->endTurnButton.get());
  buttons.push_back(mp->menuButton.get());
  for (UIButton* button : buttons) {
    SCOPED_TRACE(button->frame().origin.y);
    sounds.clear();
    button->sendActionsForControlEvents(UIControlEventTouchDown);
    button->sendActionsForControlEvents(UIControlEventTouchUpOutside);  // released away: no action
    EXPECT_EQ(sounds, (std::vector<std::string>{"restartButtonDown.caf", "restartButtonUp.caf"}));
  }
}

}  // namespace
