// Reachability's flag decoding and its notifier, and the rate prompt's rules.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "NSNotificationCenter.h"
#include "NSRunLoop.h"
#include "SCNetworkReachability.h"
#include "ShellTestFixture.h"
#include "UIApplication.h"
#include "model/ResourceManager.h"
#include "common/Reachability.h"
#include "common/nagManager.h"

// Covers two separate services. Flag decoding is checked on plain numbers, while the watcher runs
// against a real worker thread, so its test waits for counted probe rounds and then runs the main
// loop to receive the posts. The rate prompt is driven through its two moment flags, the word
// count and the stored hasRatedApp, and answered by pressing the alert's buttons. Offline mode and
// the poll interval are global, so the tests that change them set them back.
class Services : public ShellTest {};

TEST(ReachabilityFlags, DecodeToStatus) {
  struct Case {
    SCNetworkReachabilityFlags flags;
    int network;
    int localWiFi;
  };
  // In these rows nothing is reachable without 2. Adding 4 takes the connection away, 8 brings it
  // back as WiFi and 16 takes it away again; 32 beside 2 gives WWAN even with 4. The local answer
  // needs both 2 and 0x20000.
  const Case cases[] = {
      {0, NotReachable, NotReachable},
      {2, ReachableViaWiFi, NotReachable},
      {2 | 4, NotReachable, NotReachable},
      {2 | 4 | 8, ReachableViaWiFi, NotReachable},
      {2 | 4 | 8 | 16, NotReachable, NotReachable},
      {2 | 32, ReachableViaWWAN, NotReachable},
      {2 | 4 | 32, ReachableViaWWAN, NotReachable},
      {4 | 8 | 32, NotReachable, NotReachable},
      {2 | 0x20000, ReachableViaWiFi, ReachableViaWiFi},
      {0x20000, NotReachable, NotReachable},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Reachability::statusForFlags(c.flags), c.network) << c.flags;
    EXPECT_EQ(Reachability::localWiFiStatusFor(c.flags), c.localWiFi) << c.flags;
  }
  EXPECT_EQ(Reachability::flagsDescription(2 | 4 | 0x20000, "networkStatusForFlags"),
            "Reachability Flag Status: -R -c----d networkStatusForFlags");
  // 0x3003F sets eight bits but nine letters appear, so the letters do not map one to one to bits.
  // A clear flag leaves a dash, which keeps the columns fixed.
  EXPECT_EQ(Reachability::flagsDescription(0x3003F, "x"), "Reachability Flag Status: WR tcCiDld x");
}

namespace {
// Waits until the worker has probed every scheduled target since the call, then runs what it
// posted to the main loop meanwhile; false when no such round came within five seconds.
bool aFullRoundPassed() {
  // Two finishes are needed because a round may be under way already. If 7 have finished, the
  // eighth may have passed a target before the call; only the ninth surely began after it.
  const std::uint64_t start = SCNetworkReachabilityRoundsFinished();
  // The worker runs in real time, so the limit uses the steady clock and not the game's.
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (SCNetworkReachabilityRoundsFinished() < start + 2) {
    if (std::chrono::steady_clock::now() > limit) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // The observers run here, on the calling thread, so the test's counter needs no lock.
  NSRunLoop::mainRunLoop().runDue();
  return true;
}
}  // namespace

TEST(ReachabilityWatcher, ReportsAChangeOnTheMainLoopAndNothingAfterStopping) {
  Clock::install(nullptr);
  // Leftovers from an earlier test would otherwise run when the loop is next drained.
  NSRunLoop::mainRunLoop().cancelAll();
  SCNetworkReachabilitySetForcedOffline(false);
  SCNetworkReachabilitySetPollInterval(0.02);
  EXPECT_EQ(Reachability::reachabilityWithHostName(""), nullptr);
  auto watcher = Reachability::reachabilityForInternetConnection();
  ASSERT_NE(watcher, nullptr);
  int heard = 0;
  NSNotificationCenter::defaultCenter().addObserver(
      watcher.get(), [&](const NSNotification& n) { heard += n.object().object() == watcher ? 1 : 100; },
      kReachabilityChangedNotification);
  ASSERT_TRUE(watcher->startNotifier());
  // The first round only learns the state; once it has, go offline.
  ASSERT_TRUE(aFullRoundPassed());
  EXPECT_EQ(heard, 0) << "learning the state is no change";
  // The machine running the test may have no network. Going offline then changes nothing, and no
  // post is expected.
  const bool wasOnline = watcher->currentReachabilityStatus() != NotReachable;
  SCNetworkReachabilitySetForcedOffline(true);
  // The status follows at once, without waiting for a round; only the notification needs one.
  EXPECT_EQ(watcher->currentReachabilityStatus(), NotReachable);
  EXPECT_FALSE(watcher->connectionRequired());
  ASSERT_TRUE(aFullRoundPassed());
  EXPECT_EQ(heard, wasOnline ? 1 : 0) << "one post, with the watcher, only when the flags changed";

  // Stopped before the network returns, so that change happens with the observer still registered
  // but the watcher silent.
  watcher->stopNotifier();
  SCNetworkReachabilitySetForcedOffline(false);
  ASSERT_TRUE(aFullRoundPassed());
  EXPECT_EQ(heard, wasOnline ? 1 : 0) << "a stopped watcher hears nothing";
  // The observer's block refers to locals of this test, so it must go before they do.
  NSNotificationCenter::defaultCenter().removeObserver(watcher.get());
  SCNetworkReachabilitySetPollInterval(2);
}

TEST(ReachabilityWatcher, TheLocalNetworkWatcherUsesTheDirectFlag) {
  auto local = Reachability::reachabilityForLocalWiFi();
  ASSERT_NE(local, nullptr);
  EXPECT_TRUE(local->isLocalWiFi());
  SCNetworkReachabilitySetForcedOffline(true);
  EXPECT_EQ(local->currentReachabilityStatus(), NotReachable);
  SCNetworkReachabilitySetForcedOffline(false);
}

TEST_F(Services, RatePromptRules) {
  // The word count comes from the settings object; a fresh installation has formed none.
  struct Case {
    bool home;
    bool afterWin;
    bool rated;
    bool prompts;
    bool homeKept;
  };
  const Case cases[] = {
      {false, false, false, false, false},
      {true, false, false, false, true},   // below 150 words: kept for later
      {false, true, false, true, false},   // after a two-player win: at once
      {true, true, false, true, false},
      {false, true, true, false, false},   // rated: flags consumed, nothing shown
  };
  for (const Case& c : cases) {
    // A new manager for each row keeps a flag left set by one row out of the next, while
    // hasRatedApp lives in the shared defaults and has to be written each time.
    auto nag = std::make_shared<nagManager>();
    NSUserDefaults::standardUserDefaults()->setBool_forKey(c.rated, "hasRatedApp");
    nag->timeToNag_Home = c.home;
    nag->timeToNag_Home_afterMPwin = c.afterWin;
    nag->nagWindowHome();
    const auto alert = UIAlertView::frontmostAlert();
    EXPECT_EQ(alert != nullptr, c.prompts) << c.home << c.afterWin << c.rated;
    EXPECT_EQ(nag->timeToNag_Home, c.homeKept);
    // The win flag is used up whether or not a prompt was shown; only the home flag can be kept.
    EXPECT_FALSE(nag->timeToNag_Home_afterMPwin);
    // Button 0 records no answer, and closing the alert keeps it from being taken for the next
    // row's.
    if (alert) alert->dismissWithClickedButtonIndex(0);
  }
}

// A game-count moment prompts once the player has formed 150 words in all; below that the
// moment is kept for a later visit to the main menu.
TEST_F(Services, TheHomeMomentWaitsForOneHundredAndFiftyWords) {
  // The manager's word count is read through this global, so it has to exist before the first
  // visit.
  g_ResManager = std::make_shared<ResourceManager>();
  auto nag = std::make_shared<nagManager>();
  struct Case {
    int words;
    bool prompts;
  } cases[] = {{149, false}, {150, true}, {151, true}};
  for (const Case& c : cases) {
    g_ResManager->counters.numWordsFormedCum = c.words;
    nag->timeToNag_Home = true;
    nag->nagWindowHome();
    const auto alert = UIAlertView::frontmostAlert();
    EXPECT_EQ(alert != nullptr, c.prompts) << c.words;
    // At 149 the flag survives for a later visit; from 150 on the prompt uses it up.
    EXPECT_EQ(nag->timeToNag_Home, !c.prompts) << c.words;
    if (alert) alert->dismissWithClickedButtonIndex(0);
  }
  ResourceManager::end();
}

TEST_F(Services, ThePromptsButtonsRecordTheAnswer) {
  auto nag = nagManager::instance();
  EXPECT_EQ(nagManager::instance(), nag);
  const auto defaults = NSUserDefaults::standardUserDefaults();

  nag->nag();
  auto alert = UIAlertView::frontmostAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->tag(), 1);
  EXPECT_EQ(alert->numberOfButtons(), 3);
  alert->dismissWithClickedButtonIndex(0);  // ignore: ask again another time
  EXPECT_FALSE(defaults->boolForKey("hasRatedApp"));

  // Asks again because button 0 stored nothing.
  nag->nag();
  UIAlertView::frontmostAlert()->dismissWithClickedButtonIndex(1);  // rate
  EXPECT_TRUE(defaults->boolForKey("hasRatedApp"));
  // Stops the test here if the list is empty, since back() on an empty list is undefined.
  ASSERT_FALSE(UIApplication::sharedApplication()->openedURLs().empty());
  EXPECT_EQ(UIApplication::sharedApplication()->openedURLs().back(),
            "https://apps.vorlix.example/us/app/v.o.r.l.i.x./id1000000001?ls=1&mt=12");

  nag->nag();
  EXPECT_EQ(UIAlertView::frontmostAlert(), nullptr) << "never again once answered";
}

TEST_F(Services, TheNeverButtonEndsThePromptWithoutOpeningTheStore) {
  const auto defaults = NSUserDefaults::standardUserDefaults();
  // The application object is shared and may hold addresses opened by earlier tests, so the count
  // is compared, not expected to be zero.
  const std::size_t opened = UIApplication::sharedApplication()->openedURLs().size();
  auto nag = std::make_shared<nagManager>();
  nag->nag();
  const auto alert = UIAlertView::frontmostAlert();
  ASSERT_NE(alert, nullptr);
  alert->dismissWithClickedButtonIndex(2);  // never
  // The stored value means answered, not rated: this button sets it too.
  EXPECT_TRUE(defaults->boolForKey("hasRatedApp"));
  EXPECT_EQ(UIApplication::sharedApplication()->openedURLs().size(), opened);
  // Even the win moment, which otherwise prompts at once, respects the stored answer.
  nag->timeToNag_Home_afterMPwin = true;
  nag->nagWindowHome();
  EXPECT_EQ(UIAlertView::frontmostAlert(), nullptr);
}
