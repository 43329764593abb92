// Two processes, one store: ALICE and BOB, each in a profile of their own and signed in through
// VORLIX_GC_ALIAS, play a quick match on the real services, turns arriving as events. The store
// goes away in the middle (the turn waits in "unsentTurns" and is sent once after the next
// refresh), BOB resigns, and ALICE finds the win on entering. Each role is this program run
// again with VORLIX_GC_ROLE; the parent starts both and checks the store at the end.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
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
#include "../ScratchFolder.h"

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

// The drivers' PostgreSQL stores: the fixture's URL, or a service of pg_service.conf.
bool onPostgreSQL(const std::string& location) {
  return location.rfind("postgresql://", 0) == 0 || location.rfind("service=", 0) == 0;
}

// A direct look at the store, only to wait for the other process: is there an open match
// whose empty seat holds the turn?
bool openSeatWaits(const std::string& location) {
  try {
    std::unique_ptr<GKStoreConnection> c;
    if (onPostgreSQL(location)) c = std::make_unique<GKPostgresConnection>(location);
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
  const bool sqlite = !onPostgreSQL(store);
  if (sqlite) std::filesystem::rename(store, store + ".away");
  else SCNetworkReachabilitySetForcedOffline(true);
  const int sentBefore = watch.count("turn sent successfully");
  play(storedWithTurns(match, 6));
  ASSERT_TRUE(runUntil([&] { return !alertTitle().empty(); }));
  // A file gone is the store's own trouble; only the machine offline is a lost network.
  EXPECT_EQ(alertTitle(), sqlite ? "Your turn could not be sent yet: the store " + store +
                                       " is gone. It is kept and tried again at least once a minute while the game runs."
                                 : "No Internet access detected. V.O.R.L.I.X. will send your turn later: it is kept and "
                                   "tried again at least once a minute while the game runs.");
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

// Starts one role; its profile (data and config folders) is its own, and so is its libpq
// setup (`libpq`: PG* settings such as the service and password files).
pid_t spawnRole(const std::string& role, const std::string& store, const std::string& home,
                const std::vector<std::string>& libpq = {}) {
  std::vector<std::string> settings{"VORLIX_GC_ROLE=" + role, "VORLIX_GC_ALIAS=" + role, "VORLIX_GC_STORE=" + store,
                                    "VORLIX_CONTAINER=" + home + "/data/vorlix", "XDG_DATA_HOME=" + home + "/data",
                                    "XDG_CONFIG_HOME=" + home + "/config"};
  settings.insert(settings.end(), libpq.begin(), libpq.end());
  return testsupport::startSecondProcess(testsupport::oneCaseArguments("TwoPlayerDriverRole.DISABLED_Play"), settings,
                                         {"VORLIX_GC_", "XDG_", "PG"});
}

// What both roles leave in the store and in their profiles under `folder`.
void checkThePlayedMatch(GKStore& store, const std::string& folder) {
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
}

TEST_P(TwoPlayerDriver, AliceAndBobPlayAQuickMatchThroughOneStore) {
  StoreLocation where(GetParam());
  const testsupport::ScratchFolder scratch("vorlix-gc2p");
  const std::string folder = scratch.path().string();
  const pid_t alice = spawnRole("ALICE", where.location(), folder + "/alice");
  const pid_t bob = spawnRole("BOB", where.location(), folder + "/bob");
  ASSERT_GT(alice, 0);
  ASSERT_GT(bob, 0);
  EXPECT_EQ(testsupport::exitStatusWithin(bob, 90), 0) << "BOB's process";
  EXPECT_EQ(testsupport::exitStatusWithin(alice, 90), 0) << "ALICE's process";

  GKStore store(where.connect());
  checkThePlayedMatch(store, folder);
}

INSTANTIATE_TEST_SUITE_P(SQLite, TwoPlayerDriver, testing::Values(BackEnd::SQLite), backEndName);
INSTANTIATE_TEST_SUITE_P(PostgreSQL, TwoPlayerDriver, testing::Values(BackEnd::PostgreSQL), backEndName);

// Two machines, one server, set up as a group of players sets one up: each game reaches the
// server over TCP with TLS whose certificate it checks (verify-full, against the server's own
// throwaway authority), its password in a password file, all named by a service of
// pg_service.conf. The players' roles own no table: the owner's statements made a group role
// that owns the schema, and the first start makes the tables as that group.
TEST(PostgreSQLTLSTwoPlayerDriver, TwoPlayersReachASharedServerOverTLSWithTheirOwnRoles) {
  const char* server = std::getenv("VORLIX_TEST_PG_TLS_FOLDER");
  ASSERT_TRUE(server) << "VORLIX_TEST_PG_TLS_FOLDER is not set: run it through ctest";
  std::string port;
  std::ifstream(std::string(server) + "/port") >> port;
  ASSERT_FALSE(port.empty());
  const std::string suffix = std::to_string(::getpid());
  const std::string database = "vorlix_" + suffix, group = "vorlix_players_" + suffix;
  const auto admin = [&](const std::string& db) {
    return std::make_unique<GKPostgresConnection>("postgresql:///" + db + "?host=" + server + "&port=" + port +
                                                  "&user=postgres");
  };
  // What the schema's owner runs once.
  admin("postgres")->query("CREATE DATABASE " + database);
  admin("postgres")->query("CREATE ROLE " + group + " NOLOGIN");
  admin(database)->query("CREATE SCHEMA vorlix AUTHORIZATION " + group);
  admin(database)->query("ALTER DATABASE " + database + " SET search_path = vorlix");

  const testsupport::ScratchFolder scratch("vorlix-gctls");
  const std::string folder = scratch.path().string();
  std::vector<std::string> roles;
  std::vector<pid_t> players;
  for (const char* who : {"alice", "bob"}) {
    const std::string role = std::string(who) + "_" + suffix, password = std::string("pw-") + who + "-" + suffix;
    roles.push_back(role);
    // ... and for each player.
    admin("postgres")->query("CREATE ROLE " + role + " LOGIN PASSWORD '" + password + "' IN ROLE " + group);
    admin("postgres")->query("ALTER ROLE " + role + " IN DATABASE " + database + " SET role = " + group);
    // The player's own libpq files.
    const std::string home = folder + "/" + who;
    std::filesystem::create_directories(home);
    std::ofstream(home + "/pgpass") << "localhost:" << port << ":" << database << ":" << role << ":" << password
                                    << "\n";
    std::filesystem::permissions(home + "/pgpass", std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    std::ofstream(home + "/pg_service.conf") << "[vorlix]\nhost=localhost\nport=" << port << "\ndbname=" << database
                                             << "\nuser=" << role << "\nsslmode=verify-full\nsslrootcert=" << server
                                             << "/tls/root.crt\n";
    const std::string name = std::string(who) == "alice" ? "ALICE" : "BOB";
    players.push_back(spawnRole(name, "service=vorlix", home,
                                {"PGSERVICEFILE=" + home + "/pg_service.conf", "PGPASSFILE=" + home + "/pgpass"}));
  }
  ASSERT_GT(players[0], 0);
  ASSERT_GT(players[1], 0);
  EXPECT_EQ(testsupport::exitStatusWithin(players[1], 90), 0) << "BOB's process";
  EXPECT_EQ(testsupport::exitStatusWithin(players[0], 90), 0) << "ALICE's process";

  const auto owners = admin(database)->query("SELECT tablename, tableowner FROM pg_tables WHERE schemaname = 'vorlix'");
  EXPECT_EQ(owners.size(), 10u) << "the first start made every table";
  for (const auto& row : owners) EXPECT_EQ(row[1].string(), group) << row[0].string();
  GKStore store(admin(database));
  checkThePlayedMatch(store, folder);
}

}  // namespace
