#include "GKPostgresConnection.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Text results: bytea comes as "\x" and hex digits.
Data fromHex(const char* text, int length) {
  Data bytes;
  if (length < 2 || text[0] != '\\' || text[1] != 'x') return bytes;
  const auto nibble = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
  };
  bytes.reserve(static_cast<std::size_t>(length - 2) / 2);
  for (int i = 2; i + 1 < length; i += 2) bytes.push_back(static_cast<std::uint8_t>(nibble(text[i]) * 16 + nibble(text[i + 1])));
  return bytes;
}

// libpq numbers its parameters: "?" becomes "$1", "$2", ...
std::string numbered(const std::string& sql) {
  std::string out;
  int n = 0;
  for (const char c : sql) {
    // A character, not a one-character string, before a temporary string: GCC 12 at -O3 warns of an
    // overlapping copy there (-Wrestrict, a false positive).
    if (c == '?') out += '$' + std::to_string(++n);
    else out += c;
  }
  return out;
}

// As long as SQLite's busy time-out: one match row, at most a few megabytes of match data.
constexpr int kLockTimeoutMs = 5000;

// The advisory lock that makes the tables' creation one process at a time ("vorlix" in ASCII).
constexpr std::int64_t kSchemaLock = 0x766f726c6978;

// The server's codes for "no schema has been selected to create in" (the search path names no
// schema this role may use) and for a permission refused.
constexpr const char* kNoSchemaToCreateIn = "3F000";
constexpr const char* kInsufficientPrivilege = "42501";

// libpq's message of a failed connection without its hints: the first line holds the reason
// ("connection to server ... failed: Connection refused"), the lines after it advice ("Is the
// server running...?"), and the player reads the reason inside a sentence of ours.
std::string postgresReason(const char* message) {
  std::string line = message ? message : "";
  line.erase(std::min(line.find('\n'), line.size()));
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) line.pop_back();
  return line;
}

constexpr Oid kByteaOid = 17, kInt8Oid = 20, kInt4Oid = 23, kFloat8Oid = 701, kTextOid = 25;

}  // namespace

bool GKPostgresConnection::holdsPassword(const std::string& conninfo) {
  PQconninfoOption* options = PQconninfoParse(conninfo.c_str(), nullptr);
  if (!options) return false;
  bool found = false;
  for (const PQconninfoOption* o = options; o->keyword; ++o)
    if (std::string(o->keyword) == "password" && o->val && *o->val) found = true;
  PQconninfoFree(options);
  return found;
}

GKPostgresConnection::GKPostgresConnection(std::string conninfo) : conninfo_(std::move(conninfo)) {
  // libpq fills in what the string leaves out, as for any of its programs: the service file,
  // the PG* environment, the password file, sslmode and the root certificate.
  conn_ = PQconnectdb(conninfo_.c_str());
  if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
    const std::string why = conn_ ? postgresReason(PQerrorMessage(conn_)) : "out of memory";
    if (conn_) PQfinish(conn_);
    conn_ = nullptr;
    throw GKStoreUnreachable("cannot reach the PostgreSQL store: " + why);
  }
  configureSession();
}

void GKPostgresConnection::configureSession() {
  query("SET client_min_messages TO WARNING");
  // A writer stuck on another's lock ends in an error the player is told, as on SQLite, rather
  // than holding the service's one worker for ever; a time-out the player set (PGOPTIONS, the
  // role's settings) stays.
  query("SELECT set_config('lock_timeout', ?, false) WHERE current_setting('lock_timeout') = '0'",
        {std::to_string(kLockTimeoutMs) + "ms"});
}

GKPostgresConnection::~GKPostgresConnection() {
  if (conn_) PQfinish(conn_);
}

void GKPostgresConnection::ensureReachable() {
  if (conn_ && PQstatus(conn_) == CONNECTION_OK) {
    // A server that went away shows only when asked.
    PGresult* r = PQexec(conn_, "SELECT 1");
    const bool ok = PQresultStatus(r) == PGRES_TUPLES_OK;
    PQclear(r);
    if (ok) return;
  }
  if (!conn_) throw GKStoreUnreachable("the PostgreSQL store is not connected");
  PQreset(conn_);
  if (PQstatus(conn_) != CONNECTION_OK)
    throw GKStoreUnreachable("the PostgreSQL store is unreachable: " + postgresReason(PQerrorMessage(conn_)));
  // A reset is a new session: the settings of the last one are gone.
  configureSession();
}

void GKPostgresConnection::beginWrite() {
  query("BEGIN");
  query("SELECT version FROM gk_meta WHERE id = 1 FOR UPDATE");
}

void GKPostgresConnection::beginSchemaChange() {
  query("BEGIN");
  query("SELECT pg_advisory_xact_lock(?)", {kSchemaLock});
}

bool GKPostgresConnection::hasTable(const std::string& name) {
  // Resolved through the search path, as the statements that use the table resolve it.
  return !query("SELECT 1 WHERE to_regclass(?) IS NOT NULL", {name}).empty();
}

void GKPostgresConnection::rollback() {
  if (conn_ && PQtransactionStatus(conn_) != PQTRANS_IDLE) {
    PGresult* r = PQexec(conn_, "ROLLBACK");
    PQclear(r);
  }
}

std::vector<GKStoreConnection::Row> GKPostgresConnection::query(const std::string& sql,
                                                                const std::vector<Value>& parameters) {
  if (!conn_) throw GKStoreUnreachable("the PostgreSQL store is not connected");
  std::vector<std::string> texts(parameters.size());
  std::vector<const char*> values(parameters.size());
  std::vector<int> lengths(parameters.size()), formats(parameters.size());
  std::vector<Oid> types(parameters.size());
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    const Value& p = parameters[i];
    if (p.isNull()) {
      values[i] = nullptr;
      continue;
    }
    if (p.isData()) {
      types[i] = kByteaOid;
      formats[i] = 1;
      lengths[i] = static_cast<int>(p.data().size());
      values[i] = p.data().empty() ? "" : reinterpret_cast<const char*>(p.data().data());
      continue;
    }
    if (p.isString()) {
      types[i] = kTextOid;
      texts[i] = p.string();
    } else if (p.isReal()) {
      types[i] = kFloat8Oid;
      char buffer[64];
      std::snprintf(buffer, sizeof buffer, "%.17g", p.doubleValue());
      texts[i] = buffer;
    } else {
      types[i] = kInt8Oid;
      texts[i] = std::to_string(p.integerValue());
    }
    values[i] = texts[i].c_str();
    lengths[i] = static_cast<int>(texts[i].size());
  }
  PGresult* result = PQexecParams(conn_, numbered(sql).c_str(), static_cast<int>(parameters.size()), types.data(),
                                  values.data(), lengths.data(), formats.data(), 0);
  struct Clear {
    PGresult* r;
    ~Clear() { PQclear(r); }
  } clear{result};
  const ExecStatusType status = PQresultStatus(result);
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
    if (PQstatus(conn_) != CONNECTION_OK)
      throw GKStoreUnreachable("the PostgreSQL store went away: " + postgresReason(PQerrorMessage(conn_)));
    // The server's own sentence ("permission denied for table gk_meta"), without the severity
    // and the line breaks libpq's full message carries.
    const char* primary = PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY);
    std::string reason = primary && *primary ? primary : PQerrorMessage(conn_);
    // A role that may not make the tables met a store whose tables are not made (or not up to
    // date): only a game started as the schema's owner makes them, so that is what mends it.
    const char* state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
    const std::string code = state ? state : "";
    if (code == kNoSchemaToCreateIn || (code == kInsufficientPrivilege && sql.rfind("CREATE ", 0) == 0))
      reason += ". The Game Center tables are not made yet, or not up to date, and this player may not make them: "
                "the schema's owner starts the game once first, then grants the players the use of the schema and "
                "its tables";
    throw GKStoreFailure(reason);
  }
  std::vector<Row> rows;
  const int columns = PQnfields(result);
  for (int r = 0; r < PQntuples(result); ++r) {
    Row row;
    bool damaged = false;
    for (int c = 0; c < columns; ++c) {
      if (PQgetisnull(result, r, c)) {
        row.emplace_back();
        continue;
      }
      const char* text = PQgetvalue(result, r, c);
      const int length = PQgetlength(result, r, c);
      switch (PQftype(result, c)) {
        case kByteaOid: row.emplace_back(fromHex(text, length)); break;
        case kInt8Oid:
        case kInt4Oid:
        case 21: row.emplace_back(static_cast<std::int64_t>(std::strtoll(text, nullptr, 10))); break;
        case kFloat8Oid:
        case 700: row.emplace_back(std::strtod(text, nullptr)); break;
        default: {
          // A database whose encoding is SQL_ASCII hands text back as it was written.
          std::string value(text, static_cast<std::size_t>(length));
          damaged = damaged || !isCleanText(value);
          row.emplace_back(std::move(value));
        }
      }
    }
    if (damaged) skipDamagedRow(sql);
    else rows.push_back(std::move(row));
  }
  return rows;
}
