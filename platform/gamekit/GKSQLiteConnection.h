#pragma once
// The store in one SQLite file: WAL (readers never wait for the writer), a busy time-out so a
// second process waits for a running transaction instead of failing, and BEGIN IMMEDIATE for
// writes. A file that vanishes or is replaced while the game runs counts as unreachable until
// it is back: the connection watches the file's identity, since an open connection would go on
// writing into a deleted file. A file opened while it could not be written is opened again
// once it can, so a store whose rights come back takes writes without a restart.
#include <sqlite3.h>
#include <sys/types.h>

#include "GKStoreConnection.h"

class GKSQLiteConnection final : public GKStoreConnection {
 public:
  // Opens the file, and creates it readable by its owner alone (its WAL and shared-memory
  // files too) when it is missing; throws GKStoreUnreachable when its folder is missing.
  explicit GKSQLiteConnection(std::string path);
  ~GKSQLiteConnection() override;

  std::vector<Row> query(const std::string& sql, const std::vector<Value>& parameters = {}) override;
  void beginWrite() override { query("BEGIN IMMEDIATE"); }
  void beginRead() override { query("BEGIN"); }
  void commit() override { query("COMMIT"); }
  void rollback() override;
  std::string blobType() const override { return "BLOB"; }
  void ensureReachable() override;
  bool hasTable(const std::string& name) override;
  void beginSchemaChange() override { beginWrite(); }

 private:
  void open(bool create);
  void close();
  // Why the last statement failed: SQLite's words, but for a file of the store that could not
  // be read or written (full, or failing), which says which file and the system's reason.
  std::string failure() const;

  std::string path_;
  sqlite3* db_ = nullptr;
  dev_t device_ = 0;
  ino_t inode_ = 0;
};
