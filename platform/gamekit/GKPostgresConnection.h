#pragma once
// The store on a PostgreSQL server (libpq), for players on several machines. Writes take a row
// lock on the counter row, so two writers run one after the other as on SQLite. A lost
// connection is reset once per operation; when that fails the store counts as unreachable.
#include <libpq-fe.h>

#include "GKStoreConnection.h"

class GKPostgresConnection final : public GKStoreConnection {
 public:
  // Connects; throws GKStoreUnreachable when the server cannot be reached.
  explicit GKPostgresConnection(std::string url);
  ~GKPostgresConnection() override;

  std::vector<Row> query(const std::string& sql, const std::vector<Value>& parameters = {}) override;
  void beginWrite() override;
  void beginRead() override { query("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"); }
  void commit() override { query("COMMIT"); }
  void rollback() override;
  std::string blobType() const override { return "BYTEA"; }
  void ensureReachable() override;

 private:
  std::string url_;
  PGconn* conn_ = nullptr;
};
