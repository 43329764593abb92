#pragma once
// The two back ends of the match service, for tests that run the same cases on both. The
// PostgreSQL cases use the throwaway server of the ctest fixture (VORLIX_TEST_PG_URL); without
// it they fail, never skip.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "GKPostgresConnection.h"
#include "GKSQLiteConnection.h"
#include "GKStore.h"

enum class BackEnd { SQLite, PostgreSQL };

// The fixture server's address (VORLIX_TEST_PG_URL), for the database "postgres" as its
// superuser; empty outside ctest.
std::string postgresServerURL();
// The fixture's address for another database and user.
std::string postgresURL(const std::string& database, const std::string& user = "postgres");
// The fixture server's log file (server.log in the folder the address's host names).
std::string postgresServerLog();

inline void PrintTo(BackEnd backEnd, std::ostream* out) {
  *out << (backEnd == BackEnd::SQLite ? "SQLite" : "PostgreSQL");
}

inline std::string backEndName(const testing::TestParamInfo<BackEnd>& info) {
  return info.param == BackEnd::SQLite ? "SQLite" : "PostgreSQL";
}

// A fresh, empty store location for one test: a SQLite file in a new folder, or a new
// database on the fixture's server (in `postgresEncoding` when given: SQL_ASCII keeps any
// bytes, as a store another program wrote may).
class StoreLocation {
 public:
  explicit StoreLocation(BackEnd backEnd, const std::string& postgresEncoding = "");
  ~StoreLocation();
  const std::string& location() const { return location_; }
  std::unique_ptr<GKStoreConnection> connect() const;
  // The PostgreSQL database's name; empty for SQLite.
  const std::string& database() const { return database_; }

 private:
  BackEnd backEnd_;
  std::string folder_;
  std::string location_;
  std::string database_;
};
