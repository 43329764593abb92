// The preference screen's feed post and Twitter follow, against the loopback stand-ins of the
// social network and of Twitter.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "../social/FacebookGameFixture.h"
#include "economy/EconomyHost.h"
#include "economy/gigawattManager.h"
#include "menu/gsSelectPrefs.h"
#include "social/twitManager.h"

using social_test::runUntil;

namespace {

// Adds to the Facebook fixture a device account file that grants access and holds one Twitter
// name, and a fresh twitManager. The tests script the servers and, where needed, log in before
// they call open(), because the screen takes its first state when it is made.
class SelectPrefsOverTheNetwork : public social_test::FacebookGameFixture {
 protected:
  void SetUp() override {
    FacebookGameFixture::SetUp();
    accountsFile = std::string(::testing::TempDir()) + "/prefs-accounts-" + std::to_string(getpid()) + ".plist";
    std::ofstream(accountsFile) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                                << "<key>access</key><true/><key>twitter</key><array><string>vorlixfan</string>"
                                << "</array></dict></plist>";
    setenv("VORLIX_ACCOUNTS_FILE", accountsFile.c_str(), 1);
    g_ResManager->tuning = PreferenceSet::builtIn(4);
    // A set is chosen beforehand; with 0 the screen would ask its manager to select one while
    // opening.
    g_ResManager->preferencesSelected = 5;
    gigawattManager::end();
    EconomyHost::install(nullptr);
    // Comes after VORLIX_ACCOUNTS_FILE is set, so an instance made from here on finds this test's
    // accounts and no state from an earlier test.
    twitManager::resetInstanceForTesting();
  }
  // The screen may be null when a test stopped before open(). It leaves the window before the base
  // fixture is torn down.
  void TearDown() override {
    if (screen) screen->removeFromSuperview();
    screen.reset();
    twitManager::resetInstanceForTesting();
    gigawattManager::end();
    unsetenv("VORLIX_ACCOUNTS_FILE");
    std::remove(accountsFile.c_str());
    FacebookGameFixture::TearDown();
  }
  void open() {
    screen = GameState::create<gsSelectPrefs>(CGRectMake(0, 0, 768, 1024), &manager);
    window->addSubview(screen);
  }
  // The layout's button with that title.
  Ref<UIButton> button(const std::string& title) const {
    // Titles are compared exactly and the first match wins. The caller has to check for null,
    // which is what a changed title gives.
    for (const auto& b : screen->actionButtons())
      if (b->currentTitle() == title) return b;
    return nullptr;
  }

  std::string accountsFile;
  GameStateManager manager;
  Ref<gsSelectPrefs> screen;
};

TEST_F(SelectPrefsOverTheNetwork, PublishPostsTheFeedOfTheLoggedInPlayer) {
  scriptLogin();
  secure->reply("/dialog/feed", 200, "<html><head><title>Post to Your Wall</title></head><body></body></html>");
  auto facebook = fbManager::instance();
  facebook->login();
  // The player's id arriving marks the end of the login. Opening the screen earlier could find the
  // publish button still hidden.
  ASSERT_TRUE(runUntil([&] { return facebook->fbid().has_value(); }));
  open();
  ASSERT_FALSE(screen->publishButton->isHidden());
  screen->publishButton->sendActionsForControlEvents(UIControlEventTouchUpInside);
  // Counts requests to this path alone, since the login has left its own requests behind.
  ASSERT_TRUE(runUntil([&] { return requestsTo("/dialog/feed").size() == 1; }));
  EXPECT_EQ(requestsTo("/dialog/feed")[0].query.count("access_token=T"), 1u);
}

TEST_F(SelectPrefsOverTheNetwork, FollowAsksTwitterToFollowTheGame) {
  plain->reply(twitManager::kFollowPath, 200, "{}");
  open();
  const auto follow = button("Follow on Twitter");
  ASSERT_TRUE(follow);
  follow->sendActionsForControlEvents(UIControlEventTouchUpInside);
  ASSERT_TRUE(runUntil([&] { return !plain->requests().empty(); }));
  const auto sent = plain->requests();
  // Guards sent[0], and shows that one press sends one request.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].path, twitManager::kFollowPath);
  EXPECT_EQ(sent[0].body, "screen_name=VorlixGame");
}

}  // namespace
