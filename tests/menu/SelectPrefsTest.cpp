// The preference-set screen: choosing the set, the stored-sets switch, the way back, and the
// developer actions that only pass a request on.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "../ReviewPicture.h"
#include "../SubmissionTrail.h"
#include "../shell/ShellTestFixture.h"
#include "BackgroundWriter.h"
#include "DesktopOpener.h"
#include "DeveloperScreenTest.h"
#include "MFMailComposeViewController.h"
#include "economy/gigawattManager.h"
#include "model/LCObject.h"
#include "model/LCQuery.h"
#include "social/fbManager.h"
#include "HostList.h"
#include "NSUserDefaults.h"
#include "UIApplication.h"
#include "UIRenderer.h"
#include "gamecenter/GameKitHelper.h"
#include "gamecenter/GameCenterManager.h"
#include "gamecenter/gsGameCenterTest.h"
#include "menu/MenuScreens.h"
#include "menu/gsSelectPrefs.h"
#include "model/ResourceManager.h"

namespace {
// A screen manager that records what the screen asks and selects sets as the game's does.
class PrefsRecordingManager : public GameStateManager {
 public:
  // Screen changes and option requests share one list, so a test can check their order across both
  // kinds. Neither is carried out, and the screen stays where it is.
  std::vector<std::string> asked;
  std::vector<int> sets;
  void doStateChange(const ScreenClass& c) override { asked.push_back(c.name); }
  void displayOptions(bool show) override { asked.push_back(show ? "displayOptions YES" : "displayOptions NO"); }
  // The set is also stored, not just noted: without that preferencesSelected would keep its old
  // value while the screen goes on working with it.
  void setPreferences(int set) override {
    sets.push_back(set);
    ResourceManager::instance()->preferencesSelected = set;
  }
};

// Puts the screen straight into the window with a recording manager, so its requests can be read
// without any other screen opening. Tests set preferencesSelected before open(), because the
// screen decides at opening whether it must select a set.
class SelectPrefs : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    registerMenuScreens();
    ScreenClass::registerClass(gsGameCenterTest::screenClass());  // as start-up does
    ResourceManager::initialize();
  }
  // A test that stopped before open() leaves screen null. The view is taken out of the window
  // while ResourceManager still exists.
  void TearDown() override {
    if (screen) screen->removeFromSuperview();
    ResourceManager::end();
    ShellTest::TearDown();
  }
  void open() {
    screen = GameState::create<gsSelectPrefs>(CGRectMake(0, 0, 768, 1024), manager.get());
    window_->addSubview(screen);
  }
  // Declared before screen on purpose: members are destroyed in reverse order, so the screen,
  // which got only a plain pointer from manager.get(), goes before its manager.
  std::shared_ptr<PrefsRecordingManager> manager = std::make_shared<PrefsRecordingManager>();
  SubmissionTrail trail;
  Ref<gsSelectPrefs> screen;
};

// 0 stands for no choice yet. The screen then asks the manager for set 5, once, and its label
// shows the result. The switch takes over the stored flag, and publishing stays hidden because
// nobody is logged in.
TEST_F(SelectPrefs, OpenedWithNoSetSelectsFive) {
  ResourceManager::instance()->preferencesSelected = 0;
  ResourceManager::instance()->usePrefsFromDisk = true;
  open();
  EXPECT_EQ(manager->sets, std::vector<int>{5});
  EXPECT_EQ(screen->prefLabel->text(), "5");
  EXPECT_TRUE(screen->useDiskPrefs->isOn());
  EXPECT_TRUE(screen->publishButton->isHidden());
}

TEST_F(SelectPrefs, OpenedWithASetKeepsIt) {
  ResourceManager::instance()->preferencesSelected = 2;
  open();
  // An empty list shows that opening with a set already chosen does not load it a second time.
  EXPECT_TRUE(manager->sets.empty());
  EXPECT_EQ(screen->prefLabel->text(), "2");
}

TEST_F(SelectPrefs, SetButtonsSelectAndShowTheirSet) {
  ResourceManager::instance()->preferencesSelected = 5;
  open();
  for (int set = 1; set <= 5; ++set) {
    // Relies on the five set buttons coming first in actionButtons(), in order: set 3 is at index
    // 2. Reordering the layout's buttons breaks this.
    screen->actionButtons()[set - 1]->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_EQ(screen->prefLabel->text(), std::to_string(set));
  }
  EXPECT_EQ(manager->sets, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(SelectPrefs, TheSwitchReloadsTheSetAtOnce) {
  ResourceManager::instance()->preferencesSelected = 3;
  open();
  screen->useDiskPrefs->setOn(true);
  // As in UIKit, setting the switch in code does not send its event, so the test sends what a
  // finger would have caused.
  screen->useDiskPrefs->sendActionsForControlEvents(UIControlEventValueChanged);
  EXPECT_TRUE(ResourceManager::instance()->usePrefsFromDisk);
  // The reload is a request for the set already in use: 3 goes in and 3 is asked for again, once.
  EXPECT_EQ(manager->sets, std::vector<int>{3});
}

TEST_F(SelectPrefs, BackToMenuStoresTheSwitchEvenUnchanged) {
  ResourceManager::instance()->preferencesSelected = 5;
  open();
  // Changed behind the screen's back: the way out writes the switch over it.
  ResourceManager::instance()->usePrefsFromDisk = true;
  // The switch was off when the screen opened and nobody touched it, so leaving writes false over
  // the true set above.
  screen->doBackToMenu();
  EXPECT_FALSE(ResourceManager::instance()->usePrefsFromDisk);
  EXPECT_EQ(manager->asked, std::vector<std::string>{"mainMenuViewController"});
}

TEST_F(SelectPrefs, ActionsThatPassARequestOn) {
  ResourceManager::instance()->preferencesSelected = 5;
  open();
  screen->doOptions();
  screen->doGameCenterTest();
  // One screen can make both requests in a row because the recording manager does not replace it.
  EXPECT_EQ(manager->asked, (std::vector<std::string>{"displayOptions YES", "gsGameCenterTest"}));
}

TEST_F(SelectPrefs, ResetCheckboxesAlsoForgetsTheTutorialSwitch) {
  auto defaults = NSUserDefaults::standardUserDefaults();
  // A false is stored first so that the check can tell removal from resetting: a stored false is
  // still an object, while a forgotten key gives null.
  defaults->setBool_forKey(false, "checkbox_tutorialOn");
  ResourceManager::instance()->preferencesSelected = 5;
  open();
  screen->doResetCheckboxes();
  EXPECT_TRUE(defaults->objectForKey("checkbox_tutorialOn").isNull());
}

// Calls the login callbacks directly, so no session and no server are involved. Both the publish
// button and the state of the login button must follow each call.
TEST_F(SelectPrefs, LoginShowsThePublishButtonLogoutHidesIt) {
  ResourceManager::instance()->preferencesSelected = 5;
  open();
  screen->fbDidLogin();
  EXPECT_FALSE(screen->publishButton->isHidden());
  EXPECT_TRUE(screen->_fbButton->isLoggedIn());
  screen->fbDidLogout();
  EXPECT_TRUE(screen->publishButton->isHidden());
  EXPECT_FALSE(screen->_fbButton->isLoggedIn());
}
}  // namespace

namespace {
TEST_F(SelectPrefs, MailCountsOnlySentAndReportsAtTwo) {
  struct Case {
    MFMailComposeResult result;
    int before, after;
  };
  // Every result with the counter at 0, 1 and 2 before: only the sent mail that makes it 2
  // reports the achievement.
  std::vector<Case> cases;
  // Three counters times four results make twelve cases. Sent with 1 before gives 2 and reports;
  // sent with 2 before gives 3 and reports nothing; cancelled with 2 before stays at 2 and must
  // not report again.
  for (int before = 0; before <= 2; ++before)
    for (MFMailComposeResult result : {MFMailComposeResultCancelled, MFMailComposeResultSaved, MFMailComposeResultSent,
                                       MFMailComposeResultFailed})
      cases.push_back({result, before, result == MFMailComposeResultSent ? before + 1 : before});
  ResourceManager::instance()->preferencesSelected = 5;
  GameCenterManager::initialize();
  open();
  for (const Case& c : cases) {
    ResourceManager::instance()->counters.numFriendsInvitedCum = c.before;
    // The trail and the achievements kept by the helper are both cleared, so each case is judged
    // without what an earlier one reported.
    trail.achievements.clear();
    GameKitHelper::sharedGameKitHelper()->resetAchievements();
    // The handler is called directly with neither a composer nor an error, so it has to work from
    // the result alone.
    screen->mailComposeController_didFinishWithResult_error(nullptr, c.result, nullptr);
    EXPECT_EQ(ResourceManager::instance()->counters.numFriendsInvitedCum, c.after) << c.result << " " << c.before;
    EXPECT_EQ(trail.achievements,
              c.after == 2 && c.before == 1 ? std::vector<std::string>{"grp.WordVorlixWithFriends"} : std::vector<std::string>{})
        << c.result << " " << c.before;
  }
  GameCenterManager::end();
}

TEST_F(SelectPrefs, RatingOpensTheStoreReviewPage) {
  ResourceManager::instance()->preferencesSelected = 5;
  open();
  // The application object is shared by the tests of this process and may already hold addresses,
  // so the count is compared with this one and not with zero.
  const auto before = UIApplication::sharedApplication()->openedURLs().size();
  screen->doRateApp();
  const std::string url = gsSelectPrefs::ratingURL();
  // Searching backwards from position 0 can match only at the very start, which makes this a test
  // for the prefix.
  EXPECT_EQ(url.rfind("itms-apps://", 0), 0u);
  EXPECT_NE(url.find("/WebObjects/MZStore.woa/wa/viewContentsUserReviews?type=Purple+Software&id="), std::string::npos);
  EXPECT_NE(url.find(HostList::shared().value("storeIdentifier")), std::string::npos);
  // Nothing on this desktop opens that scheme.
  EXPECT_EQ(UIApplication::sharedApplication()->openedURLs().size(), before);
}
}  // namespace

namespace {
// Renders the screen for review by eye.
TEST_F(SelectPrefs, RendersReadably) {
  ResourceManager::instance()->preferencesSelected = 3;
  open();
  // Logging in brings out the publish button, so its title is on the picture too.
  screen->fbDidLogin();
  const LabelsOnPicture labels = renderForReview(*window_, "select-prefs.png");
  // Without a minimum, a picture on which no label was looked at would pass the next check with an
  // empty list.
  EXPECT_GE(labels.checked, 10) << "the buttons' titles";
  EXPECT_EQ(labels.unreadable, std::vector<std::string>{});
}
}  // namespace

namespace {
// The screen as the game shows it: opened by the screen manager, which holds it in its
// placeholder controller.
class SelectPrefsInGame : public DeveloperScreenTest<> {
 protected:
  // The hook is in place before the screen opens, so no address reaches the desktop. The Game
  // Center test screen is registered because one test goes there through the screen manager.
  void SetUp() override {
    DeveloperScreenTest::SetUp();
    ScreenClass::registerClass(gsGameCenterTest::screenClass());
    GameCenterManager::initialize();
    fbManager::resetInstanceForTesting();
    settings().preferencesSelected = 5;
    // Returning true reports the address as opened; the tests then read it from handed. The hook
    // captures this fixture, so TearDown has to take it out again.
    DesktopOpener::setHook([this](const std::string& address) {
      handed.push_back(address);
      return true;
    });
    delegate->setViewController(UIViewController::create());
    delegate->doStateChange(gsSelectPrefs::screenClass());
  }
  // The variable is unset here although one test alone sets it, so that a test ending early can't
  // leave mail switched off for the next one.
  void TearDown() override {
    unsetenv("VORLIX_MAIL_ABSENT");
    DesktopOpener::setHook(nullptr);
    fbManager::resetInstanceForTesting();
    gigawattManager::end();
    GameCenterManager::end();
    DeveloperScreenTest::TearDown();
  }
  Ref<UIView> shown() const { return delegate->viewController()->view(); }
  // Gives null when another kind of screen is showing. The result is looked up anew each time, so
  // after a screen change it is the new screen.
  Ref<gsSelectPrefs> screen() const { return std::dynamic_pointer_cast<gsSelectPrefs>(shown()); }
  // The record on disk once the saves handed over are written (Gigawatts are saved behind the
  // game); null when there is none.
  static Ref<LCObject> record() {
    // Saves still waiting in the background would be missing from the query, so they are written
    // out first.
    BackgroundWriter::drain();
    Ref<LCObject> found;
    // The block fills a local variable that is returned right after the call, so this works only
    // because the query runs its block before it returns.
    LCQuery::queryWithClassName("vorlixGameData")->findObjectsInBackgroundWithBlock([&](const Array& objects, const Value&) {
      if (!objects.empty()) found = objects.front().objectAs<LCObject>();
    });
    return found;
  }

  std::vector<std::string> handed;
  SubmissionTrail trail;
};

TEST_F(SelectPrefsInGame, TheMailAppearsOverTheHoldingScreenAndCountsWhenSent) {
  // One invitation short of the achievement: the mail sent below takes the counter from 1 to 2.
  settings().counters.numFriendsInvitedCum = 1;
  screen()->doTellFriends();
  const auto composer = std::dynamic_pointer_cast<MFMailComposeViewController>(delegate->viewController()->modalViewController());
  ASSERT_TRUE(composer);
  // Gives the composer time to hand over its mail, report back and be dismissed. The checks after
  // it depend on all three.
  advance(1);
  ASSERT_EQ(handed.size(), 1u);
  EXPECT_EQ(handed[0].rfind("mailto:?subject=", 0), 0u) << handed[0];
  EXPECT_EQ(settings().counters.numFriendsInvitedCum, 2);
  EXPECT_EQ(trail.achievements, std::vector<std::string>{"grp.WordVorlixWithFriends"});
  EXPECT_EQ(delegate->viewController()->modalViewController(), nullptr) << "dismissed";
}

TEST_F(SelectPrefsInGame, AComposerThatCannotBeMadeDoesNothing) {
  setenv("VORLIX_MAIL_ABSENT", "1", 1);
  // Again at 1, so a mail wrongly counted as sent would show both in the counter and as a reported
  // achievement.
  settings().counters.numFriendsInvitedCum = 1;
  screen()->doTellFriends();
  advance(1);
  EXPECT_EQ(delegate->viewController()->modalViewController(), nullptr);
  EXPECT_TRUE(handed.empty());
  EXPECT_EQ(settings().counters.numFriendsInvitedCum, 1);
  EXPECT_TRUE(trail.achievements.empty());
}

TEST_F(SelectPrefsInGame, OpenedWhileLoggedInShowsThePublishButtonAtOnce) {
  const auto defaults = NSUserDefaults::standardUserDefaults();
  defaults->setObject_forKey(Value("T"), fbManager::kTokenKey);
  // The session's end lies an hour ahead, 3600 seconds, so the stored login still counts as valid.
  defaults->setObject_forKey(NSDate::dateWithTimeIntervalSinceNow(3600), fbManager::kDateKey);
  defaults->setObject_forKey(Value("1234"), fbManager::kUserIdKey);
  // The fixture already made a manager and a screen without a login. The manager is dropped so
  // that a new one reads the stored session, and the screen is then opened again to take its state
  // from it.
  fbManager::resetInstanceForTesting();
  delegate->doStateChange(gsSelectPrefs::screenClass());
  EXPECT_FALSE(screen()->publishButton->isHidden());
  EXPECT_TRUE(screen()->_fbButton->isLoggedIn());
}

TEST_F(SelectPrefsInGame, DeletingTheCloudRecordUntilTheNextSave) {
  gigawattManager::instance()->setNumWatts(300);
  ASSERT_TRUE(record());
  // Despite its name, this action deletes the cloud record, as the query after it shows.
  screen()->doHighScores();
  advance(1);
  EXPECT_EQ(record(), nullptr);
  gigawattManager::instance()->setNumWatts(350);
  ASSERT_TRUE(record()) << "the next save makes it again";
  // 350 and not 300 shows that the record holds the new save and that the deleted one did not come
  // back.
  EXPECT_EQ(record()->objectForKey("gigawatts").intValue(), 350);
}

TEST_F(SelectPrefsInGame, ToTheGameCenterTestScreenAndBackAndALoginAfterwards) {
  // Held weakly so that the test does not keep the screen alive itself; with a strong reference
  // the check for expiry below could not succeed. The lock() in the next line holds the screen
  // just for the length of that call.
  std::weak_ptr<gsSelectPrefs> first = screen();
  first.lock()->doGameCenterTest();
  const auto test = std::dynamic_pointer_cast<gsGameCenterTest>(shown());
  ASSERT_TRUE(test);
  EXPECT_TRUE(first.expired()) << "the replaced screen is gone";
  // The manager still names the gone screen as its delegate, weakly: a login or logout now
  // reaches nothing.
  EXPECT_EQ(fbManager::instance()->delegate(), nullptr);
  // Must pass without effect: the manager has to cope with having no delegate.
  fbManager::instance()->fbDidLogout();
  test->doContinue();
  // The way back makes a new preference screen, since the first is gone. The login that follows is
  // called on this new one.
  ASSERT_TRUE(screen());
  screen()->fbDidLogin();
  EXPECT_FALSE(screen()->publishButton->isHidden());
}
}  // namespace
