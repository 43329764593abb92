// The board screen's commands: the game menu and the other dialogs when not busy, the dimmed
// controls' alert, restart through its confirmation, and quitting to the main menu.
#include "BoardFixture.h"
#include "UIAlertView.h"
#include "UIApplication.h"
#include "board/normalGameController.h"
#include "menu/MenuScreens.h"
#include "menu/mainMenuViewController.h"
#include "common/nagManager.h"
#include "startup/vorlixAppDelegate.h"
#include "common/AnalyticsFacade.h"
#include "layouts/DialogLayoutHost.h"
#include "dialogs/dialog.h"

namespace {

// These tests call the screen's commands directly and then read two things: the dialog ids
// collected in requests, and the state of the game behind the screen. A command that asks a
// question stops at its dialog, and the test carries it on by giving the dialog manager the
// answer, yes or no. Steps that wait on a panel opening or a weld need advance() before they can
// be checked. Many tests set busy to false first, because a busy screen ignores the dialog
// commands and the request list would stay empty.
class CommandsTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    recordDialogRequests();
  }
};

TEST_F(CommandsTest, DialogCommandsOpenOnlyWhenNotBusy) {
  // Each command runs twice on the same screen, first busy and then idle, so an empty list
  // followed by exactly one id shows that busy alone held it back.
  const struct {
    void (gameViewController::*command)();
    int dialog;
  } cases[] = {{&gameViewController::doMenu, 63}, {&gameViewController::doScoring, 61},
               {&gameViewController::doDictLookup, 78}, {&gameViewController::doRestartButton, 58}};
  openScreen(5);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dialog);
    requests.clear();
    screen->busy = true;
    ((*screen).*c.command)();
    EXPECT_TRUE(requests.empty());
    screen->busy = false;
    ((*screen).*c.command)();
    EXPECT_EQ(requests, std::vector<int>{c.dialog});
    // The dialog is answered no before the next case, so that one command's panel is not still up
    // when the next command runs.
    dialogManager::instance()->answer(c.dialog, false);
  }
}

TEST_F(CommandsTest, ADimmedControlExplainsItselfWithOneOK) {
  openScreen(5);
  screen->doTappedDimmedUI();
  const auto alert = UIAlertView::frontmostAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->numberOfButtons(), 1);
  alert->dismissWithClickedButtonIndex(0);
}

TEST_F(CommandsTest, ConfirmedRestartStartsANewGameWithTheRestartPanel) {
  openScreenOf<normalGameController>(5);
  // Holding the old game keeps its object alive, so the new game cannot be given the same address
  // and pass for the old one.
  const auto before = screen->gsm;
  screen->busy = false;
  screen->doRestartButton();
  ASSERT_EQ(requests, std::vector<int>{58});
  dialogManager::instance()->answer(58, true);
  EXPECT_NE(screen->gsm, before) << "a new game";
  // The last request is compared, not the whole list, which still begins with the confirmation 58.
  EXPECT_EQ(requests.back(), 74);
}

TEST_F(CommandsTest, QuittingCleansUpAndShowsTheMainMenu) {
  registerMenuScreens();
  auto app = std::make_shared<vorlixAppDelegate>();
  // The delegate gets the fixture's own window because the main menu is looked for below as that
  // window's root.
  app->setWindow(window_);
  UIApplication::sharedApplication()->setDelegate(app);
  openScreen(5);
  screen->quitGame();
  EXPECT_TRUE(screen->cleanedUp);
  EXPECT_EQ(dialogManager::instance()->game(), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<mainMenuViewController>(window_->rootViewController()), nullptr);
  // The application object is shared by the whole process, so the delegate is taken off again
  // before the test ends.
  UIApplication::sharedApplication()->setDelegate(nullptr);
}

}  // namespace

namespace {

TEST_F(CommandsTest, TheApocalypseSwapIsFreeOncePerLevelThenPricedAndNeverInTheBrokenChallenge) {
  // The count chooses the price: 1 is a free swap at 0, 0 costs 60 and -1 costs 120. The dialog
  // then follows from the watts: 1000 covers 60 and asks 38, while 10 does not and asks 39. An
  // empty list means that nothing opens, even where a price is still reported, as in the case with
  // the controls hidden.
  const struct {
    int type, count;
    bool gigawattControls;
    int watts;
    std::vector<int> dialogs;
    int price;
  } cases[] = {
      {5, 1, false, 0, {37}, 0},       // free
      {5, 0, true, 1000, {38}, 60},    // 60 Gigawatts
      {5, -1, true, 1000, {38}, 120},  // 120
      {5, 0, true, 10, {39}, 60},      // not enough
      {5, 0, false, 1000, {}, 60},     // no Gigawatt controls shown
      {2, 1, true, 1000, {}, 0},       // never in the broken challenge
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " " << c.count);
    openScreen(c.type);
    requests.clear();
    screen->busy = false;
    screen->gsm->numApocalypseSwaps = c.count;
    // Watts that rise turn the Gigawatt controls on; the case's flag is set after them.
    gigawattManager::instance()->addWatts(c.watts - gigawattManager::instance()->numWatts());
    screen->enableDisplay[unveiling::kGigawattFlag] = c.gigawattControls;
    EXPECT_EQ(screen->apocalypsePrice(), c.price);
    screen->doApocalypseSwap();
    EXPECT_EQ(requests, c.dialogs);
    // Cases that expect no dialog skip this loop; the others are declined, so no swap is carried
    // out.
    for (int d : c.dialogs) dialogManager::instance()->answer(d, false);
    screen->cleanUp();
  }
  // A purchase at 60 already names 120 as the price of the one after it.
  EXPECT_EQ(gameViewController::purchaseParameters(60)["nextPurchase"].intValue(), 120);
}

TEST_F(CommandsTest, APaidApocalypseSwapChargesDealsAndCannotBeUndone) {
  openScreen(5);
  screen->busy = false;
  // With the free swap gone, a count of 0 puts the price at the base cost from the tuning.
  screen->gsm->numApocalypseSwaps = 0;
  screen->enableDisplay[unveiling::kGigawattFlag] = 1;
  const auto gw = gigawattManager::instance();
  // addWatts takes a difference, so subtracting what is held brings the total to exactly 1000
  // whatever it was before.
  gw->addWatts(1000 - gw->numWatts());
  const int price = screen->apocalypsePrice();
  EXPECT_EQ(price, rules().tuning.gigawattCostApocalypse);
  // A leftover move type stands in for an earlier move. The yes to dialog 38 has to clear it to 0,
  // which is checked before dialog 35 has had time to open.
  screen->prevMoveType = 2;
  screen->doApocalypseSwap();
  dialogManager::instance()->answer(38, true);
  EXPECT_EQ(screen->prevMoveType, 0);
  ASSERT_EQ(requests.back(), 35);
  advance(2.0);  // dialog 35 opens: it pays and deals
  // At a base price of 60 this leaves 940. The count drops from 0 to -1, and that is what makes
  // the next price 2 * 60 = 120.
  EXPECT_EQ(gw->numWatts(), 1000 - price);
  EXPECT_EQ(screen->gsm->numApocalypseSwaps, -1);
  EXPECT_EQ(screen->apocalypsePrice(), 2 * price) << "the next one costs twice as much";
  level().newBoard = true;  // a level that deals a new board
  screen->beginNewLevel();
  EXPECT_EQ(screen->gsm->numApocalypseSwaps, 1);
  EXPECT_EQ(screen->apocalypsePrice(), 0) << "a new level brings a free one again";
}

}  // namespace

namespace {

TEST_F(CommandsTest, TheFinishedGamesPostAndTweetFollowItsEnd) {
  openScreen(5);
  gameStateModel& g = *screen->gsm;
  g.currentPlayerStats->score = 1234;
  g.currentPlayerStats->numWordsFormed = 17;
  g.setStat_highestScoredWord(88);
  g.setStat_highestScoredWordString("welder");
  const std::string store = nagManager::reviewPageURL();
  // Both rows use the same score and words, so the wording can differ through the game's status
  // alone. The feed text names the best word; the tweet leaves it out and ends with the store
  // page.
  const struct {
    int status;
    std::string feed, tweet;
  } cases[] = {
      {gameStateModel::kOutOfSwaps,
       "I scored 1234 points and welded 17 words in VORLIX. My best word, welder, scored 88 points!",
       "I scored 1234 points and welded 17 words in #VORLIX. Can you beat that? " + store},
      {gameStateModel::kAllLevelsDone,
       "I finished every level of VORLIX with 1234 points and 17 words welded. My best word, welder, scored 88 points!",
       "I just powered through every level of #VORLIX with 1234 points and 17 words welded! " + store},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    g.gameStatus = c.status;
    EXPECT_EQ(screen->socialFeedString(), c.feed);
    EXPECT_EQ(screen->socialTweetString(), c.tweet);
  }
  // The expected tweets are built from the same store string, so the loop would pass with any
  // value in it; this check pins the value itself.
  EXPECT_NE(store.find("apps.vorlix.example"), std::string::npos) << "the game's store page";
}

}  // namespace

namespace {

TEST_F(CommandsTest, ARestartPastTheFirstLevelAsksLastLevelOrBeginning) {
  registerMenuScreens();
  layouts::installDialogLayouts();
  // Both ways must meet at confirmation 58. The second goes through the open game menu, so doMenu
  // has to run before the current dialog is used.
  const struct {
    const char* from;
    void (*ask)(gameViewController&);
  } cases[] = {
      {"the board's button", [](gameViewController& s) { s.doRestartButton(); }},
      {"the game menu",
       [](gameViewController& s) {
         s.doMenu();
         dialogManager::instance()->currentDialog(0)->doGameMenu_Restart();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from);
    dialogManager::resetInstanceForTesting();
    // Recording was attached to the manager that SetUp found, so it is set up again after the
    // reset.
    recordDialogRequests();
    std::vector<std::string> events;
    AnalyticsFacade::setObserver([&](const std::string& name, const Value&) { events.push_back(name); });
    openScreenOf<normalGameController>(5);
    screen->busy = false;
    // The list counts from 0, so entry 3 goes with level 4 set below.
    rules().tuning.levelList[3]->newBoard = true;
    // The level is held by the rules and by the game, and both are moved to 4 so that they agree.
    rules().setCurLevel(4);
    screen->gsm->setCurLevel(4);
    const auto before = screen->gsm;
    requests.clear();
    c.ask(*screen);
    ASSERT_EQ(requests.back(), 58);
    dialogManager::instance()->answer(58, true);
    // The observer refers to the local events list, which ends with this pass of the loop, so it
    // is removed first. The names already gathered stay for the check below.
    AnalyticsFacade::setObserver(nullptr);
    EXPECT_EQ(requests.back(), 11) << "the last level or the beginning";
    EXPECT_EQ(screen->gsm, before) << "nothing restarted before the choice";
    EXPECT_NE(std::find(events.begin(), events.end(), "Game_Restart_T"), events.end());
    screen->cleanUp();
  }
}

TEST_F(CommandsTest, DeselectingEverythingDropsEveryLitTile) {
  openScreen(5);
  const std::string unlit = tileAt(5, 5)->faceImageName();
  for (const auto& [r, c] : {std::pair{1, 1}, {1, 2}, {1, 3}, {5, 5}}) tileAt(r, c)->select(true);
  screen->firstSelection = tileAt(1, 1);
  screen->selectedList = {tileAt(1, 1), tileAt(1, 2), tileAt(1, 3)};
  // The drag ended on (5, 5), off the line: it stays lit until everything is dropped.
  ASSERT_NE(tileAt(5, 5)->faceImageName(), unlit);
  // Tile (5, 5) is neither the first selection nor in the list, so dropping just the tiles those
  // name would leave it lit.
  screen->deselectEverything();
  EXPECT_EQ(tileAt(5, 5)->faceImageName(), unlit);
  EXPECT_TRUE(screen->selectedList.empty());
  EXPECT_EQ(screen->firstSelection, nullptr);
}

TEST_F(CommandsTest, AReplayedJumpLeavesNoJumpPendingForTheNextSwap) {
  openScreen(5);
  screen->playingBackMoves = true;
  // No jump swap is left, yet the replayed jump must still clear its pending flag; otherwise the
  // next ordinary swap would be taken for a jump.
  screen->gsm->numJumpSwaps = 0;
  // executeSwap takes no arguments: the two tiles and the kind of swap reach it through these
  // fields, so they must be set before the call.
  screen->holdParam_firstSelection = tileAt(0, 0);
  screen->holdParam_secondSelection = tileAt(7, 7);
  screen->holdParam_isJump = true;
  screen->executeSwap();
  EXPECT_FALSE(screen->holdParam_isJump);
  advance(2);
}

}  // namespace

namespace {

TEST_F(CommandsTest, EscapeOnTheApocalypseCoverStillSearchesTheNewLetters) {
  for (const unsigned short key : {53, 36}) {  // Escape, Return
    SCOPED_TRACE(key);
    openScreen(5);
    screen->busy = false;
    screen->gsm->numApocalypseSwaps = 1;
    screen->doApocalypseSwap();
    dialogManager::instance()->answer(37, true);
    ASSERT_EQ(requests.back(), 35);
    advance(0.5);  // the cover opens: the new letters are dealt
    const int words = screen->gsm->numWordsFormed();
    // The letters are planted after the deal, which would otherwise replace them, and before the
    // key, so that the search started by closing the cover finds them.
    plant({"stonexqz"});
    window_->sendKey(key, false);
    advance(5);
    EXPECT_EQ(screen->gsm->numWordsFormed(), words + 1) << "the word of the new letters welded";
    screen->cleanUp();
  }
}

TEST_F(CommandsTest, ANewGameStartedByTheScreenItselfCountsOnlyItsOwnPanels) {
  useGameType(1);  // the sandbox starts its first game without the start panel
  screen = std::make_shared<gameViewController>();
  screen->init();
  window_->setRootViewController(screen);
  screen->view();
  screen->launchGame();
  const auto manager = dialogManager::instance();
  // The guard ends the loop after ten panels, so a panel that kept coming back would fail the
  // checks below instead of hanging the test.
  for (int guard = 0; guard < 10 && manager->currentDialog(); ++guard) {
    manager->answer(static_cast<int>(manager->currentDialog()->screen), false);
    advance(2);
  }
  EXPECT_EQ(manager->currentDialog(), nullptr);
  // The open count is kept apart from the current dialog, so a panel counted twice would show here
  // even with nothing on the screen.
  EXPECT_EQ(manager->numDialogsOpen, 0);
}

}  // namespace
