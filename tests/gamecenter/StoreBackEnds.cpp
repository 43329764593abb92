/*
 * Makes and removes the store a test case runs on, and builds the addresses that reach it. The
 * constructor settles location_, connect() opens a new connection to it at each call, and the
 * destructor removes what was made, using a separate admin connection for PostgreSQL.
 */
#include "StoreBackEnds.h"
#include "../ScratchFolder.h"

#include <atomic>
#include <unistd.h>

namespace {
// The fixture's folder: the value of the address's "host=" ("postgresql:///postgres?host=F&user=postgres").
std::string serverFolder() {
  const std::string url = postgresServerURL();
  const auto at = url.find("host=");
  if (at == std::string::npos) return {};
  const auto end = url.find('&', at);
  // Skips the five characters of "host=" and stops before the next '&':
  // "?host=/tmp/f&user=postgres" gives "/tmp/f".
  return url.substr(at + 5, end == std::string::npos ? std::string::npos : end - at - 5);
}
}  // namespace

std::string postgresServerURL() {
  const char* url = std::getenv("VORLIX_TEST_PG_URL");
  return url ? url : "";
}

std::string postgresURL(const std::string& database, const std::string& user) {
  return "postgresql:///" + database + "?host=" + serverFolder() + "&user=" + user;
}

std::string postgresServerLog() { return serverFolder() + "/server.log"; }

StoreLocation::StoreLocation(BackEnd backEnd, const std::string& postgresEncoding) : backEnd_(backEnd) {
  if (backEnd == BackEnd::SQLite) {
    folder_ = testsupport::makeScratchFolder("vorlix-gc");
    location_ = folder_ + "/store.sqlite";
    return;
  }
  const std::string url = postgresServerURL();
  if (url.empty()) {
    ADD_FAILURE() << "VORLIX_TEST_PG_URL is not set: run the PostgreSQL cases through ctest";
    // The recorded failure does not stop the constructor; database_ stays empty, so the destructor
    // drops nothing.
    location_ = "postgresql:///none?host=/nonexistent";
    return;
  }
  static std::atomic<int> counter{0};
  // The process ID keeps concurrent test processes apart, the counter the stores within one:
  // gk_4242_0, then gk_4242_1.
  database_ = "gk_" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
  GKPostgresConnection admin(url);
  admin.query("DROP DATABASE IF EXISTS " + database_);
  // PostgreSQL takes an encoding that differs from the template's only with template0; the C
  // locale fits any encoding.
  admin.query("CREATE DATABASE " + database_ +
              (postgresEncoding.empty() ? std::string()
                                        : " ENCODING '" + postgresEncoding + "' LC_COLLATE 'C' LC_CTYPE 'C' TEMPLATE template0"));
  location_ = postgresURL(database_);
}

StoreLocation::~StoreLocation() {
  if (backEnd_ == BackEnd::SQLite) {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  } else if (!database_.empty()) {
    try {
      GKPostgresConnection admin(postgresServerURL());
      // FORCE ends sessions still open on the database, which would otherwise make the drop fail.
      admin.query("DROP DATABASE IF EXISTS " + database_ + " WITH (FORCE)");
    } catch (const std::exception&) {
    }
  }
}

std::unique_ptr<GKStoreConnection> StoreLocation::connect() const {
  if (backEnd_ == BackEnd::SQLite) return std::make_unique<GKSQLiteConnection>(location_);
  return std::make_unique<GKPostgresConnection>(location_);
}
