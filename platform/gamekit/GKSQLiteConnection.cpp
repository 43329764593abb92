#include "GKSQLiteConnection.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <system_error>
#include <thread>

#include "TestHookNumber.h"

namespace {
// Long enough for the other process's transaction (one match row, at most a few megabytes of
// match data), short enough that a stuck writer turns into an error the caller can retry.
constexpr int kBusyTimeoutMs = 5000;

// The wait for another process's write lock, in milliseconds: kBusyTimeoutMs, or the test hook
// VORLIX_GC_BUSY_TIMEOUT (seconds, in the range TestHookNumber gives it), so a test that
// holds the lock through many tries of a turn does not wait out the full time on each. Read
// once.
int busyTimeoutMs() {
  static const int ms = [] {
    const std::optional<double> seconds = TestHookNumber::read("VORLIX_GC_BUSY_TIMEOUT");
    return seconds ? std::max(1, static_cast<int>(*seconds * 1000)) : kBusyTimeoutMs;
  }();
  return ms;
}

bool fileIdentity(const std::string& path, dev_t& device, ino_t& inode) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return false;
  device = st.st_dev;
  inode = st.st_ino;
  return true;
}
// The store holds the player's matches and messages: a store made here is its owner's alone,
// whatever the umask. SQLite gives its WAL and shared-memory files the mode of the database
// file, so making that file first, empty (which SQLite takes as a new database), makes all three
// so. A store that is there keeps its mode: one shared by several players of a machine needs it.
void createPrivately(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd >= 0) ::close(fd);
}
}  // namespace

GKSQLiteConnection::GKSQLiteConnection(std::string path) : path_(std::move(path)) { open(true); }

GKSQLiteConnection::~GKSQLiteConnection() { close(); }

void GKSQLiteConnection::open(bool create) {
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
  if (create) createPrivately(path_);
  if (sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
    close();
    throw GKStoreUnreachable("cannot open " + path_ + ": " + why);
  }
  sqlite3_busy_timeout(db_, busyTimeoutMs());
  try {
    query("PRAGMA journal_mode=WAL");
    // In WAL mode NORMAL never corrupts the file; a power cut may lose the last turns, which the
    // game sends again from its queue.
    query("PRAGMA synchronous=NORMAL");
  } catch (...) {
    // A file that is not a database opens and fails only here. Thrown from the constructor, the
    // destructor never runs: the handle is closed here, or every try of a damaged store would
    // keep a descriptor and SQLite's caches for the rest of the run.
    close();
    throw;
  }
  if (!fileIdentity(path_, device_, inode_)) {
    close();
    throw GKStoreUnreachable("cannot open " + path_);
  }
}

void GKSQLiteConnection::close() {
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

void GKSQLiteConnection::ensureReachable() {
  dev_t device = 0;
  ino_t inode = 0;
  if (!fileIdentity(path_, device, inode)) {
    close();
    throw GKStoreUnreachable("the store " + path_ + " is gone");
  }
  // SQLite opens a file it may not write read-only and keeps it so: once the file may be
  // written again (its rights given back), only a new connection writes to it.
  const bool writableAgain = db_ && sqlite3_db_readonly(db_, "main") == 1 && ::access(path_.c_str(), W_OK) == 0;
  if (db_ && device == device_ && inode == inode_ && !writableAgain) return;
  close();
  open(false);
}

std::string GKSQLiteConnection::failure() const {
  const int code = sqlite3_extended_errcode(db_);
  if ((code & 0xff) != SQLITE_IOERR && code != SQLITE_FULL) return sqlite3_errmsg(db_);
  // SQLite words these "disk I/O error" or "database or disk is full", whatever the file and
  // the cause: the player needs where to look and why.
  const bool shared = code == SQLITE_IOERR_SHMOPEN || code == SQLITE_IOERR_SHMSIZE || code == SQLITE_IOERR_SHMLOCK ||
                      code == SQLITE_IOERR_SHMMAP;
  const bool reading = code == SQLITE_IOERR_READ || code == SQLITE_IOERR_SHORT_READ;
  const int system = sqlite3_system_errno(db_);
  return "the store's file " + path_ + (shared ? "-shm" : "") + " could not be " + (reading ? "read" : "written") +
         ": " + (system != 0 ? std::generic_category().message(system) : std::string(sqlite3_errmsg(db_)));
}

bool GKSQLiteConnection::hasTable(const std::string& name) {
  return !query("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?", {name}).empty();
}

void GKSQLiteConnection::rollback() {
  if (db_ && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

std::vector<GKStoreConnection::Row> GKSQLiteConnection::query(const std::string& sql,
                                                              const std::vector<Value>& parameters) {
  if (!db_) throw GKStoreUnreachable("the store " + path_ + " is not open");
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
    throw GKStoreFailure(failure());
  struct Finalize {
    sqlite3_stmt* s;
    ~Finalize() { sqlite3_finalize(s); }
  } finalize{statement};
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    const Value& p = parameters[i];
    const int index = static_cast<int>(i) + 1;
    if (p.isNull()) {
      sqlite3_bind_null(statement, index);
    } else if (p.isData()) {
      const Data& d = p.data();
      sqlite3_bind_blob64(statement, index, d.empty() ? "" : static_cast<const void*>(d.data()), d.size(),
                          SQLITE_TRANSIENT);
    } else if (p.isString()) {
      sqlite3_bind_text64(statement, index, p.string().data(), p.string().size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    } else if (p.isReal()) {
      sqlite3_bind_double(statement, index, p.doubleValue());
    } else {
      sqlite3_bind_int64(statement, index, p.integerValue());
    }
  }
  std::vector<Row> rows;
  // The busy handler does not cover every wait (a second process turning the file to WAL, or
  // starting its write just as this one does): such a statement, which has done nothing yet,
  // is run again for as long as the busy time-out.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(busyTimeoutMs());
  bool answered = false;
  for (;;) {
    const int step = sqlite3_step(statement);
    if (step == SQLITE_DONE) break;
    if ((step == SQLITE_BUSY || step == SQLITE_LOCKED) && !answered &&
        std::chrono::steady_clock::now() < deadline) {
      sqlite3_reset(statement);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      continue;
    }
    if (step != SQLITE_ROW) throw GKStoreFailure(failure());
    answered = true;
    Row row;
    bool damaged = false;
    const int columns = sqlite3_column_count(statement);
    for (int c = 0; c < columns; ++c) {
      switch (sqlite3_column_type(statement, c)) {
        case SQLITE_NULL: row.emplace_back(); break;
        case SQLITE_INTEGER: row.emplace_back(static_cast<std::int64_t>(sqlite3_column_int64(statement, c))); break;
        case SQLITE_FLOAT: row.emplace_back(sqlite3_column_double(statement, c)); break;
        case SQLITE_BLOB: {
          const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement, c));
          row.emplace_back(Data(bytes, bytes + sqlite3_column_bytes(statement, c)));
          break;
        }
        default: {
          std::string text(reinterpret_cast<const char*>(sqlite3_column_text(statement, c)),
                           static_cast<std::size_t>(sqlite3_column_bytes(statement, c)));
          damaged = damaged || !isCleanText(text);
          row.emplace_back(std::move(text));
        }
      }
    }
    if (damaged) skipDamagedRow(sql);
    else rows.push_back(std::move(row));
  }
  return rows;
}
