// Two processes, one store: ALICE and BOB, each in a profile of their own and signed in through
// VORLIX_GC_ALIAS, play a quick match on the real services, turns arriving as events. The store
// goes away in the middle (the turn waits in "unsentTurns" and is sent once after the next
// refresh), BOB resigns, and ALICE finds the win on entering. Each role is this program run
// again with VORLIX_GC_ROLE; the parent starts both and checks the store at the end.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "../SecondProcess.h"
#include "GameCenterFixture.h"
#include "GKDialogController.h"
#include "GKLocalPlayer.h"
#include "GKService.h"
#include "NSBundle.h"
#include "NSNotificationCenter.h"
#include "NSRunLoop.h"
#include "NSUserDefaults.h"
#include "SCNetworkReachability.h"
#include "StoreBackEnds.h"
#include "UIAlertView.h"
#include "UIWindow.h"
#include "gamecenter/GameCenterManager.h"
#include "model/ResourceManager.h"
#include "model/gameManager.h"
#include "model/playerManager.h"

namespace {

constexpr double kStepTimeout = 20;  // seconds a role waits for the other before failing

// Runs the real main loop until the condition holds; false after the time-out.
bool runUntil(const std::function<bool()>& condition, double timeout = kStepTimeout) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    NSRunLoop::mainRunLoop().runOnce(0.05);
  }
  return true;
}

std::string alertTitle() {
  const auto a = UIAlertView::frontmostAlert();
  return a ? a->title() : std::string();
}


// The player's turn: one more turn on the game, handed over as the board's exit does.
void play(const Ref<gameStateModel>& game) {
  game->numTurns += 1;
  game->gameStatus = gameStateModel::kActive;
  gameManager::instance()->exitGame(game);
}

Ref<gameStateModel> storedWithTurns(const std::string& matchID, int turns) {
  const auto g = gameManager::instance()->matchWithMatchID(matchID);
  return g && g->numTurns == turns ? g : nullptr;
}

// A direct look at the store, only to wait for the other process: is there an open match
// whose empty seat holds the turn?
bool openSeatWaits(const std::string& location) {
  try {
    std::unique_ptr<GKStoreConnection> c;
    if (location.rfind("postgresql://", 0) == 0) c = std::make_unique<GKPostgresConnection>(location);
    else c = std::make_unique<GKSQLiteConnection>(location);
    GKStore store(std::move(c));
    return store.openSeatWaiting();
  } catch (const std::exception&) {
    return false;
  }
}

void aliceRole(GameCenterManager& gc, NotificationWatch& watch, const std::string& store) {
  gc.startProgrammaticAutoMatch();
  ASSERT_TRUE(runUntil([&] { return watch.played != nullptr; })) << "ALICE's quick match";
  const std::string match = watch.played->matchID;
  play(watch.played);  // turn 1
  ASSERT_TRUE(runUntil([&] { return watch.count("turn sent successfully") == 1; }));
  for (int turn : {3, 5}) {
    ASSERT_TRUE(runUntil([&] { return storedWithTurns(match, turn - 1) != nullptr; })) << "BOB's turn " << turn - 1;
    play(storedWithTurns(match, turn - 1));
  }
  ASSERT_TRUE(runUntil([&] { return storedWithTurns(match, 6) != nullptr; })) << "BOB's turn 6";

  // The store goes away while ALICE ends turn 7.
  const bool sqlite = store.rfind("postgresql://", 0) != 0;
  if (sqlite) std::filesystem::rename(store, store + ".away");
  else SCNetworkReachabilitySetForcedOffline(true);
  const int sentBefore = watch.count("turn sent successfully");
  play(storedWithTurns(match, 6));
  ASSERT_TRUE(runUntil([&] { return !alertTitle().empty(); }));
  EXPECT_EQ(alertTitle(), "No Internet access detected. V.O.R.L.I.X. will send your turn later.");
  UIAlertView::frontmostAlert()->dismissWithClickedButtonIndex(0);
  EXPECT_FALSE(NSUserDefaults::standardUserDefaults()->objectForKey("unsentTurns").isNull());
  if (sqlite) std::filesystem::rename(store + ".away", store);
  else SCNetworkReachabilitySetForcedOffline(false);
  // Back: the next refresh (the main menu's creation) merges and sends it, once.
  gc.onRefreshAuthOrNetwork();
  ASSERT_TRUE(runUntil([&] { return watch.count("turn sent successfully") == sentBefore + 1; }));
  EXPECT_TRUE(NSUserDefaults::standardUserDefaults()->objectForKey("unsentTurns").isNull());
  gc.onRefreshAuthOrNetwork();
  runUntil([] { return false; }, 1.5);
  EXPECT_EQ(watch.count("turn sent successfully"), sentBefore + 1) << "sent exactly once";

  // BOB resigns; ALICE sees it on entering.
  const int changes = watch.count("GC_MATCHES_CHANGED");
  ASSERT_TRUE(runUntil([&] { return watch.count("GC_MATCHES_CHANGED") > changes; })) << "BOB's resignation";
  Ref<GKTurnBasedMatch> found;
  gc.loadCurrentMultiplayerMatchesWithCompletionHandler([&](const std::vector<Ref<GKTurnBasedMatch>>& all, const Ref<NSError>&) {
    for (const auto& m : all)
      if (m->matchID() == match) found = m;
  });
  ASSERT_TRUE(runUntil([&] { return found != nullptr; }));
  gc.turnBasedMatchmakerViewController_didFindMatch(nullptr, found);
  ASSERT_TRUE(runUntil([&] { return watch.count("GC_MATCH_ABORTED") == 1; }));
  EXPECT_EQ(alertTitle(), "Gah, BOB resigned! The weld is now over.  You must be pretty intimidating!");

  // Reports of the driver itself: a score, an achievement of the normal game, and one that the
  // two-player game type drops.
  gc.reportScore_leaderBoard(4200, "stat2Pwins");
  g_ResManager->preferencesSelected = 5;
  gc.reportAchievement("Vorlix");
  g_ResManager->preferencesSelected = 3;
  gc.reportAchievement("Doh");
  runUntil([] { return false; }, 1.5);
  GKService::shared().waitUntilIdle();
}

void bobRole(GameCenterManager& gc, NotificationWatch& watch, const std::string& store) {
  ASSERT_TRUE(runUntil([&] { return openSeatWaits(store); })) << "ALICE's first turn";
  gc.startProgrammaticAutoMatch();
  ASSERT_TRUE(runUntil([&] { return watch.played != nullptr; })) << "BOB joins";
  const std::string match = watch.played->matchID;
  EXPECT_EQ(watch.played->numTurns, 1);
  runUntil([] { return false; }, 1.5);
  EXPECT_EQ(watch.count("GC_MATCHES_CHANGED"), 0) << "the joiner gets no turn event for the match it joined";
  play(watch.played);  // turn 2
  for (int turn : {4, 6}) {
    ASSERT_TRUE(runUntil([&] { return storedWithTurns(match, turn - 1) != nullptr; })) << "ALICE's turn " << turn - 1;
    play(storedWithTurns(match, turn - 1));
  }
  ASSERT_TRUE(runUntil([&] { return storedWithTurns(match, 7) != nullptr; }, 40)) << "ALICE's turn 7, sent late";
  runUntil([] { return false; }, 1.5);
  EXPECT_EQ(watch.count("GC_MATCHES_CHANGED"), 3) << "turns 3, 5 and 7, each once";
  gc.reportScore_leaderBoard(1700, "stat2Pwins");
  gameManager::instance()->quitMultiplayerGameWithMatchID(match);
  runUntil([] { return false; }, 1.0);
  GKService::shared().waitUntilIdle();
}

}  // namespace

TEST(TwoPlayerDriverRole, DISABLED_Play) {
  const char* role = std::getenv("VORLIX_GC_ROLE");
  ASSERT_TRUE(role);
  const std::string store = std::getenv("VORLIX_GC_STORE");
  NSBundle::setMainBundlePath(VORLIX_BUNDLE_DIR);
  NSUserDefaults::standardUserDefaults()->registerDefaults(Dictionary{{Value("wantsGameCenter"), Value(true)}});
  g_ResManager = std::make_shared<ResourceManager>();
  g_ResManager->preferencesSelected = 3;
  const auto window = UIWindow::create(CGRectMake(0, 0, 768, 1024));
  window->makeKeyAndVisible();
  GKDialogController::sharedDialogController()->setParentWindow(window);
  NotificationWatch watch{"playMultiplayer", "GC_MATCHES_CHANGED", "GC_MATCH_ABORTED", "turn sent successfully"};
  GameCenterManager::initialize();
  ASSERT_TRUE(runUntil([] { return GKLocalPlayer::localPlayer()->isAuthenticated(); })) << "signed in";
  EXPECT_EQ(GKLocalPlayer::localPlayer()->alias(), role);
  if (std::string(role) == "ALICE") aliceRole(*g_GCManager, watch, store);
  else bobRole(*g_GCManager, watch, store);
  GameCenterManager::end();
}

namespace {

class TwoPlayerDriver : public testing::TestWithParam<BackEnd> {};

// Starts one role; its profile (data and config folders) is its own.
pid_t spawnRole(const std::string& role, const std::string& store, const std::string& home) {
  return testsupport::startSecondProcess(
      {"--gtest_filter=TwoPlayerDriverRole.DISABLED_Play", "--gtest_also_run_disabled_tests"},
      {"VORLIX_GC_ROLE=" + role, "VORLIX_GC_ALIAS=" + role, "VORLIX_GC_STORE=" + store,
       "VORLIX_CONTAINER=" + home + "/data/vorlix", "XDG_DATA_HOME=" + home + "/data",
       "XDG_CONFIG_HOME=" + home + "/config"},
      {"VORLIX_GC_", "XDG_"});
}

// The exit status of the child, or -1 after killing it when it outlives the time-out.
int waitFor(pid_t child, double timeout) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout);
  for (;;) {
    int status = 0;
    if (::waitpid(child, &status, WNOHANG) == child) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (std::chrono::steady_clock::now() > end) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

TEST_P(TwoPlayerDriver, AliceAndBobPlayAQuickMatchThroughOneStore) {
  StoreLocation where(GetParam());
  char pattern[] = "/tmp/vorlix-gc2p-XXXXXX";
  const std::string folder = mkdtemp(pattern);
  const pid_t alice = spawnRole("ALICE", where.location(), folder + "/alice");
  const pid_t bob = spawnRole("BOB", where.location(), folder + "/bob");
  ASSERT_GT(alice, 0);
  ASSERT_GT(bob, 0);
  EXPECT_EQ(waitFor(bob, 90), 0) << "BOB's process";
  EXPECT_EQ(waitFor(alice, 90), 0) << "ALICE's process";

  GKStore store(where.connect());
  for (const char* who : {"alice", "bob"})
    EXPECT_TRUE(std::filesystem::exists(folder + "/" + who +
                                        "/data/vorlix/Library/Application Support/GameCenter/Identity.plist"))
        << who;
  const auto scores = store.scores("grp.stat2Pwins");
  ASSERT_EQ(scores.size(), 2u);
  EXPECT_EQ(scores[0].value, 4200);
  EXPECT_EQ(scores[1].value, 1700);
  const std::string aliceID = scores[0].playerID;
  const auto matches = store.matchesOf(aliceID);
  ASSERT_EQ(matches.size(), 1u);
  const auto& m = matches[0];
  EXPECT_EQ(m.status, GKMatchRecord::kEnded);
  EXPECT_EQ(m.seats[0].playerID, aliceID);
  EXPECT_EQ(m.seats[0].outcome, GKMatchRecord::kWon);
  EXPECT_EQ(m.seats[1].playerID, scores[1].playerID);
  EXPECT_EQ(m.seats[1].outcome, GKMatchRecord::kQuit);
  EXPECT_EQ(store.achievements(aliceID), (std::map<std::string, double>{{"grp.Vorlix", 100}}));
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

INSTANTIATE_TEST_SUITE_P(SQLite, TwoPlayerDriver, testing::Values(BackEnd::SQLite), backEndName);
INSTANTIATE_TEST_SUITE_P(PostgreSQL, TwoPlayerDriver, testing::Values(BackEnd::PostgreSQL), backEndName);

}  // namespace
