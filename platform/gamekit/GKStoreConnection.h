#pragma once
// One connection to the database behind the match service. The rules of the service (GKStore)
// are written once in portable SQL over this small interface; each back end only knows how to
// run a statement, bind parameters and hold a transaction.
//
// Statements use "?" for parameters; a back end whose server wants another mark rewrites them.
// Column values come back as Value: null, integer, real, string or data (blob columns).
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "Value.h"

// The database cannot be reached (file gone, server down): the service answers -1009.
class GKStoreUnreachable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A statement failed for another reason (a constraint, a busy lock past its time-out).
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
};
