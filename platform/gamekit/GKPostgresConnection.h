#pragma once
// The store on a PostgreSQL server (libpq), for players on several machines. Writes take a row
// lock on the counter row, so two writers run one after the other as on SQLite. A lost
// connection is reset once per operation; when that fails the store counts as unreachable.
//
// The connection is libpq's own: a URL ("postgresql://host/db?sslmode=verify-full") or a
// keyword/value string ("service=vorlix"), completed by libpq from pg_service.conf, the PG*
// environment, ~/.pgpass and ~/.postgresql/root.crt exactly as psql completes it.
#include <libpq-fe.h>

#include "GKStoreConnection.h"

class GKPostgresConnection final : public GKStoreConnection {
 public:
  // Connects; throws GKStoreUnreachable when the server cannot be reached.
  explicit GKPostgresConnection(std::string conninfo);
  ~GKPostgresConnection() override;

  std::vector<Row> query(const std::string& sql, const std::vector<Value>& parameters = {}) override;
  void beginWrite() override;
  void beginRead() override { query("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"); }
  void commit() override { query("COMMIT"); }
  void rollback() override;
  std::string blobType() const override { return "BYTEA"; }
  void ensureReachable() override;
  bool hasTable(const std::string& name) override;
  void beginSchemaChange() override;

  // Whether the connection string itself holds a password (rather than leaving it to the
  // password file).
  static bool holdsPassword(const std::string& conninfo);

 private:
  // What every session of the store sets: quiet notices, a time-out for lock waits.
  void configureSession();

  std::string conninfo_;
  PGconn* conn_ = nullptr;
};
