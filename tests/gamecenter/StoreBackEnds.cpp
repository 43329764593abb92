#include "StoreBackEnds.h"

#include <atomic>
#include <unistd.h>

namespace {
std::string serverURL() {
  const char* url = std::getenv("VORLIX_TEST_PG_URL");
  return url ? url : "";
}

// The fixture's URL with another database name: "postgresql:///postgres?host=..." style.
std::string withDatabase(const std::string& url, const std::string& database) {
  const auto q = url.find('?');
  const std::string query = q == std::string::npos ? "" : url.substr(q);
  return "postgresql:///" + database + query;
}
}  // namespace

StoreLocation::StoreLocation(BackEnd backEnd) : backEnd_(backEnd) {
  if (backEnd == BackEnd::SQLite) {
    char pattern[] = "/tmp/vorlix-gc-XXXXXX";
    folder_ = mkdtemp(pattern);
    location_ = folder_ + "/store.sqlite";
    return;
  }
  const std::string url = serverURL();
  if (url.empty()) {
    ADD_FAILURE() << "VORLIX_TEST_PG_URL is not set: run the PostgreSQL cases through ctest";
    location_ = "postgresql:///none?host=/nonexistent";
    return;
  }
  static std::atomic<int> counter{0};
  database_ = "gk_" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
  GKPostgresConnection admin(url);
  admin.query("DROP DATABASE IF EXISTS " + database_);
  admin.query("CREATE DATABASE " + database_);
  location_ = withDatabase(url, database_);
}

StoreLocation::~StoreLocation() {
  if (backEnd_ == BackEnd::SQLite) {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  } else if (!database_.empty()) {
    try {
      GKPostgresConnection admin(serverURL());
      admin.query("DROP DATABASE IF EXISTS " + database_ + " WITH (FORCE)");
    } catch (const std::exception&) {
    }
  }
}

std::unique_ptr<GKStoreConnection> StoreLocation::connect() const {
  if (backEnd_ == BackEnd::SQLite) return std::make_unique<GKSQLiteConnection>(location_);
  return std::make_unique<GKPostgresConnection>(location_);
}
