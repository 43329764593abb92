#pragma once
// One connection to the database behind the match service. The rules of the service (GKStore)
// are written once in portable SQL over this small interface; each back end only knows how to
// run a statement, bind parameters and hold a transaction.
//
// Statements use "?" for parameters; a back end whose server wants another mark rewrites them.
// Column values come back as Value: null, integer, real, string or data (blob columns).
//
// Text comes from other players' processes, which may write anything: a row holding text that
// is not UTF-8, or holds a NUL, is damaged; the back end leaves it out of the answer and logs
// it, so no caller ever sees such text (a match whose seat row is left out has no two seats and
// is skipped as a whole).
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "Value.h"

// The database cannot be reached (file gone, server down): the service answers -1004.
class GKStoreUnreachable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A statement failed for another reason (a constraint, a busy lock past its time-out, no
// permission, a full disk, a read-only file). Its text is the database's own reason, as the
// player is told it.
class GKStoreFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class GKStoreConnection {
 public:
  using Row = std::vector<Value>;

  virtual ~GKStoreConnection() = default;

  // Runs one statement with its parameters; the rows it answers (none for a write).
  virtual std::vector<Row> query(const std::string& sql, const std::vector<Value>& parameters = {}) = 0;
  // A write transaction that other writers wait for (SQLite: BEGIN IMMEDIATE; PostgreSQL:
  // serialised by a lock on the counter row), so a check and the write that follows it see
  // the same state.
  virtual void beginWrite() = 0;
  // A read-only transaction whose statements all see one state of the database, whatever other
  // connections commit meanwhile (SQLite: a deferred BEGIN, the snapshot taken at its first
  // read; PostgreSQL: REPEATABLE READ). Ended by commit().
  virtual void beginRead() = 0;
  virtual void commit() = 0;
  virtual void rollback() = 0;
  // The column type of opaque bytes.
  virtual std::string blobType() const = 0;
  // Makes sure the connection is usable before an operation: reconnects when it can, throws
  // GKStoreUnreachable when it cannot.
  virtual void ensureReachable() = 0;
  // Whether the table exists, from the database's catalogue (a query of a missing table would
  // be an error in the server's log).
  virtual bool hasTable(const std::string& name) = 0;
  // A transaction for creating and upgrading the tables that every other process opening the
  // store waits for, so only one of them makes what is missing (SQLite: BEGIN IMMEDIATE;
  // PostgreSQL: a transaction-scoped advisory lock, since the counter row may not exist yet).
  virtual void beginSchemaChange() = 0;

 protected:
  // Text a row may hand on: UTF-8 without NUL characters.
  static bool isCleanText(std::string_view text);
  // Logs a row left out for its damaged text.
  static void skipDamagedRow(const std::string& sql);
};
