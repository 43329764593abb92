// What the player is told when the store says no: the database's own reason (a lock held past
// the time-out, a role without grants), at the sign-in and on every screen that needs a
// signed-in player after it, on both back ends. And who signs in from a damaged identity file:
// the player it was, his matches still his.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "GKIdentityFile.h"
#include "GKLocalPlayer.h"
#include "GKMatchRequest.h"
#include "GKService.h"
#include "GKTurnBasedMatch.h"
#include "ImmutableFile.h"
#include "NSPathUtilities.h"
#include "PropertyListFile.h"
#include "SettleGameCenter.h"
#include "StoreBackEnds.h"
#include "../ScratchFolder.h"
#include "../SecondProcess.h"

namespace {

class StoreReasonsFixture : public testing::Test {
 protected:
  explicit StoreReasonsFixture(BackEnd backEnd) : where_(backEnd) {
    folder_ = testsupport::makeScratchFolder("vorlix-gcr");
    setContainerDirectory(folder_);
    setenv("VORLIX_GC_ALIAS", "Carol", 1);
    GKStore made(where_.connect());
    use(where_.location());
  }
  ~StoreReasonsFixture() override {
    settleGameCenter();
    GKLocalPlayer::localPlayer()->setAuthenticatedPlayer("", "");
    GKService::shared().closeStore();
    unsetenv("VORLIX_GC_STORE");
    unsetenv("VORLIX_GC_ALIAS");
    setContainerDirectory("");
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  static void use(const std::string& location) {
    setenv("VORLIX_GC_STORE", location.c_str(), 1);
    GKService::shared().closeStore();
  }

  // The reason a completion gave, "" for success.
  template <class Ask>
  static std::string failureOf(Ask ask) {
    std::optional<std::string> why;
    ask([&why](const Ref<NSError>& e) { why = e ? e->localizedFailureReason() : std::string(); });
    settleGameCenter();
    return why.value_or("(no answer)");
  }
  static std::string signInFailure() {
    return failureOf([](auto done) { GKLocalPlayer::localPlayer()->authenticateWithCompletionHandler(done); });
  }
  static std::string matchesFailure() {
    return failureOf([](auto done) {
      GKTurnBasedMatch::loadMatchesWithCompletionHandler(
          [done](const std::vector<Ref<GKTurnBasedMatch>>&, const Ref<NSError>& e) { done(e); });
    });
  }
  static std::string newMatchFailure() {
    return failureOf([](auto done) {
      GKTurnBasedMatch::findMatchForRequest_withCompletionHandler(
          std::make_shared<GKMatchRequest>(), [done](const Ref<GKTurnBasedMatch>&, const Ref<NSError>& e) { done(e); });
    });
  }

  StoreLocation where_;
  std::string folder_;
};

class StoreReasons : public StoreReasonsFixture, public testing::WithParamInterface<BackEnd> {
 protected:
  StoreReasons() : StoreReasonsFixture(GetParam()) {}
};

// Another process holds the store's write lock past the time-out: the sign-in says so, the
// matches then say why nobody is signed in, and a signed-in player's new match says so too.
TEST_P(StoreReasons, ALockHeldPastTheTimeOutIsToldAsSuch) {
  const std::string locked =
      GetParam() == BackEnd::SQLite ? "database is locked" : "canceling statement due to lock timeout";
  auto holder = where_.connect();
  holder->beginWrite();
  EXPECT_EQ(signInFailure(), locked);
  EXPECT_FALSE(GKLocalPlayer::localPlayer()->isAuthenticated());
  EXPECT_EQ(matchesFailure(), "the sign-in failed: " + locked);
  holder->rollback();

  EXPECT_EQ(signInFailure(), "");
  EXPECT_EQ(matchesFailure(), "");
  holder->beginWrite();
  EXPECT_EQ(newMatchFailure(), locked);
  holder->rollback();
  EXPECT_EQ(newMatchFailure(), "");
}

// BOB may only read the store (SQLite: a file nobody may write; PostgreSQL: a role granted
// SELECT alone). He signs in as the player the store knows, lists and opens his match, and
// only his turn is refused, in the database's words; once he may write, the same turn goes.
TEST_P(StoreReasons, AStoreThePlayerMayOnlyReadOpensHisMatchAndRefusesHisTurnWithItsReason) {
  GKStore admin(where_.connect());
  admin.savePlayer("G:ALICE", "Alice");
  admin.savePlayer("G:BOB", "Bob");
  admin.findMatch("G:ALICE", "G:BOB", "READ-ONLY", 1000);
  admin.endTurn("READ-ONLY", "G:ALICE", 1, Data{1}, "", 1001);
  const std::string identity = GKLocalPlayer::identityPath();
  std::filesystem::create_directories(identity.substr(0, identity.find_last_of('/')));
  ASSERT_TRUE(PropertyListFile::writeToFile_atomically(
      Value(Dictionary{{Value("playerID"), Value("G:BOB")}, {Value("alias"), Value("Bob")}}), identity, true));

  std::unique_ptr<ImmutableFile> readOnlyFile;
  const std::string role = "readonly_" + std::to_string(::getpid());
  std::optional<GKPostgresConnection> server;
  std::string refusal;
  if (GetParam() == BackEnd::SQLite) {
    readOnlyFile = std::make_unique<ImmutableFile>(where_.location());
    if (!readOnlyFile->made()) GTEST_SKIP() << "the store cannot be made read-only here: " << readOnlyFile->why();
    use(where_.location());
    refusal = "attempt to write a readonly database";
  } else {
    server.emplace(postgresServerURL());
    server->query("DROP ROLE IF EXISTS " + role);
    server->query("CREATE ROLE " + role + " LOGIN");
    GKPostgresConnection(postgresURL(where_.database())).query("GRANT SELECT ON ALL TABLES IN SCHEMA public TO " + role);
    use(postgresURL(where_.database(), role));
    refusal = "permission denied for table gk_meta";
  }

  EXPECT_EQ(signInFailure(), "");
  EXPECT_EQ(GKLocalPlayer::localPlayer()->playerID(), "G:BOB");
  std::vector<Ref<GKTurnBasedMatch>> matches;
  EXPECT_EQ(failureOf([&matches](auto done) {
              GKTurnBasedMatch::loadMatchesWithCompletionHandler(
                  [&matches, done](const std::vector<Ref<GKTurnBasedMatch>>& all, const Ref<NSError>& e) {
                    matches = all;
                    done(e);
                  });
            }),
            "");
  ASSERT_EQ(matches.size(), 1u);
  const auto match = matches[0];
  Data loaded;
  EXPECT_EQ(failureOf([&](auto done) {
              match->loadMatchDataWithCompletionHandler([&loaded, done](const Data& d, const Ref<NSError>& e) {
                loaded = d;
                done(e);
              });
            }),
            "");
  EXPECT_EQ(loaded, Data{1});
  const auto sendTurn = [&] {
    return failureOf([&](auto done) {
      match->endTurnWithNextParticipant_matchData_completionHandler(match->participants()[0], Data{2}, done);
    });
  };
  EXPECT_EQ(sendTurn(), refusal);
  EXPECT_EQ(admin.match("READ-ONLY")->currentSeat, 1) << "nothing taken";

  if (readOnlyFile) {
    readOnlyFile->release();
    use(where_.location());
  } else {
    GKPostgresConnection(postgresURL(where_.database()))
        .query("GRANT INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO " + role);
  }
  EXPECT_EQ(sendTurn(), "");
  EXPECT_EQ(admin.match("READ-ONLY")->currentSeat, 0) << "ALICE's turn";
  EXPECT_EQ(admin.match("READ-ONLY")->data, Data{2});
  if (server) {
    GKService::shared().closeStore();
    GKPostgresConnection(postgresURL(where_.database())).query("DROP OWNED BY " + role);
    server->query("DROP ROLE " + role);
  }
}

INSTANTIATE_TEST_SUITE_P(SQLite, StoreReasons, testing::Values(BackEnd::SQLite), backEndName);
INSTANTIATE_TEST_SUITE_P(PostgreSQL, StoreReasons, testing::Values(BackEnd::PostgreSQL), backEndName);

class PostgreSQLStoreReasons : public StoreReasonsFixture {
 protected:
  PostgreSQLStoreReasons() : StoreReasonsFixture(BackEnd::PostgreSQL) {}
};

// A role that was given no grants on the tables is told the server's own words.
TEST_F(PostgreSQLStoreReasons, ARoleWithoutGrantsIsToldPermissionDenied) {
  const std::string role = "nogrants_" + std::to_string(::getpid());
  GKPostgresConnection admin(postgresServerURL());
  admin.query("DROP ROLE IF EXISTS " + role);
  admin.query("CREATE ROLE " + role + " LOGIN");
  use(postgresURL(where_.database(), role));
  EXPECT_EQ(signInFailure(), "permission denied for table gk_meta");
  EXPECT_EQ(matchesFailure(), "the sign-in failed: permission denied for table gk_meta");
  GKService::shared().closeStore();
  admin.query("DROP ROLE " + role);
}

// A player whose game starts before the schema's owner has made the tables (the schema is the
// owner's, the player may not even use it yet) hears the server's words and what mends them;
// once the owner's game has started and the owner has granted the use, the player signs in.
TEST_F(PostgreSQLStoreReasons, APlayerStartingBeforeTheSchemasOwnerIsToldWhatMendsIt) {
  const std::string suffix = std::to_string(::getpid());
  const std::string role = "early_" + suffix, schema = "owned_" + suffix;
  GKPostgresConnection admin(postgresURL(where_.database()));
  admin.query("DROP ROLE IF EXISTS " + role);
  admin.query("CREATE SCHEMA " + schema);
  admin.query("CREATE ROLE " + role + " LOGIN");
  admin.query("ALTER ROLE " + role + " IN DATABASE " + where_.database() + " SET search_path = " + schema);
  use(postgresURL(where_.database(), role));
  const std::string failure = signInFailure();
  EXPECT_EQ(failure.rfind("no schema has been selected to create in. ", 0), 0u) << failure;
  EXPECT_NE(failure.find("the schema's owner starts the game once first"), std::string::npos) << failure;

  {
    auto owner = std::make_unique<GKPostgresConnection>(postgresURL(where_.database()));
    owner->query("SET search_path = " + schema);
    GKStore made(std::move(owner));
  }
  admin.query("GRANT USAGE ON SCHEMA " + schema + " TO " + role);
  admin.query("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA " + schema + " TO " + role);
  use(postgresURL(where_.database(), role));
  EXPECT_EQ(signInFailure(), "");
  GKService::shared().closeStore();
  admin.query("DROP OWNED BY " + role);
  admin.query("DROP ROLE " + role);
}

// The identity file's alias holds bytes that are not UTF-8: the sign-in keeps the player ID under
// a new alias, so the store makes no second player and the match stays the player's.
class DamagedIdentity : public StoreReasonsFixture, public testing::WithParamInterface<BackEnd> {
 protected:
  DamagedIdentity() : StoreReasonsFixture(GetParam()) {}
};

TEST_P(DamagedIdentity, ThePlayerKeepsHisMatchesUnderANewAlias) {
  {
    GKStore store(where_.connect());
    store.savePlayer("G:KEPT", "Keeper");
    store.findMatch("G:KEPT", "", "M-KEPT", 800000000);
  }
  const std::string path = GKLocalPlayer::identityPath();
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary)
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n\t<key>playerID</key>\n"
         "\t<string>G:KEPT</string>\n\t<key>alias</key>\n\t<string>Keep\xe9r</string>\n</dict>\n</plist>\n";
  setenv("VORLIX_GC_ALIAS", "Keeper Again", 1);

  EXPECT_EQ(signInFailure(), "");
  EXPECT_EQ(GKLocalPlayer::localPlayer()->playerID(), "G:KEPT");
  GKStore store(where_.connect());
  EXPECT_EQ(store.aliases({"G:KEPT"}).at("G:KEPT"), "Keeper Again");
  EXPECT_EQ(store.playerIDForAlias("Keeper Again"), "G:KEPT") << "no second player";
  const auto matches = store.matchesOf("G:KEPT");
  ASSERT_EQ(matches.size(), 1u);
  EXPECT_EQ(matches[0].matchID, "M-KEPT");
}

INSTANTIATE_TEST_SUITE_P(SQLite, DamagedIdentity, testing::Values(BackEnd::SQLite), backEndName);
INSTANTIATE_TEST_SUITE_P(PostgreSQL, DamagedIdentity, testing::Values(BackEnd::PostgreSQL), backEndName);

// The repair of a damaged identity killed after each of its changes on the disk (the file's
// bytes kept aside, the file replaced, the copy's bytes kept aside, the copy replaced): the next
// start signs in as the same player, never as a stranger, and the damaged bytes are still there.
// Either the file lost its player ID and the copy its alias, or the file its alias and the copy
// its player ID: the repair rewrites both. In the second, only the file still names the player,
// so it must stay at its path while its bytes are kept aside; a repair that moved it away before
// writing the new one, killed between the two, left a copy that names no one.
class IdentityRepair : public StoreReasonsFixture {
 protected:
  IdentityRepair() : StoreReasonsFixture(BackEnd::SQLite) {}
};

// A file missing beside the bytes a repair kept aside was lost by an older game's repair, which
// moved it away before writing the new one: it is read from its copy. Missing alone, it was
// deleted, and the profile starts as a new player.
TEST_F(IdentityRepair, AFileMissingBesideItsKeptBytesIsReadFromItsCopy) {
  const std::string path = GKLocalPlayer::identityPath();
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  const Value identity(Dictionary{{Value("playerID"), Value("G:KEPT")}, {Value("alias"), Value("Keeper")}});
  const struct {
    const char* left;
    bool keptAside;
    const char* playerID;
  } cases[] = {{"the copy and the damaged bytes", true, "G:KEPT"}, {"the copy alone", false, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.left);
    std::filesystem::remove(path + ".damaged");
    ASSERT_TRUE(PropertyListFile::writeToFile_atomically(identity, GKIdentityFile::copyPath(path), true));
    if (c.keptAside) std::ofstream(path + ".damaged") << "damaged";
    const GKIdentityFile::Contents read = GKIdentityFile::read(path);
    EXPECT_EQ(read.playerID, c.playerID);
    EXPECT_EQ(read.alias, c.keptAside ? "Keeper" : "");
  }
}

// The start a repair step kills, run as a second process by the case below.
TEST(IdentityRepairStart, DISABLED_SignsIn) {
  std::optional<std::string> why;
  GKLocalPlayer::localPlayer()->authenticateWithCompletionHandler(
      [&why](const Ref<NSError>& e) { why = e ? e->localizedFailureReason() : std::string(); });
  settleGameCenter();
  EXPECT_EQ(why.value_or("(no answer)"), "");
  EXPECT_EQ(GKLocalPlayer::localPlayer()->playerID(), "G:KEPT");
}

TEST_F(IdentityRepair, AKillAtAnyStepLeavesThePlayerHimself) {
  GKStore(where_.connect()).savePlayer("G:KEPT", "Keeper");
  const std::string path = GKLocalPlayer::identityPath();
  const std::string folder = std::filesystem::path(path).parent_path().string();
  const auto identity = [](const std::string& playerID, const std::string& alias) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n\t<key>playerID</key>\n\t<string>" +
           playerID + "</string>\n\t<key>alias</key>\n\t<string>" + alias + "</string>\n</dict>\n</plist>\n";
  };
  const struct {
    const char* lost;
    std::string file, copy;
  } damages[] = {
      {"the file's player ID, the copy's alias", identity("G:KE\xe9PT", "Keeper"), identity("G:KEPT", "Keep\xe9r")},
      {"the file's alias, the copy's player ID", identity("G:KEPT", "Keep\xe9r"), identity("G:KE\xe9PT", "Keeper")},
  };
  const auto bytesOf = [](const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const struct {
    int killedAfter;
    int status;  // of the killed start: the fail-point's, or 0 where the repair has fewer steps
  } steps[] = {{1, 86}, {2, 86}, {3, 86}, {4, 86}, {5, 0}};
  setenv("VORLIX_GC_ALIAS", "Keeper Again", 1);
  for (const auto& damage : damages) {
    for (const auto& step : steps) {
      SCOPED_TRACE(std::string(damage.lost) + ", killed after step " + std::to_string(step.killedAfter));
      const std::string& damagedFile = damage.file;
      std::filesystem::remove_all(folder);
      std::filesystem::create_directories(folder);
      std::ofstream(path, std::ios::binary) << damagedFile;
      std::ofstream(GKIdentityFile::copyPath(path), std::ios::binary) << damage.copy;

      EXPECT_EQ(testsupport::exitStatusOfSecondProcess(
                    testsupport::oneCaseArguments("IdentityRepairStart.DISABLED_SignsIn"),
                    {"VORLIX_CONTAINER=" + folder_, "VORLIX_REPAIR_EXIT_AFTER_STEP=" + std::to_string(step.killedAfter)}),
                step.status);
      // The next start.
      GKLocalPlayer::localPlayer()->setAuthenticatedPlayer("", "");
      EXPECT_EQ(signInFailure(), "");
      EXPECT_EQ(GKLocalPlayer::localPlayer()->playerID(), "G:KEPT");
      EXPECT_EQ(GKStore(where_.connect()).playerIDForAlias("Keeper Again"), "G:KEPT") << "no second player";
      const std::string keptAside = bytesOf(path + ".damaged");
      EXPECT_TRUE(bytesOf(path) == damagedFile || keptAside == damagedFile) << "the damaged file's bytes are kept";
      EXPECT_EQ(GKIdentityFile::read(path).playerID, "G:KEPT");
    }
  }
}

}  // namespace
