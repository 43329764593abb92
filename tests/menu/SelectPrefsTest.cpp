// The preference-set screen: choosing the set, the stored-sets switch, the way back, and the
// developer actions that only pass a request on.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "../shell/ShellTestFixture.h"
#include "HostList.h"
#include "NSUserDefaults.h"
#include "UIApplication.h"
#include "UIRenderer.h"
#include "gamecenter/gsGameCenterTest.h"
#include "menu/MenuScreens.h"
#include "menu/gsSelectPrefs.h"
#include "model/ResourceManager.h"

namespace {
// A screen manager that records what the screen asks and selects sets as the game's does.
class RecordingManager : public GameStateManager {
 public:
  std::vector<std::string> asked;
  std::vector<int> sets;
  void doStateChange(const ScreenClass& c) override { asked.push_back(c.name); }
  void displayOptions(bool show) override { asked.push_back(show ? "displayOptions YES" : "displayOptions NO"); }
  void setPreferences(int set) override {
    sets.push_back(set);
    ResourceManager::instance()->preferencesSelected = set;
  }
};

class SelectPrefs : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    registerMenuScreens();
    ScreenClass::registerClass(gsGameCenterTest::screenClass());  // as start-up does
    ResourceManager::initialize();
  }
  void TearDown() override {
    if (screen) screen->removeFromSuperview();
    ResourceManager::end();
    ShellTest::TearDown();
  }
  void open() {
    screen = GameState::create<gsSelectPrefs>(CGRectMake(0, 0, 768, 1024), manager.get());
    window_->addSubview(screen);
  }
  std::shared_ptr<RecordingManager> manager = std::make_shared<RecordingManager>();
  Ref<gsSelectPrefs> screen;
};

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
  EXPECT_TRUE(manager->sets.empty());
  EXPECT_EQ(screen->prefLabel->text(), "2");
}

TEST_F(SelectPrefs, SetButtonsSelectAndShowTheirSet) {
  ResourceManager::instance()->preferencesSelected = 5;
  open();
  for (int set = 1; set <= 5; ++set) {
    screen->actionButtons()[set - 1]->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_EQ(screen->prefLabel->text(), std::to_string(set));
  }
  EXPECT_EQ(manager->sets, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(SelectPrefs, TheSwitchReloadsTheSetAtOnce) {
  ResourceManager::instance()->preferencesSelected = 3;
  open();
  screen->useDiskPrefs->setOn(true);
  screen->useDiskPrefs->sendActionsForControlEvents(UIControlEventValueChanged);
  EXPECT_TRUE(ResourceManager::instance()->usePrefsFromDisk);
  EXPECT_EQ(manager->sets, std::vector<int>{3});
}

TEST_F(SelectPrefs, BackToMenuStoresTheSwitchEvenUnchanged) {
  ResourceManager::instance()->preferencesSelected = 5;
  open();
  // Changed behind the screen's back: the way out writes the switch over it.
  ResourceManager::instance()->usePrefsFromDisk = true;
  screen->doBackToMenu();
  EXPECT_FALSE(ResourceManager::instance()->usePrefsFromDisk);
  EXPECT_EQ(manager->asked, std::vector<std::string>{"mainMenuViewController"});
}

TEST_F(SelectPrefs, ActionsThatPassARequestOn) {
  ResourceManager::instance()->preferencesSelected = 5;
  open();
  screen->doOptions();
  screen->doGameCenterTest();
  EXPECT_EQ(manager->asked, (std::vector<std::string>{"displayOptions YES", "gsGameCenterTest"}));
}

TEST_F(SelectPrefs, ResetCheckboxesAlsoForgetsTheTutorialSwitch) {
  auto defaults = NSUserDefaults::standardUserDefaults();
  defaults->setBool_forKey(false, "checkbox_tutorialOn");
  ResourceManager::instance()->preferencesSelected = 5;
  open();
  screen->doResetCheckboxes();
  EXPECT_TRUE(defaults->objectForKey("checkbox_tutorialOn").isNull());
}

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
  const Case cases[] = {{MFMailComposeResultCancelled, 1, 1}, {MFMailComposeResultSaved, 1, 1},
                        {MFMailComposeResultFailed, 1, 1},    {MFMailComposeResultSent, 0, 1},
                        {MFMailComposeResultSent, 1, 2},      {MFMailComposeResultSent, 2, 3}};
  ResourceManager::instance()->preferencesSelected = 5;
  open();
  for (const Case& c : cases) {
    ResourceManager::instance()->counters.numFriendsInvitedCum = c.before;
    screen->mailComposeController_didFinishWithResult_error(nullptr, c.result, nullptr);
    EXPECT_EQ(ResourceManager::instance()->counters.numFriendsInvitedCum, c.after) << c.result << " " << c.before;
  }
}

TEST_F(SelectPrefs, RatingOpensTheStoreReviewPage) {
  ResourceManager::instance()->preferencesSelected = 5;
  open();
  const auto before = UIApplication::sharedApplication()->openedURLs().size();
  screen->doRateApp();
  const std::string url = gsSelectPrefs::ratingURL();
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
  screen->fbDidLogin();
  const auto dir = std::filesystem::path(VORLIX_BUNDLE_DIR).parent_path() / "review";
  std::filesystem::create_directories(dir);
  const auto path = (dir / "select-prefs.png").string();
  UIRenderer::renderToPNG(*window_, 1440, 810, path);
  EXPECT_TRUE(std::filesystem::exists(path));
}
}  // namespace
