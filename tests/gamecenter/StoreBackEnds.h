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

inline void PrintTo(BackEnd backEnd, std::ostream* out) {
  *out << (backEnd == BackEnd::SQLite ? "SQLite" : "PostgreSQL");
}

inline std::string backEndName(const testing::TestParamInfo<BackEnd>& info) {
  return info.param == BackEnd::SQLite ? "SQLite" : "PostgreSQL";
}

// A fresh, empty store location for one test: a SQLite file in a new folder, or a new
// database on the fixture's server.
class StoreLocation {
 public:
  explicit StoreLocation(BackEnd backEnd);
  ~StoreLocation();
  const std::string& location() const { return location_; }
  std::unique_ptr<GKStoreConnection> connect() const;

 private:
  BackEnd backEnd_;
  std::string folder_;
  std::string location_;
  std::string database_;
};
