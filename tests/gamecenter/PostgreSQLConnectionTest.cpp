// The store on a PostgreSQL server as its users run it: reached through any address libpq
// takes, and opened without a single error in the server's log, whether the start makes the
// tables, finds them made, or comes from a role that may only use them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include "GKService.h"
#include "SettleGameCenter.h"
#include "StoreBackEnds.h"
#include "../ScratchFolder.h"

namespace {

// The log's lines that say ERROR, among those written since `from` (a byte offset).
std::vector<std::string> errorLinesSince(std::uintmax_t from) {
  std::ifstream log(postgresServerLog());
  log.seekg(static_cast<std::streamoff>(from));
  std::vector<std::string> errors;
  std::string line;
  while (std::getline(log, line))
    if (line.find("ERROR:") != std::string::npos) errors.push_back(line);
  return errors;
}

// A value of libpq's keyword/value form, quoted: the build's folder, which the socket's folder
// lies in, may hold a space.
std::string libpqQuoted(const std::string& value) {
  std::string quoted = "'";
  for (const char c : value) {
    if (c == '\'' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "'";
}

std::string joined(const std::vector<std::string>& lines) {
  std::ostringstream out;
  for (const auto& l : lines) out << l << "\n";
  return out.str();
}

TEST(PostgreSQLServerLog, StartsLeaveNoErrorInTheServersLog) {
  ASSERT_TRUE(std::filesystem::exists(postgresServerLog())) << postgresServerLog();
  const auto before = std::filesystem::file_size(postgresServerLog());
  StoreLocation where(BackEnd::PostgreSQL);
  {
    // Two first starts at once, as two players' games on an empty database.
    std::vector<std::thread> starts;
    for (int i = 0; i < 2; ++i) starts.emplace_back([&] { GKStore first(where.connect()); });
    for (auto& t : starts) t.join();
  }
  GKStore later(where.connect());
  later.findMatch("ALICE", "", "M1", 1);
  later.endTurn("M1", "ALICE", 1, Data{1}, "", 2);
  // A player's role that may use the tables but not make them.
  const std::string role = "player_" + std::to_string(::getpid());
  GKPostgresConnection admin(postgresURL(where.database()));
  admin.query("DROP ROLE IF EXISTS " + role);
  admin.query("CREATE ROLE " + role + " LOGIN");
  admin.query("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO " + role);
  {
    GKStore player(std::make_unique<GKPostgresConnection>(postgresURL(where.database(), role)));
    EXPECT_EQ(player.findMatch("BOB", "", "M2", 3).matchID, "M1");
  }
  EXPECT_EQ(joined(errorLinesSince(before)), "");

  // The log is read where the server writes it: a statement made to fail shows.
  EXPECT_THROW(admin.query("SELECT * FROM gk_no_such_table"), GKStoreFailure);
  EXPECT_NE(joined(errorLinesSince(before)).find("gk_no_such_table"), std::string::npos);
  admin.query("REVOKE ALL ON ALL TABLES IN SCHEMA public FROM " + role);
  admin.query("DROP ROLE " + role);
}

// Every form of address libpq takes reaches the same store: a URL, keyword/value pairs, and a
// service of pg_service.conf named by itself or in a URL.
TEST(PostgreSQLConnection, EveryAddressLibpqTakesReachesTheStore) {
  StoreLocation where(BackEnd::PostgreSQL);
  const testsupport::ScratchFolder scratch("vorlix-gcs");
  const std::string folder = scratch.path().string();
  const std::string url = where.location();
  const std::string host = url.substr(url.find("host=") + 5, url.find('&') - url.find("host=") - 5);
  std::ofstream(folder + "/pg_service.conf") << "[vorlix_test]\nhost=" << host << "\ndbname=" << where.database()
                                             << "\nuser=postgres\n";
  setenv("PGSERVICEFILE", (folder + "/pg_service.conf").c_str(), 1);
  const std::string forms[] = {
      url,
      "host=" + libpqQuoted(host) + " dbname=" + where.database() + " user=postgres",
      "service=vorlix_test",
      "postgresql://?service=vorlix_test",
  };
  const auto cwd = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  for (std::size_t i = 0; i < std::size(forms); ++i) {
    SCOPED_TRACE(forms[i]);
    setenv("VORLIX_GC_STORE", forms[i].c_str(), 1);
    GKService::shared().closeStore();
    // A character, not a one-character string, before a temporary string: GCC 12 at -O3 warns of an
    // overlapping copy there (-Wrestrict, a false positive).
    const std::string player = 'P' + std::to_string(i);
    GKService::shared().perform([player](GKStore& s) { s.savePlayer(player, "Player " + player); }, nullptr);
    settleGameCenter();
    GKStore check(where.connect());
    EXPECT_EQ(check.aliases({player}).count(player), 1u);
  }
  // No form was taken for a file name.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);
  std::filesystem::current_path(cwd);
  GKService::shared().closeStore();
  unsetenv("VORLIX_GC_STORE");
  unsetenv("PGSERVICEFILE");
}

// A password written in the address is found wherever libpq would read it, so the game can
// say it belongs in the password file.
TEST(PostgreSQLConnection, APasswordInTheAddressIsFound) {
  const struct {
    const char* address;
    bool password;
  } kCases[] = {
      {"postgresql://alice:secret@db.example/vorlix", true},
      {"postgresql://db.example/vorlix?password=secret", true},
      {"host=db.example password=secret dbname=vorlix", true},
      {"postgresql://alice@db.example/vorlix?sslmode=verify-full", false},
      {"service=vorlix", false},
  };
  for (const auto& c : kCases) EXPECT_EQ(GKPostgresConnection::holdsPassword(c.address), c.password) << c.address;
}

}  // namespace
