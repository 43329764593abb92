/*
 * Follows a tweet or a follow from the manager's call, through the confirmation screen and the
 * accounts file, to the form the loopback server records. The fixture points the host list and the
 * accounts path at files of its own, then resets the manager. Most tests turn the main loop after
 * an action, because requests and alerts arrive later. Checks that nothing was sent come after a
 * settle, as an empty log proves little before then.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../dialogs/DialogTestFixture.h"
#include "ACAccountStore.h"
#include "dialogs/checkBoxControl.h"
#include "NSNotificationCenter.h"
#include "SocialFixture.h"
#include "UIAlertView.h"
#include "economy/EconomyHost.h"
#include "economy/EconomySocial.h"
#include "economy/gigawattManager.h"
#include "economy/powerPlantView.h"
#include "UILabel.h"
#include "startup/GameEconomySocial.h"
#include "social/twitManager.h"

using social_test::runUntil;
using social_test::settle;

namespace {
const char* const kOlder = "This feature needs OS X 10.8 or later.";
const char* const kFollowing = "You're now following VORLIX on Twitter.";
// What the player reads when the accounts file at `path` refuses the game: plain words and the
// file's real place.
std::string accessRefused(const std::string& path) {
  // The path is part of the expected text, so a comparison also proves which accounts file was
  // consulted.
  return "VORLIX may not use your Twitter accounts yet. To let it, turn access on in your accounts file, " + path +
         ", then try again.";
}
}  // namespace

// Holds what a Twitter test shares: a plain server, a host list naming it, an accounts file with
// two names and the list of questions put to the player. Tests change the file or the environment
// and then call the manager.
class Twitter : public dialogtest::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    server = std::make_unique<social_test::SocialServer>(false);
    hosts = std::make_unique<social_test::HostsFile>(nullptr, *server);
    server->reply(twitManager::kStatusPath, 200, "{}");
    server->reply(twitManager::kFollowPath, 200, "{}");
    accountsFile = std::string(::testing::TempDir()) + "/twitter-accounts-" + std::to_string(getpid()) + ".plist";
    setenv("VORLIX_ACCOUNTS_FILE", accountsFile.c_str(), 1);
    writeAccounts(true, {"vorlixfan", "second"});
    g_ResManager->tuning = PreferenceSet::builtIn(4);
    gigawattManager::end();
    EconomyHost::install(nullptr);
    // Screen 8 asks whether to post. Its text is kept only when the dialog manager accepted the
    // request, so an empty list means the player was asked nothing.
    manager->setRequestRecorder([this](const dialogManager::Request& r) {
      if (r.screen == 8 && r.accepted) questions.push_back(r.params["msgText"].string());
    });
    // Comes last, so the manager a test obtains is made with the hosts, accounts and tuning
    // already in place.
    twitManager::resetInstanceForTesting();
  }
  void TearDown() override {
    // Called only to clear alerts a test left open, which would otherwise turn up in the next
    // test's list.
    alerts();
    twitManager::resetInstanceForTesting();
    EconomySocial::install(nullptr);
    gigawattManager::end();
    std::remove(accountsFile.c_str());
    unsetenv("VORLIX_ACCOUNTS_FILE");
    unsetenv("VORLIX_SOCIAL_ABSENT");
    hosts.reset();
    server.reset();
    DialogTest::TearDown();
  }
  // Replaces the whole file. Names are written unescaped, so they must hold no XML markup. Their
  // order matters: the posting test expects the first one as the sending account.
  void writeAccounts(bool access, const std::vector<std::string>& names) {
    std::ofstream out(accountsFile);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>access</key>"
        << (access ? "<true/>" : "<false/>") << "<key>twitter</key><array>";
    for (const auto& n : names) out << "<string>" << n << "</string>";
    out << "</array></dict></plist>";
  }
  // Every alert shown so far (title, else message), taken away.
  std::vector<std::string> alerts() {
    std::vector<std::string> shown;
    // Runs from the front alert backwards, so later alerts are listed first. The dismissal is what
    // lets the loop end.
    while (auto alert = UIAlertView::frontmostAlert()) {
      shown.push_back(alert->title().empty() ? alert->message() : alert->title());
      alert->dismissWithClickedButtonIndex(0);
    }
    return shown;
  }
  std::vector<social_test::Recorded> sent() const { return server->requests(); }
  // A form POST of the Twitter interface, as the social service sends it.
  static void expectForm(const social_test::Recorded& r, const std::string& path, const std::string& body) {
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.path, path);
    EXPECT_EQ(r.body, body);
    // A missing header makes at() throw, which fails the test as well.
    EXPECT_EQ(r.headers.at("Content-Type"), "application/x-www-form-urlencoded");
  }

  std::unique_ptr<social_test::SocialServer> server;
  std::unique_ptr<social_test::HostsFile> hosts;
  std::string accountsFile;
  // The msgText of each accepted request for screen 8, oldest first.
  std::vector<std::string> questions;
};

TEST_F(Twitter, WithoutTheSocialServiceOnlyTellsThePlayer) {
  // Read as a switch for a system without the social service. TearDown clears it again for the
  // other tests.
  setenv("VORLIX_SOCIAL_ABSENT", "1", 1);
  auto tm = twitManager::instance();
  tm->tweet("abc");
  tm->follow();
  EXPECT_EQ(alerts(), (std::vector<std::string>{kOlder, kOlder}));
  EXPECT_TRUE(questions.empty());
  // The text is not kept when there is no service to send it, unlike after a refusal by the
  // player.
  EXPECT_FALSE(tm->holdTwit());
  settle();
  EXPECT_TRUE(sent().empty());
}

TEST_F(Twitter, PostsOnlyWhatThePlayerConfirms) {
  auto tm = twitManager::instance();
  tm->tweet("abc");
  ASSERT_EQ(questions, std::vector<std::string>{"Do you wish to post the following Tweet?\n\nabc"});
  ASSERT_TRUE(manager->answer(8, false));
  settle();
  EXPECT_TRUE(sent().empty());
  EXPECT_TRUE(alerts().empty());
  // Saying no sends nothing but leaves the text held; the next tweet() replaces it.
  EXPECT_EQ(tm->holdTwit(), "abc");

  // The service's answer changes nothing the player sees.
  for (const int code : {200, 500}) {
    server->reply(twitManager::kStatusPath, code, "{}");
    // Read anew on each pass, since the pass before has already raised it by one.
    const int before = g_ResManager->counters.numWordsSharedCum;
    tm->tweet("weld & zinc");
    // Screen 8 was answered a moment ago and is asked for again. Its animations are brought to
    // their end here instead of being waited for in real time.
    UIViewAnimator::shared().finishAll();
    ASSERT_TRUE(manager->answer(8, true)) << code;
    ASSERT_TRUE(runUntil([&] { return UIAlertView::frontmostAlert() != nullptr; })) << code;
    EXPECT_EQ(alerts(), std::vector<std::string>{"Tweet sent."});
    EXPECT_EQ(g_ResManager->counters.numWordsSharedCum, before + 1);
    EXPECT_FALSE(tm->holdTwit());
  }
  settle();
  const auto posts = sent();
  // One post for each code, 200 and 500; the declined "abc" is not among them.
  ASSERT_EQ(posts.size(), 2u);
  // The text is escaped as a form value: spaces become %20 and & becomes %26. A bare & would end
  // the status field after "weld ".
  expectForm(posts[0], "/1/statuses/update.json", "status=weld%20%26%20zinc");
  EXPECT_EQ(posts[0].headers.at("X-Vorlix-Account"), "vorlixfan");

  // A confirmation after the held text went out sends nothing.
  tm->sendTweetOS8();
  settle();
  EXPECT_EQ(sent().size(), 2u);
  EXPECT_TRUE(alerts().empty());
}

TEST_F(Twitter, TheTickedBoxPostsAtOnce) {
  auto box = manager->getCheckbox("checkbox_confirmtweet");
  const auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  box->prepareButton(button);
  box->toggleButton(button.get());
  ASSERT_TRUE(box->checkboxSelected());
  box->showAlert();  // the screen was seen once, when the player ticked its box
  twitManager::instance()->tweet("quick");
  // Waits for the request itself, as no screen has to be answered on this path.
  ASSERT_TRUE(runUntil([&] { return sent().size() == 1; }));
  EXPECT_EQ(sent()[0].body, "status=quick");
  EXPECT_TRUE(questions.empty());
}

TEST_F(Twitter, RefusedAccessAndMissingAccounts) {
  struct Case {
    bool access;
    std::vector<std::string> accounts;
    std::vector<std::string> alerts;
  };
  const std::string refused = accessRefused(accountsFile);
  // The first case names an account yet is refused, so the access flag decides. It expects two
  // alerts, one from the tweet and one from the follow. With access but no account both calls stay
  // silent.
  const std::vector<Case> cases = {
      {false, {"vorlixfan"}, {refused, refused}},
      {true, {}, {}},
  };
  for (const Case& c : cases) {
    writeAccounts(c.access, c.accounts);
    // The manager is not reset between cases, so the rewritten file has to take effect without a
    // new instance.
    auto tm = twitManager::instance();
    tm->sendTweetOS8("abc");
    tm->follow();
    settle();
    EXPECT_EQ(alerts(), c.alerts);
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(g_ResManager->counters.numWordsSharedCum, 0);
    EXPECT_FALSE(gigawattManager::instance()->hasTwitterBonus());
  }
  // No file at all: access refused.
  std::remove(accountsFile.c_str());
  twitManager::instance()->sendTweetOS8("abc");
  settle();
  EXPECT_EQ(alerts(), std::vector<std::string>{refused});

  // The desktop's own place: the player's configuration folder, wherever XDG_CONFIG_HOME puts it.
  const char* before = std::getenv("XDG_CONFIG_HOME");
  // Copied before setenv is called, because changing the variable may invalidate the pointer
  // getenv returned.
  const std::string kept = before ? before : "";
  const std::string config = std::string(::testing::TempDir()) + "/twitter-config-" + std::to_string(getpid());
  // The test's own path comes first, so it must go before the configuration folder is used. That
  // folder is never created, hence the refusal, now naming a path beneath it.
  unsetenv("VORLIX_ACCOUNTS_FILE");
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  twitManager::instance()->sendTweetOS8("abc");
  settle();
  EXPECT_EQ(alerts(), std::vector<std::string>{accessRefused(config + "/vorlix/Accounts.plist")});
  // TearDown does not restore this variable, so it is put back here, or removed if it was unset
  // before.
  if (before) setenv("XDG_CONFIG_HOME", kept.c_str(), 1);
  else unsetenv("XDG_CONFIG_HOME");
}

TEST_F(Twitter, FollowingTwiceSendsTwiceAndPaysOnce) {
  auto tm = twitManager::instance();
  auto gw = gigawattManager::instance();
  tm->follow();
  // The bonus arrives with the answer, not with the call, so the balance is read only after this
  // wait.
  ASSERT_TRUE(runUntil([&] { return gw->hasTwitterBonus(); }));
  const auto paid = gw->numWatts();
  tm->follow();
  ASSERT_TRUE(runUntil([&] { return sent().size() == 2; }));
  // The second request is logged before its answer is handled; this leaves time for the alert and
  // for a wrong second payment.
  settle();
  EXPECT_EQ(gw->numWatts(), paid);
  EXPECT_EQ(alerts(), (std::vector<std::string>{kFollowing, kFollowing}));
  EXPECT_GT(paid, 0);
  for (const auto& r : sent()) expectForm(r, "/1/friendships/create.json", "screen_name=VorlixGame");
}

// The power plant's follow button through the game's Twitter manager: one request, the alert and
// the bonus, shown at once in the balance; once the bonus is paid the button sends nothing.
TEST_F(Twitter, ThePowerPlantsFollowButtonSendsUntilTheBonusIsPaid) {
  // Joins the economy's buttons to the Twitter manager. TearDown takes it out again.
  EconomySocial::install(std::make_shared<GameEconomySocial>());
  g_ResManager->setHasInternetAccess(true);
  auto gw = gigawattManager::instance();
  const int before = gw->numWatts();
  gw->showPowerPlant();
  const auto plant = gw->ppView();
  plant->doFollowTwitter();
  ASSERT_TRUE(runUntil([&] { return gw->hasTwitterBonus(); }));
  const int paid = before + g_ResManager->tuning.gigawattPayFollowTwitter;
  EXPECT_EQ(gw->numWatts(), paid);
  EXPECT_EQ(plant->numWatts->text(), std::to_string(paid));
  // follow() on the manager would send again, as the test before shows; the stop after payment
  // applies to the button.
  plant->doFollowTwitter();
  settle();
  const auto requests = sent();
  ASSERT_EQ(requests.size(), 1u);
  expectForm(requests[0], "/1/friendships/create.json", "screen_name=VorlixGame");
  EXPECT_EQ(alerts(), std::vector<std::string>{kFollowing});
  EXPECT_EQ(gw->numWatts(), paid);
}

TEST_F(Twitter, AChangedAccountFileIsAnnounced) {
  int posts = 0;
  // The block refers to a local counter, so the observer has to be removed before the test
  // returns.
  NSNotificationCenter::defaultCenter().addObserver(this, [&](const NSNotification&) { ++posts; },
                                                    ACAccountStoreDidChangeNotification);
  twitManager::instance();
  // Checked once before the file is rewritten, so the accounts written by SetUp are already known.
  // Of the three checks only the one after the rewrite announces anything; the last finds the same
  // content.
  ACAccountStore::checkForChanges();
  writeAccounts(true, {"another"});
  ACAccountStore::checkForChanges();
  ACAccountStore::checkForChanges();
  EXPECT_EQ(posts, 1);
  EXPECT_TRUE(twitManager::instance()->twitterOS8enabled());
  NSNotificationCenter::defaultCenter().removeObserver(this);
}
