// The games list over a real Game Center store: ALICE's matches against BOB, made by BOB's
// side of the store at chosen times, loaded into the four sections in their date orders, with
// each cell coloured and offered the nudge by its section; the status panel; the events that
// reload the list; entering a match; the buttons; and the list drawn headless.
#include <cstdlib>
#include <fstream>

#include "../gamecenter/GameCenterFixture.h"
#include "HostList.h"
#include "NSString.h"
#include "UIActivityIndicatorView.h"
#include "UIButton.h"
#include "UIColor.h"
#include "UIImageView.h"
#include "UILabel.h"
#include "UINavigationController.h"
#include "UIRenderer.h"
#include "dialogs/dialogManager.h"
#include "common/RedBorderedButton.h"
#include "common/VOAvatarView.h"
#include "twoplayer/NudgeRequest.h"
#include "twoplayer/VOGamesListCell.h"
#include "twoplayer/VOGamesListViewController.h"

namespace {

using GL = VOGamesListViewController;
constexpr double kDay = 86400;

class GamesListTest : public GameCenterFixture {
 protected:
  GamesListTest() {
    peer->savePlayer(kBob, "Bobby");
    now = clock_->now();
  }
  ~GamesListTest() override {
    if (list) list->viewWillDisappear(false);
    window->setRootViewController(nullptr);
    list.reset();
    stack.reset();
    dialogManager::resetInstanceForTesting();
  }

  // Each turn carries data the match has not taken yet.
  Data nextData() { return Data{static_cast<std::uint8_t>(++turns_), static_cast<std::uint8_t>(turns_ >> 8)}; }
  // ALICE's turn: she opened it, BOB moved last.
  void yourTurn(const char* id, double created, double bobMoved) {
    peer->findMatch(kAlice, kBob, id, created);
    peer->endTurn(id, kAlice, 1, nextData(), "", created);
    peer->endTurn(id, kBob, 0, fromBob(gameManager::instance()->createMultiplayerGameWithGameID_andPlayerID(id, kBob)), "",
                 bobMoved);
  }
  void theirTurn(const char* id, double created, double aliceMoved) {
    peer->findMatch(kAlice, kBob, id, created);
    peer->endTurn(id, kAlice, 1, nextData(), "", aliceMoved);
  }
  // BOB invited ALICE and passed her the turn: a request.
  void request(const char* id, double created, double bobMoved) {
    peer->findMatch(kBob, kAlice, id, created);
    peer->endTurn(id, kBob, 1, nextData(), "", bobMoved);
  }
  void past(const char* id, double created, double ended, bool aliceWon) {
    peer->findMatch(kAlice, kBob, id, created);
    peer->endMatch(id, kAlice, {aliceWon ? 2 : 3, aliceWon ? 3 : 2}, nextData(), "", ended);
  }
  // A quick match whose empty seat holds the turn: no opponent yet.
  void autoMatch(const char* id, double created, double aliceMoved) {
    peer->findMatch(kAlice, "", id, created);
    peer->endTurn(id, kAlice, 1, nextData(), "", aliceMoved);
  }

  // Every section filled: the order of creation differs from every section's date order.
  void makeEverySection() {
    yourTurn("YT-NEW", now - 9 * kDay, now - 3600);
    yourTurn("YT-OLD", now - 8 * kDay, now - 4 * kDay);
    theirTurn("TT-STALE", now - 7 * kDay, now - 3 * kDay);
    theirTurn("TT-NUDGED", now - 7 * kDay, now - 2 * kDay);
    theirTurn("TT-FRESH", now - 6 * kDay, now - 3600);
    autoMatch("AUTO", now - 5 * kDay, now - 600);
    request("REQ", now - 5 * kDay, now - 2 * kDay);
    past("PAST-WON", now - 9 * kDay, now - 6 * kDay, true);
    past("PAST-LOST", now - 9 * kDay, now - kDay, false);
  }

  // The list the manager pushes onto a stack shown in the window, its first load done.
  void open() {
    const auto manager = startManager();
    stack = UINavigationController::initWithRootViewController(UIViewController::create());
    window->setRootViewController(stack);
    GL::installAsGamesList();
    manager->displayGamesListViewControllerWithParent(stack->topViewController());
    list = std::dynamic_pointer_cast<GL>(stack->topViewController());
    ASSERT_TRUE(list);
    settle();
  }

  std::vector<std::string> idsIn(int section) const {
    std::vector<std::string> ids;
    for (const auto& m : list->matchesInSection(section)) ids.push_back(m->matchID());
    return ids;
  }
  Ref<VOGamesListCell> cell(int section, int row) {
    return std::dynamic_pointer_cast<VOGamesListCell>(
        list->tableView_cellForRowAtIndexPath(list->tableView.get(), NSIndexPath{section, row}));
  }
  // The status panel's one label showing, or "" when the panel or every label is hidden.
  std::string statusShown() const {
    if (list->updating->isHidden()) return "";
    const std::pair<const Ref<UILabel>*, const char*> named[] = {
        {&list->updatingGamesLabel, "updating"}, {&list->noInternetLabel, "no internet"},
        {&list->loggingInToGameCenterLabel, "logging in"}, {&list->goLoginToGameCenterLabel, "go login"},
        {&list->noGamesLabel, "no games"}};
    std::string shown;
    for (const auto& [label, name] : named)
      if (!(*label)->isHidden()) shown += shown.empty() ? name : std::string("+") + name;
    return shown;
  }

  double now = 0;
  Ref<UINavigationController> stack;
  Ref<GL> list;

 private:
  int turns_ = 0;
};

// The manager opens the list on its parent's stack, and only there.
TEST_F(GamesListTest, TheManagerPushesTheListOntoItsParentsStack) {
  const auto manager = startManager();
  const struct {
    const char* name;
    bool parentInStack;
    bool makerInstalled;
    bool pushed;
  } cases[] = {
      {"a parent in a stack", true, true, true},
      {"a parent in no stack", false, true, false},
      {"no games list installed", true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.makerInstalled)
      GL::installAsGamesList();
    else
      GameCenterManager::setGamesListMaker(nullptr);
    const auto parent = UIViewController::create();
    const auto parentStack = UINavigationController::initWithRootViewController(
        c.parentInStack ? parent : UIViewController::create());
    manager->displayGamesListViewControllerWithParent(parent);
    ASSERT_EQ(parentStack->viewControllers().size(), c.pushed ? 2u : 1u);
    if (c.pushed) {
      const auto pushed = std::dynamic_pointer_cast<GL>(parentStack->topViewController());
      ASSERT_TRUE(pushed);
      // A new list each time, not one kept.
      manager->displayGamesListViewControllerWithParent(parent);
      ASSERT_EQ(parentStack->viewControllers().size(), 3u);
      EXPECT_NE(parentStack->topViewController(), pushed);
    }
  }
  manager->displayGamesListViewControllerWithParent(nullptr);  // no parent: nothing, no crash
}

TEST_F(GamesListTest, SectionsTakeTheSortRuleInTheirDateOrders) {
  makeEverySection();
  open();
  EXPECT_EQ(idsIn(GL::kRequests), (std::vector<std::string>{"REQ"}));
  EXPECT_EQ(idsIn(GL::kYourTurn), (std::vector<std::string>{"YT-OLD", "YT-NEW"}));  // oldest move first
  EXPECT_EQ(idsIn(GL::kTheirTurn), (std::vector<std::string>{"AUTO", "TT-FRESH", "TT-NUDGED", "TT-STALE"}));
  EXPECT_EQ(idsIn(GL::kPastGames), (std::vector<std::string>{"PAST-LOST", "PAST-WON"}));  // newest first
  auto* table = list->tableView.get();
  EXPECT_EQ(table->numberOfSections(), 4);
  for (int s = 0; s < 4; ++s) {
    EXPECT_EQ(table->numberOfRowsInSection(s), static_cast<int>(idsIn(s).size()));
    EXPECT_EQ(list->tableView_heightForHeaderInSection(table, s), 40);
  }
  // The players were looked up once each and handed to the player records.
  EXPECT_EQ(list->gkplayers.size(), 2u);
  ASSERT_TRUE(playerManager::instance()->getPlayerWithID(kBob));
  EXPECT_EQ(statusShown(), "");
  EXPECT_FALSE(list->spinner->isAnimating());

  // Close, with no match being entered: the list leaves its stack and cancels nothing.
  list->closePressed();
  EXPECT_EQ(stack->viewControllers().size(), 1u);
  EXPECT_FALSE(g_GCManager->cancelEnterMatch);
  EXPECT_FALSE(list->gameCheckTimer);
}

TEST_F(GamesListTest, EachCellTakesItsSectionsLookNameMarksAndNudgeOffer) {
  makeEverySection();
  auto& defaults = *NSUserDefaults::standardUserDefaults();
  defaults.setObject_forKey(Value(Array{Value("TT-NUDGED"), Value("PAST-WON")}), NudgeRequest::kNudgedKey);
  open();
  enum Mark { None, Won, Lost };
  const struct {
    int section, row;
    const char* id;
    const char* name;
    CGColor plate;
    bool nudge, lastPlayed, lightsUp;
    Mark mark;
  } rows[] = {
      {0, 0, "REQ", "BOBBY", {0.89, 0.72, 0.04, 1}, false, true, true, None},
      {1, 0, "YT-OLD", "BOBBY", {0.5215, 0.0902, 0.098, 1}, false, true, true, None},
      {2, 0, "AUTO", "AUTO-MATCH PLAYER", {0.58039, 0.46666, 0.46274, 1}, false, true, true, None},  // under a day
      {2, 1, "TT-FRESH", "BOBBY", {0.58039, 0.46666, 0.46274, 1}, false, true, true, None},          // under a day
      {2, 2, "TT-NUDGED", "BOBBY", {0.58039, 0.46666, 0.46274, 1}, false, true, true, None},         // nudged before
      {2, 3, "TT-STALE", "BOBBY", {0.58039, 0.46666, 0.46274, 1}, true, true, true, None},
      {3, 0, "PAST-LOST", "BOBBY", {0, 0, 0, 0}, false, false, false, Lost},
      {3, 1, "PAST-WON", "BOBBY", {0, 0, 0, 0}, false, false, false, Won},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.id);
    const auto c = cell(r.section, r.row);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->matchID(), r.id);
    EXPECT_EQ(c->nameLabel->text(), r.name);
    EXPECT_EQ(c->roundedBGView->backgroundColor()->cgColor(), r.plate);
    // The clear plate shows only under a transparent colour.
    EXPECT_EQ(c->clearBackgroundImage->isHidden(), r.plate.alpha != 0);
    EXPECT_EQ(c->showNudgeButton(), r.nudge);
    EXPECT_EQ(c->nudgeButton->isHidden(), !r.nudge);
    EXPECT_EQ(c->lastPlayedLabel->isHidden(), !r.lastPlayed);
    const std::string& last = c->lastPlayedLabel->text();
    EXPECT_EQ(last.rfind("LAST MOVE: ", 0), 0u) << last;
    EXPECT_EQ(last.substr(last.size() - 4), " AGO") << last;
    EXPECT_EQ(last, NSString::uppercaseString(last));
    EXPECT_EQ(c->shouldLightUp(), r.lightsUp);
    EXPECT_EQ(c->youWonImage->isHidden(), r.mark != Won);
    EXPECT_EQ(c->youLostImage->isHidden(), r.mark != Lost);
    // No opponent: no letter on the avatar.
    EXPECT_EQ(c->playerPic->isHidden(), std::string(r.name) == "AUTO-MATCH PLAYER");
    if (!c->playerPic->isHidden()) {
      EXPECT_EQ(c->playerPic->letter(), "B");
    }
    EXPECT_FALSE(c->spinner->isAnimating());
    // The highlight follows the selection only where the section lights up.
    c->setSelected(true);
    EXPECT_EQ(c->highlight->isHidden(), !r.lightsUp);
    c->setSelected(false);
    EXPECT_TRUE(c->highlight->isHidden());
  }
  // Shown among past games, a match leaves the nudged list; the others stay in it.
  EXPECT_EQ(*defaults.arrayForKey(NudgeRequest::kNudgedKey), (Array{Value("TT-NUDGED")}));

  // The offered nudge, pressed: the button fades, the match joins the list, and the next load
  // offers it no more. (The game's server is a port nothing listens on: the failure goes unseen.)
  const std::string hosts = folder_ + "/Hosts.plist";
  std::ofstream(hosts) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                       << "<key>gameServer</key><string>127.0.0.1:9</string></dict></plist>\n";
  setenv("VORLIX_HOSTS_FILE", hosts.c_str(), 1);
  HostList::reload();
  const auto offered = cell(2, 3);
  offered->nudgeButton->sendActionsForControlEvents(UIControlEventTouchUpInside);
  advance(1);
  EXPECT_TRUE(offered->nudgeButton->isHidden());
  EXPECT_EQ(*defaults.arrayForKey(NudgeRequest::kNudgedKey), (Array{Value("TT-NUDGED"), Value("TT-STALE")}));
  advance(30);
  EXPECT_EQ(cell(2, 3)->matchID(), "TT-STALE");
  EXPECT_FALSE(cell(2, 3)->showNudgeButton());
  unsetenv("VORLIX_HOSTS_FILE");
  HostList::reload();

  // A cell reused for another row loses the offer until the screen offers it again.
  const auto stale = cell(2, 3);
  stale->prepareForReuse();
  EXPECT_FALSE(stale->showNudgeButton());
  EXPECT_EQ(stale->matchID(), "");
}

TEST_F(GamesListTest, TheStatusPanelShowsOneLabelForTheNetworkTheSignInAndAnEmptyList) {
  const struct {
    const char* what;
    bool offline, signedOut, withMatch;
    const char* first;      // right after the first load
    const char* after46s;   // 46 s later
    bool buttonAfter46s;
  } cases[] = {
      {"no matches", false, false, false, "no games", "no games", false},  // first: the store keeps matches
      {"offline", true, false, true, "no internet", "no internet", false},
      {"signed out", false, true, true, "logging in", "go login", true},
      {"matches", false, false, true, "", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.withMatch) theirTurn(("M-" + std::string(c.what)).c_str(), now - kDay, now - kDay);
    g_ResManager->setHasInternetAccess(!c.offline);
    if (c.signedOut) GKLocalPlayer::localPlayer()->setAuthenticatedPlayer("", "");
    open();
    EXPECT_EQ(statusShown(), c.first);
    EXPECT_EQ(list->spinner->isAnimating(), c.signedOut);
    EXPECT_TRUE(list->goToGameCenterAppButton->isHidden());
    advance(46, 1);
    EXPECT_EQ(statusShown(), c.after46s);
    EXPECT_FALSE(list->spinner->isAnimating());
    EXPECT_EQ(list->goToGameCenterAppButton->isHidden(), !c.buttonAfter46s);
    if (const char* keep = std::getenv("VORLIX_2P_PNG_DIR"); keep && c.signedOut) {
      EXPECT_TRUE(UIRenderer::renderToPNG(*stack->view(), 1440, 810, std::string(keep) + "/2p-games-list-sign-in.png"));
    }
    // A later reload keeps the sign-in wait run out; the button hides once pressed.
    if (c.signedOut) {
      advance(15, 1);
      EXPECT_EQ(statusShown(), "go login");
      EXPECT_FALSE(list->goToGameCenterAppButton->isHidden());
      list->goToGameCenterAppButton->sendActionsForControlEvents(UIControlEventTouchUpInside);
      EXPECT_TRUE(list->goToGameCenterAppButton->isHidden());
    }
    stack->popViewControllerAnimated(false);
    list.reset();
    GameCenterManager::end();
    settle();
    g_ResManager->setHasInternetAccess(true);
    signInAs(kAlice, "Alice");
  }
}

TEST_F(GamesListTest, EventsReloadTheListAndTheNetworkEmptiesIt) {
  theirTurn("FIRST", now - kDay, now - kDay);
  open();
  ASSERT_EQ(idsIn(GL::kTheirTurn).size(), 1u);
  const struct {
    const char* what;
    std::function<void()> post;
    bool reloads;
  } events[] = {
      {"matches changed", [] { NSNotificationCenter::defaultCenter().postNotificationName_object("GC_MATCHES_CHANGED", Value(g_GCManager)); }, true},
      {"sign-in changed", [] { NSNotificationCenter::defaultCenter().postNotificationName_object("GC_LOCALUSER_AUTH_CHANGED", Value(g_GCManager)); }, true},
      {"from another sender", [] { NSNotificationCenter::defaultCenter().postNotificationName_object("GC_MATCHES_CHANGED", Value(7)); }, false},
      {"turn sent", [] { NSNotificationCenter::defaultCenter().postNotificationName_object_userInfo("turn sent successfully", Value(), Value(Dictionary{{Value("matchID"), Value("FIRST")}})); }, true},
      {"foreground", [] { NSNotificationCenter::defaultCenter().postNotificationName_object("applicationWillEnterForeground", Value()); }, true},
  };
  std::size_t count = 1;
  for (const auto& e : events) {
    SCOPED_TRACE(e.what);
    theirTurn(("NEW-" + std::string(e.what)).c_str(), now - kDay, now - kDay);
    ++count;
    e.post();
    settle();
    EXPECT_EQ(idsIn(GL::kTheirTurn).size(), e.reloads ? count : count - 1);
    // Whatever an event missed, the 30-second reload brings.
    advance(30, 1);
    EXPECT_EQ(idsIn(GL::kTheirTurn).size(), count);
  }

  // Offline, the list is emptied and says so; back online it reloads by itself.
  g_ResManager->setHasInternetAccess(false);
  settle();
  EXPECT_TRUE(list->matchesInSection(GL::kTheirTurn).empty());
  EXPECT_EQ(list->tableView->numberOfRowsInSection(GL::kTheirTurn), 0);
  EXPECT_EQ(statusShown(), "no internet");
  g_ResManager->setHasInternetAccess(true);
  settle();
  EXPECT_EQ(idsIn(GL::kTheirTurn).size(), count);
  EXPECT_EQ(statusShown(), "");
}

TEST_F(GamesListTest, EnteringAMatchStopsTheReloadsAndTheRows) {
  makeEverySection();
  NotificationWatch watch{"playMultiplayer"};
  open();
  auto* table = list->tableView.get();
  // A past game does nothing.
  list->tableView_didSelectRowAtIndexPath(table, {GL::kPastGames, 0});
  settle();
  EXPECT_FALSE(list->enteringGame);
  EXPECT_EQ(watch.count("playMultiplayer"), 0);

  list->tableView_didSelectRowAtIndexPath(table, {GL::kYourTurn, 0});
  EXPECT_TRUE(list->enteringGame);
  const auto chosen = std::dynamic_pointer_cast<VOGamesListCell>(table->cellForRowAtIndexPath({GL::kYourTurn, 0}));
  ASSERT_TRUE(chosen);
  EXPECT_TRUE(chosen->spinner->isAnimating());
  settle();
  ASSERT_EQ(watch.count("playMultiplayer"), 1);
  EXPECT_EQ(watch.played->matchID, "YT-OLD");
  EXPECT_FALSE(list->gameCheckTimer);

  // No reload any more, by timer or event, and no row reacts.
  theirTurn("LATE", now - kDay, now - kDay);
  advance(31, 1);
  NSNotificationCenter::defaultCenter().postNotificationName_object("GC_MATCHES_CHANGED", Value(g_GCManager));
  settle();
  EXPECT_EQ(idsIn(GL::kTheirTurn).size(), 4u);
  list->tableView_didSelectRowAtIndexPath(table, {GL::kYourTurn, 1});
  settle();
  EXPECT_EQ(watch.count("playMultiplayer"), 1);

  // Closing while entering asks the manager to drop the match being entered, and leaves.
  list->closePressed();
  EXPECT_TRUE(g_GCManager->cancelEnterMatch);
  EXPECT_EQ(stack->viewControllers().size(), 1u);
  EXPECT_EQ(list->navigationController(), nullptr);
}

TEST_F(GamesListTest, ButtonsAskForAQuickMatchTweetAndCheckTheNetwork) {
  open();
  std::vector<dialogManager::Request> asked;
  dialogManager::instance()->setRequestRecorder([&](const dialogManager::Request& r) { asked.push_back(r); });
  // Invite: the friend-request composer, gone again once it finishes.
  list->gameCenterInviteButtonPressed();
  const auto composer =
      std::dynamic_pointer_cast<GKFriendRequestComposeViewController>(GKDialogController::sharedDialogController()->presented());
  ASSERT_TRUE(composer);
  composer->cancel();
  EXPECT_FALSE(GKDialogController::sharedDialogController()->presented());

  // Quick match: the confirmation, whose OK starts one (and so enters a match).
  const std::size_t before = peer->matchesOf(kAlice).size();
  list->quickmatchPressed();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].screen, 79u);
  EXPECT_TRUE(asked[0].hasOnClose);
  EXPECT_TRUE(dialogManager::instance()->answer(79, true));
  advance(2);
  EXPECT_EQ(peer->matchesOf(kAlice).size(), before + 1);
  EXPECT_TRUE(list->enteringGame);

  // Offline, a new game only tells the player so.
  g_ResManager->setHasInternetAccess(false);
  list->startNewGamePressed();
  EXPECT_FALSE(frontAlertTitle().empty());

  // The tweet: the alias in capitals, its first 12 characters once it has 13 or more.
  const struct {
    const char* alias;
    const char* name;
  } tweets[] = {
      {"shortname", "SHORTNAME"},
      {"twelvelettrs", "TWELVELETTRS"},
      {"thirteenlettr", "THIRTEENLETT"},
      {"fifteenletterss", "FIFTEENLETTE"},
  };
  for (const auto& t : tweets) {
    SCOPED_TRACE(t.alias);
    const std::string text = GL::findFriendsTweet(t.alias);
    EXPECT_NE(text.find(std::string(t.name) + "."), std::string::npos) << text;
    EXPECT_NE(text.find("/app/vorlix"), std::string::npos) << text;
  }
  // The list only opens at one orientation.
  EXPECT_TRUE(list->shouldAutorotateToInterfaceOrientation(1));
  EXPECT_FALSE(list->shouldAutorotateToInterfaceOrientation(3));
}

TEST_F(GamesListTest, TheListDrawsItsSectionsInTheirColours) {
  makeEverySection();
  open();
  UIView& root = *stack->view();
  UIRenderer renderer(1440, 810);
  renderer.renderAll(root);
  const char* keep = std::getenv("VORLIX_2P_PNG_DIR");
  if (keep) {
    EXPECT_TRUE(renderer.writePNG(std::string(keep) + "/2p-games-list.png"));
  }
  const auto& table = *list->tableView;
  // A point of a row's plate clear of its texts, avatar and buttons, in the window.
  const auto plateAt = [&](int section, int row) {
    const CGRect r = list->tableView->rectForRowAtIndexPath({section, row});
    const CGPoint p = {table.frame().origin.x + 395, table.frame().origin.y + r.origin.y - table.contentOffset().y + 10};
    return renderer.pixelAt(static_cast<int>(p.x), static_cast<int>(p.y));
  };
  const auto near = [](const CGColor& a, const CGColor& b) {
    return std::abs(a.red - b.red) < 0.02 && std::abs(a.green - b.green) < 0.02 && std::abs(a.blue - b.blue) < 0.02;
  };
  EXPECT_TRUE(near(plateAt(0, 0), {0.89, 0.72, 0.04, 1}));
  EXPECT_TRUE(near(plateAt(1, 0), {0.5215, 0.0902, 0.098, 1}));
  EXPECT_TRUE(near(plateAt(2, 0), {0.58039, 0.46666, 0.46274, 1}));
  // A section header: its brass plate, darker title letters on it.
  const CGRect first = list->tableView->rectForRowAtIndexPath({0, 0});
  const CGColor header = renderer.pixelAt(static_cast<int>(table.frame().origin.x + 30),
                                          static_cast<int>(table.frame().origin.y + first.origin.y - 20));
  EXPECT_GT(header.red, 0.55);
  EXPECT_GT(header.red, header.blue + 0.2);

  // Scrolled to its end: the past games stand on the clear plate, not on a colour.
  list->tableView->scrollToRowAtIndexPath_atScrollPosition_animated({GL::kPastGames, 1}, UITableViewScrollPositionBottom, false);
  list->tableView->layoutIfNeeded();
  renderer.renderAll(root);
  if (keep) {
    EXPECT_TRUE(renderer.writePNG(std::string(keep) + "/2p-games-list-past.png"));
  }
  const CGColor pastPlate = plateAt(3, 1);
  EXPECT_FALSE(near(pastPlate, {0.58039, 0.46666, 0.46274, 1}));
  EXPECT_GT(pastPlate.red + pastPlate.green + pastPlate.blue, 2.0);  // the light plate under grey texts
}

}  // namespace
