#include "GKStore.h"

#include <algorithm>
#include <atomic>
#include <iterator>
#include <map>
#include <string_view>

#include "GKAlias.h"
#include "GKDigest.h"
#include "NSLog.h"

namespace {

// The store remembers which turn data a match has taken without keeping every turn's bytes.
std::int64_t digest(const Data& data) {
  return static_cast<std::int64_t>(gkDigest(std::string_view(reinterpret_cast<const char*>(data.data()), data.size())));
}

bool known(int value, std::initializer_list<int> allowed) {
  for (const int a : allowed)
    if (value == a) return true;
  return false;
}

std::optional<double> optionalReal(const Value& v) {
  if (v.isNull()) return std::nullopt;
  return v.doubleValue();
}

Value optionalValue(const std::optional<double>& v) { return v ? Value(*v) : Value(); }

// A match's own change count, wrapping as the store's counter does (a rogue row may hold any
// number).
std::int64_t nextChange(std::int64_t changes) { return changes >= GKStore::kMaxCounter || changes < 0 ? 1 : changes + 1; }
Value optionalString(const std::string& s) { return s.empty() ? Value() : Value(s); }

}  // namespace

GKStore::GKStore(std::unique_ptr<GKStoreConnection> connection) : db_(std::move(connection)) {
  static std::atomic<std::uint64_t> openings{0};
  serial_ = ++openings;
  createTables();
}

template <class Work>
auto GKStore::read(Work work) {
  db_->ensureReachable();
  try {
    db_->beginRead();
    auto result = work();
    db_->commit();
    return result;
  } catch (...) {
    db_->rollback();
    throw;
  }
}

template <class Work>
auto GKStore::write(Work work) {
  db_->ensureReachable();
  // Inside: a begin can fail halfway (PostgreSQL's BEGIN done, the wait for the counter row's
  // lock timed out), and the transaction it left must not stay open for the next operation.
  try {
    db_->beginWrite();
    if constexpr (std::is_void_v<decltype(work())>) {
      work();
      bump();
      db_->commit();
    } else {
      auto result = work();
      bump();
      db_->commit();
      return result;
    }
  } catch (...) {
    db_->rollback();
    throw;
  }
}

namespace {

// The tables and their columns ("BLOB" stands for the back end's type of opaque bytes).
struct TableDefinition {
  const char* name;
  const char* columns;
};
constexpr TableDefinition kTables[] = {
    {"gk_meta", "id INTEGER PRIMARY KEY, version BIGINT NOT NULL"},
    {"gk_players", "player_id TEXT PRIMARY KEY, alias TEXT NOT NULL"},
    {"gk_friends", "player_id TEXT NOT NULL, friend_id TEXT NOT NULL, PRIMARY KEY (player_id, friend_id)"},
    {"gk_scores", "player_id TEXT NOT NULL, category TEXT NOT NULL, value BIGINT NOT NULL, reported DOUBLE "
                  "PRECISION NOT NULL"},
    {"gk_achievements", "player_id TEXT NOT NULL, identifier TEXT NOT NULL, percent DOUBLE PRECISION NOT NULL, "
                        "PRIMARY KEY (player_id, identifier)"},
    {"gk_matches", "match_id TEXT PRIMARY KEY, created DOUBLE PRECISION NOT NULL, status INTEGER NOT NULL, "
                   "current_seat INTEGER, data BLOB, message TEXT, changes BIGINT NOT NULL, writer TEXT"},
    {"gk_seats", "match_id TEXT NOT NULL, seat INTEGER NOT NULL, player_id TEXT, status INTEGER NOT NULL, outcome "
                 "INTEGER NOT NULL, last_turn DOUBLE PRECISION, PRIMARY KEY (match_id, seat)"},
    {"gk_turns", "match_id TEXT NOT NULL, digest BIGINT NOT NULL, PRIMARY KEY (match_id, digest)"},
    {"gk_schema", "id INTEGER PRIMARY KEY, version INTEGER NOT NULL"},
    // Each confusable skeleton of an alias (GKAlias::skeletons) and the one player it stands for.
    {"gk_alias_keys", "skeleton TEXT PRIMARY KEY, player_id TEXT NOT NULL"},
};

// Every skeleton of every player's alias stands for one player: the one the store keeps it
// for (gk_alias_keys), else the first player, in the order of their IDs, whose alias has it. A
// store made before aliases were kept apart may hold players whose aliases look alike: all
// keep them, the first holds their skeletons, and when he lets his alias go they pass to the
// next; so no new player takes that look while one of them has it. The kept skeletons are
// those the game that wrote last knew of: an older game knows fewer of an alias (not the
// capitals of a Cherokee letter that looks like a small Latin one) and writes its players'
// without them, so every look at the owners works out the ones missing from the aliases
// themselves (SQL has no skeletons), and a write claims them. One read of the players and
// their skeletons for each alias written or checked: a rare step. With `unclaimed`, the
// skeletons the table lacks, with their owners.
std::map<std::string, std::string> aliasKeyOwners(GKStoreConnection& db,
                                                  std::map<std::string, std::string>* unclaimed = nullptr) {
  std::map<std::string, std::string> owners;
  // A key whose player ID is no text (a rogue writer's) stands for nobody who can ask.
  for (const auto& row : db.query("SELECT skeleton, player_id FROM gk_alias_keys"))
    if (row[0].isString()) owners[row[0].string()] = row[1].isString() ? row[1].string() : std::string();
  for (const auto& row : db.query("SELECT player_id, alias FROM gk_players ORDER BY player_id")) {
    if (!row[0].isString() || !row[1].isString()) continue;
    for (const std::string& key : GKAlias::skeletons(row[1].string()))
      if (owners.emplace(key, row[0].string()).second && unclaimed) (*unclaimed)[key] = row[0].string();
  }
  return owners;
}

void claimAliasKeys(GKStoreConnection& db) {
  std::map<std::string, std::string> unclaimed;
  aliasKeyOwners(db, &unclaimed);
  for (const auto& [key, player] : unclaimed)
    db.query("INSERT INTO gk_alias_keys (skeleton, player_id) VALUES (?, ?)", {key, player});
}

// What is wrong with a match's seats (its rows of gk_seats, ordered by seat), in the words of
// the player whose list tells it; empty when it has its two, the first (0) and the second (1).
std::string seatsFault(const std::vector<GKStoreConnection::Row>& seats) {
  bool first = false, second = false;
  for (const auto& row : seats) {
    first = first || (row[0].isInteger() && row[0].integerValue() == 0);
    second = second || (row[0].isInteger() && row[0].integerValue() == 1);
  }
  if (!first && !second) return "it has a seat for neither player";
  if (!first) return "it has no seat for the player who started it";
  if (!second) return "it has no seat for a second player";
  if (seats.size() > 2) return "it has " + std::to_string(seats.size()) + " seats where a match has 2";
  return {};
}

// A store whose schema record was lost runs every change again: the column is added once.
void addChangeStamps(GKStoreConnection& db) {
  if (db.blobType() == "BYTEA") db.query("ALTER TABLE gk_matches ADD COLUMN IF NOT EXISTS stamp BIGINT");
  else if (db.query("SELECT 1 FROM pragma_table_info('gk_matches') WHERE name = 'stamp'").empty())
    db.query("ALTER TABLE gk_matches ADD COLUMN stamp BIGINT");
  db.query("CREATE INDEX IF NOT EXISTS gk_matches_stamp ON gk_matches (stamp)");
}

// Numbers the game reads as whole numbers must be stored as such: SQLite keeps whatever a
// peer wrote (0.5, "one"), and reading those as the nearest number would hand the turn to a
// seat the row does not name.
bool whole(const Value& v, int& out) {
  if (!v.isInteger() || v.integerValue() < INT_MIN || v.integerValue() > INT_MAX) return false;
  out = static_cast<int>(v.integerValue());
  return true;
}

// Fills the record from a match row (match_id, created, status, current_seat, data, changes,
// writer and, unless the connection refused it, message) and its seat rows (seat, player_id,
// status, outcome, last_turn, ordered by seat; a list's also the alias); what is wrong with
// them, empty when nothing is. `dataBytes` is the length of the stored data when the row
// carries less of it (a list's summary); -1 when the row carries it whole.
std::string recordFault(GKMatchRecord& m, const GKStoreConnection::Row& r, const std::vector<GKStoreConnection::Row>& seats,
                        std::int64_t dataBytes) {
  m.creationDate = r[1].doubleValue();
  if (!whole(r[2], m.status)) return "its status is not a whole number";
  if (r[3].isNull()) m.currentSeat = -1;
  else if (!whole(r[3], m.currentSeat)) return "its current seat is not a whole number";
  if (r[4].isData()) m.data = r[4].data();
  else if (!r[4].isNull()) return "its data is not bytes";
  if (!r[5].isInteger()) return "its change count is not a whole number";
  m.changes = r[5].integerValue();
  m.writer = r[6].isString() ? r[6].string() : std::string();
  if (!known(m.status, {GKMatchRecord::kOpen, GKMatchRecord::kEnded, GKMatchRecord::kMatching}))
    return "unknown status " + std::to_string(m.status);
  if (m.currentSeat < -1 || m.currentSeat > 1) return "current seat out of range";
  const std::int64_t bytes = dataBytes >= 0 ? dataBytes : static_cast<std::int64_t>(m.data.size());
  if (bytes > static_cast<std::int64_t>(GKStore::kMaxMatchData)) return "data of " + std::to_string(bytes) + " bytes";
  if (r.size() > 7 && r[7].isString()) m.message = r[7].string();
  if (m.message.size() > GKStore::kMaxMessage) return "message of " + std::to_string(m.message.size()) + " bytes";
  if (const std::string wrong = seatsFault(seats); !wrong.empty()) return wrong;
  for (int i = 0; i < 2; ++i) {
    GKSeatRecord& s = m.seats[i];
    const auto& row = seats[i];
    s.playerID = row[1].isString() ? row[1].string() : std::string();
    if (!whole(row[2], s.status)) return "a seat's status is not a whole number";
    if (!whole(row[3], s.outcome)) return "a seat's outcome is not a whole number";
    s.lastTurnDate = optionalReal(row[4]);
    if (!known(s.status, {GKMatchRecord::kInvited, GKMatchRecord::kSeatMatching, GKMatchRecord::kActive}))
      return "seat status " + std::to_string(s.status);
    if (!known(s.outcome, {GKMatchRecord::kNone, GKMatchRecord::kQuit, GKMatchRecord::kWon, GKMatchRecord::kLost}))
      return "seat outcome " + std::to_string(s.outcome);
    // Shown as the look-ups show it: one the alias rules refuse is left to them.
    if (row.size() > 5 && row[5].isString() && GKAlias::refusal(row[5].string()).empty())
      m.aliases[i] = row[5].string();
  }
  if (!m.seats[0].playerID.empty() && m.seats[0].playerID == m.seats[1].playerID) return "one player in both seats";
  return {};
}

struct Migration {
  // A statement, or a step of the store's own for what SQL cannot work out.
  const char* statement;
  void (*step)(GKStoreConnection&);
};

// The schema's changes since the first store, in order: entry n brings a store of version n to
// n + 1. A store made before the version was kept has none and counts as version 0.
constexpr Migration kMigrations[] = {
    // Every match list filters the seats by player.
    {"CREATE INDEX IF NOT EXISTS gk_seats_player ON gk_seats (player_id)", nullptr},
    // Aliases are kept apart by their skeletons: the players already there claim theirs.
    {nullptr, claimAliasKeys},
    // Each match row carries the counter of its write, so a list reads only what changed.
    {nullptr, addChangeStamps},
};
static_assert(std::size(kMigrations) == GKStore::kSchemaVersion, "one change per version");

}  // namespace

// Opening asks before it writes: a store whose tables and schema are in place is opened with
// reads alone, so a read-only file or a role that may not create tables opens it, and the
// server's log stays free of statements made to fail. Only what is missing is made, in one
// transaction that every other opening process waits for.
void GKStore::createTables() {
  db_->ensureReachable();
  if (upToDate()) return;
  try {
    db_->beginSchemaChange();
    const std::string blob = db_->blobType();
    for (const TableDefinition& t : kTables) {
      if (db_->hasTable(t.name)) continue;
      std::string columns = t.columns;
      if (const auto at = columns.find(" BLOB"); at != std::string::npos) columns.replace(at + 1, 4, blob);
      db_->query(std::string("CREATE TABLE IF NOT EXISTS ") + t.name + " (" + columns + ")");
    }
    if (db_->query("SELECT 1 FROM gk_meta WHERE id = 1").empty())
      db_->query("INSERT INTO gk_meta (id, version) VALUES (1, 0)");
    const std::int64_t found = storedSchemaVersion();
    if (found < kSchemaVersion) {
      for (std::int64_t v = found; v < kSchemaVersion; ++v) {
        if (const Migration& m = kMigrations[v]; m.statement) db_->query(m.statement);
        else m.step(*db_);
      }
      db_->query("DELETE FROM gk_schema WHERE id = 1");
      db_->query("INSERT INTO gk_schema (id, version) VALUES (1, ?)", {static_cast<std::int64_t>(kSchemaVersion)});
    }
    db_->commit();
  } catch (...) {
    db_->rollback();
    throw;
  }
}

bool GKStore::upToDate() {
  for (const TableDefinition& t : kTables)
    if (!db_->hasTable(t.name)) return false;
  if (db_->query("SELECT 1 FROM gk_meta WHERE id = 1").empty()) return false;
  const std::int64_t found = storedSchemaVersion();
  // A later game's store: its additions are its own; this game reads what it knows.
  if (found > kSchemaVersion)
    NSLog("Game Center store: schema %lld is newer than this game's %d", static_cast<long long>(found), kSchemaVersion);
  return found >= kSchemaVersion;
}

std::int64_t GKStore::storedSchemaVersion() {
  const auto rows = db_->query("SELECT version FROM gk_schema WHERE id = 1");
  if (rows.empty()) return 0;
  const Value& version = rows[0][0];
  // Versions count up from 0; anything else was not written by a game, and upgrading from it
  // would run changes that do not exist.
  if (!version.isInteger() || version.integerValue() < 0)
    throw GKStoreFailure("the Game Center store is damaged: its schema version (" +
                         (version.isInteger() ? std::to_string(version.integerValue()) : std::string("not a number")) +
                         ") is none a game writes");
  return version.integerValue();
}

int GKStore::schemaVersion() {
  return read([&] {
    const auto rows = db_->query("SELECT version FROM gk_schema WHERE id = 1");
    return rows.empty() ? 0 : static_cast<int>(rows[0][0].integerValue());
  });
}

// The counter only has to differ from what a poller saw last: at its top it starts again from
// 1 rather than overflow (PostgreSQL refuses an overflowing BIGINT, which would stop every write).
void GKStore::bump() {
  db_->query("UPDATE gk_meta SET version = CASE WHEN version >= ? THEN 1 ELSE version + 1 END WHERE id = 1",
             {kMaxCounter});
}

std::int64_t GKStore::changeCounter() {
  db_->ensureReachable();
  const auto rows = db_->query("SELECT version FROM gk_meta WHERE id = 1");
  return rows.empty() ? 0 : rows[0][0].integerValue();
}

void GKStore::savePlayer(const std::string& playerID, const std::string& alias) {
  if (const std::string why = GKAlias::refusal(alias); !why.empty())
    throw GKStoreRefusal(kInvalidParameter, "the alias cannot be used: " + why);
  // A player signing in again under the alias the store holds changes nothing, so nothing is
  // written: a store this player may only read (a read-only file, a role granted SELECT alone)
  // still signs him in and shows his matches, and only a turn he sends meets the refusal.
  const bool unchanged = read([&] { return holdsAlias(playerID, alias); });
  if (unchanged) return;
  const std::vector<std::string> keys = GKAlias::skeletons(alias);
  write([&] {
    // Writes are serialised, so no other player can claim a skeleton between this check and
    // the insert; the skeleton's primary key holds even so.
    if (aliasTaken(keys, playerID))
      throw GKStoreRefusal(kInvalidParameter, "the alias cannot be used: " + std::string(GKAlias::kTaken));
    db_->query("DELETE FROM gk_players WHERE player_id = ?", {playerID});
    db_->query("INSERT INTO gk_players (player_id, alias) VALUES (?, ?)", {playerID, alias});
    // His old alias's skeletons go to whoever shares them, the new one's (held by nobody, as
    // checked) to him.
    db_->query("DELETE FROM gk_alias_keys WHERE player_id = ?", {playerID});
    claimAliasKeys(*db_);
  });
}

bool GKStore::holdsAlias(const std::string& playerID, const std::string& alias) {
  return !db_->query("SELECT 1 FROM gk_players WHERE player_id = ? AND alias = ?", {playerID, alias}).empty();
}

bool GKStore::aliasTaken(const std::vector<std::string>& skeletons, const std::string& playerID) {
  const auto owners = aliasKeyOwners(*db_);
  return std::any_of(skeletons.begin(), skeletons.end(), [&](const std::string& key) {
    const auto owner = owners.find(key);
    return owner != owners.end() && owner->second != playerID;
  });
}

bool GKStore::holdsLook(const std::vector<std::string>& skeletons, const std::string& playerID) {
  const auto owners = aliasKeyOwners(*db_);
  return std::all_of(skeletons.begin(), skeletons.end(), [&](const std::string& key) {
    const auto owner = owners.find(key);
    return owner != owners.end() && owner->second == playerID;
  });
}

std::string GKStore::aliasRefusal(const std::string& playerID, const std::string& alias) {
  if (std::string why = GKAlias::refusal(alias); !why.empty()) return why;
  const std::vector<std::string> keys = GKAlias::skeletons(alias);
  return read([&] {
    // The alias the store holds for him stays his, even one an older store let another player
    // share.
    return holdsAlias(playerID, alias) || !aliasTaken(keys, playerID) ? std::string() : std::string(GKAlias::kTaken);
  });
}

std::map<std::string, std::string> GKStore::aliases(const std::vector<std::string>& playerIDs) {
  return read([&] {
    std::map<std::string, std::string> found;
    for (const auto& id : playerIDs) {
      const auto rows = db_->query("SELECT alias FROM gk_players WHERE player_id = ?", {id});
      if (rows.empty() || !rows[0][0].isString()) continue;
      // Another player's game wrote it: an alias that would show as something else, or as
      // nothing, is not shown (the player then shows by his ID). One refused for its look alone
      // (an older store kept "АLICE", a Cyrillic А in it) shows as it is while the store gives
      // its look to him and nobody else: his rivals know him by it until he changes it.
      const std::string& alias = rows[0][0].string();
      const std::string why = GKAlias::refusal(alias);
      if (why.empty() || (GKAlias::refusedForLookAlone(why) &&
                          holdsLook(GKAlias::skeletons(alias), id)))
        found[id] = alias;
      else
        NSLog("Game Center store: the alias of player %@ is not shown: %@", id, why);
    }
    return found;
  });
}

std::string GKStore::playerIDForAlias(const std::string& alias) {
  db_->ensureReachable();
  const auto rows = db_->query("SELECT player_id FROM gk_players WHERE alias = ? ORDER BY player_id", {alias});
  return rows.empty() || !rows[0][0].isString() ? std::string() : rows[0][0].string();
}

std::vector<std::string> GKStore::friends(const std::string& playerID) {
  db_->ensureReachable();
  std::vector<std::string> ids;
  for (const auto& row : db_->query("SELECT friend_id FROM gk_friends WHERE player_id = ? ORDER BY friend_id", {playerID}))
    if (row[0].isString()) ids.push_back(row[0].string());
  return ids;
}

void GKStore::addFriendship(const std::string& playerID, const std::string& friendID) {
  if (playerID.empty() || friendID.empty() || playerID == friendID)
    throw GKStoreRefusal(kInvalidParameter, "a friendship needs two players");
  write([&] {
    for (const auto& [a, b] : {std::pair{playerID, friendID}, std::pair{friendID, playerID}}) {
      db_->query("DELETE FROM gk_friends WHERE player_id = ? AND friend_id = ?", {a, b});
      db_->query("INSERT INTO gk_friends (player_id, friend_id) VALUES (?, ?)", {a, b});
    }
  });
}

void GKStore::reportScore(const std::string& playerID, const std::string& category, std::int64_t value,
                          double date) {
  write([&] {
    db_->query("INSERT INTO gk_scores (player_id, category, value, reported) VALUES (?, ?, ?, ?)",
               {playerID, category, value, date});
  });
}

std::vector<GKStore::Score> GKStore::scores(const std::string& category) {
  db_->ensureReachable();
  std::vector<Score> list;
  for (const auto& row : db_->query(
           "SELECT player_id, value, reported FROM gk_scores WHERE category = ? ORDER BY value DESC, reported ASC",
           {category}))
    list.push_back({row[0].string(), row[1].integerValue(), row[2].doubleValue()});
  return list;
}

void GKStore::reportAchievement(const std::string& playerID, const std::string& identifier, double percent) {
  if (!(percent >= 0 && percent <= 100)) throw GKStoreRefusal(kInvalidParameter, "a percent lies in 0 to 100");
  write([&] {
    const auto rows = db_->query("SELECT percent FROM gk_achievements WHERE player_id = ? AND identifier = ?",
                                 {playerID, identifier});
    if (!rows.empty() && rows[0][0].doubleValue() >= percent) return;
    db_->query("DELETE FROM gk_achievements WHERE player_id = ? AND identifier = ?", {playerID, identifier});
    db_->query("INSERT INTO gk_achievements (player_id, identifier, percent) VALUES (?, ?, ?)",
               {playerID, identifier, percent});
  });
}

std::map<std::string, double> GKStore::achievements(const std::string& playerID) {
  db_->ensureReachable();
  std::map<std::string, double> found;
  for (const auto& row : db_->query("SELECT identifier, percent FROM gk_achievements WHERE player_id = ?", {playerID}))
    found[row[0].string()] = row[1].doubleValue();
  return found;
}

void GKStore::resetAchievements(const std::string& playerID) {
  write([&] { db_->query("DELETE FROM gk_achievements WHERE player_id = ?", {playerID}); });
}

std::optional<GKMatchRecord> GKStore::readMatch(const std::string& matchID, std::string* why) {
  // The message is a peer's text for the player to read, nothing the match depends on: when
  // the connection refuses the row for its text (a NUL, bytes that are not UTF-8), the match is
  // read again without the message, which is dropped alone, and the match still shows. Read
  // with the row rather than by a query of its own for every match: that made opening a
  // player's 20 matches 10 to 40 % slower (MatchStoreBench, SQLite, medians of three runs of
  // each on a loaded machine: 1.19-1.56 ms against 1.02-1.35 ms).
  constexpr const char* kColumns = "SELECT match_id, created, status, current_seat, data, changes, writer";
  auto rows = db_->query(std::string(kColumns) + ", message FROM gk_matches WHERE match_id = ?", {matchID});
  bool messageDropped = false;
  if (rows.empty()) {
    rows = db_->query(std::string(kColumns) + " FROM gk_matches WHERE match_id = ?", {matchID});
    messageDropped = !rows.empty();
  }
  if (rows.empty()) {
    if (why) *why = kNotInStore;
    return std::nullopt;
  }
  const auto seats = db_->query(
      "SELECT seat, player_id, status, outcome, last_turn FROM gk_seats WHERE match_id = ? ORDER BY seat", {matchID});
  GKMatchRecord m;
  m.matchID = matchID;
  if (const std::string wrong = recordFault(m, rows[0], seats, -1); !wrong.empty()) {
    NSLog("Game Center store: match %@ skipped: %@", matchID, wrong);
    if (why) *why = "its record in the store is damaged: " + wrong;
    return std::nullopt;
  }
  if (messageDropped) NSLog("Game Center store: match %@: its message is damaged and left out", matchID);
  return m;
}

// The row's stamp is the counter as this write's bump() leaves it (the bump's own rule, so the
// two agree at the wrap): a list read at an earlier counter finds it.
void GKStore::storeMatch(const GKMatchRecord& m) {
  db_->query("DELETE FROM gk_matches WHERE match_id = ?", {m.matchID});
  db_->query("DELETE FROM gk_seats WHERE match_id = ?", {m.matchID});
  db_->query(
      "INSERT INTO gk_matches (match_id, created, status, current_seat, data, message, changes, writer, stamp) "
      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, (SELECT CASE WHEN version >= ? THEN 1 ELSE version + 1 END FROM gk_meta "
      "WHERE id = 1))",
      {m.matchID, m.creationDate, m.status, m.currentSeat < 0 ? Value() : Value(m.currentSeat), Value(m.data),
       m.message, m.changes, m.writer, kMaxCounter});
  for (int i = 0; i < 2; ++i) {
    const GKSeatRecord& s = m.seats[i];
    db_->query(
        "INSERT INTO gk_seats (match_id, seat, player_id, status, outcome, last_turn) VALUES (?, ?, ?, ?, ?, ?)",
        {m.matchID, i, optionalString(s.playerID), s.status, s.outcome, optionalValue(s.lastTurnDate)});
  }
}

namespace {

// When a match was last played (either seat's last turn), else made: the key a list of ended
// matches is shown and read by, the latest first. Written with CASE alone, which both back
// ends take the same way.
#define GK_LAST_PLAYED                                                                                   \
  "(CASE WHEN s0.last_turn > m.created AND (s1.last_turn IS NULL OR s0.last_turn >= s1.last_turn) "      \
  "THEN s0.last_turn WHEN s1.last_turn > m.created THEN s1.last_turn ELSE m.created END)"
// Whether the match is over: a row of another status, or of none a game writes, is read with
// those in play.
#define GK_ENDED "(CASE WHEN m.status = 2 THEN 1 ELSE 0 END)"

// The player's matches with their two seats and the seats' players.
constexpr const char* kListFrom =
    " FROM gk_seats me JOIN gk_matches m ON m.match_id = me.match_id "
    "LEFT JOIN gk_seats s0 ON s0.match_id = m.match_id AND s0.seat = 0 "
    "LEFT JOIN gk_players p0 ON p0.player_id = s0.player_id "
    "LEFT JOIN gk_seats s1 ON s1.match_id = m.match_id AND s1.seat = 1 "
    "LEFT JOIN gk_players p1 ON p1.player_id = s1.player_id "
    "WHERE me.player_id = ?";
// One row a match: the match's columns as readMatch reads them, the data's length, its count of
// seats and the rows of the answer (before a limit), then each seat's columns and its player's
// alias, and last the key of the list's order. An ended match's data is left out, so is every
// match's where the read is of summaries alone (the first parameter 0), and so is data past the
// cap (an empty value of the stored type stands for it, so data that is not bytes is still
// seen).
constexpr const char* kListColumns =
    "SELECT m.match_id, m.created, m.status, m.current_seat, "
    "CASE WHEN m.status = 2 OR ? = 0 OR length(m.data) > ? THEN substr(m.data, 1, 0) ELSE m.data END, "
    "m.changes, m.writer, m.message, length(m.data), "
    "(SELECT COUNT(*) FROM gk_seats c WHERE c.match_id = m.match_id), COUNT(*) OVER (), "
    "s0.seat, s0.player_id, s0.status, s0.outcome, s0.last_turn, p0.alias, "
    "s1.seat, s1.player_id, s1.status, s1.outcome, s1.last_turn, p1.alias, " GK_LAST_PLAYED;
// A match with no stamp (an older game wrote it) is always read.
constexpr const char* kSinceClause = " AND (m.stamp IS NULL OR m.stamp > ?)";
constexpr const char* kInPlayClause = " AND " GK_ENDED " = 0";
constexpr const char* kEndedClause = " AND " GK_ENDED " = 1";
// An ended match the list shows after the mark (parameters: played, played, made, made, ID).
#define GK_PAST_MARK                                                                                     \
  "(" GK_LAST_PLAYED " < ? OR (" GK_LAST_PLAYED " = ? AND (m.created < ? OR (m.created = ? AND "         \
  "m.match_id < ?))))"
constexpr const char* kPastMarkClause = " AND " GK_PAST_MARK;
// What a list read a page at a time holds: the matches in play and the ended ones up to the mark.
constexpr const char* kWithinMarkClause = " AND (" GK_ENDED " = 0 OR NOT " GK_PAST_MARK ")";
constexpr const char* kListOrder = " ORDER BY m.created, m.match_id";
constexpr const char* kPageOrder = " ORDER BY " GK_LAST_PLAYED " DESC, m.created DESC, m.match_id DESC";
constexpr std::size_t kMatchColumns = 8, kDataBytes = 8, kSeatCount = 9, kRowCount = 10, kSeat0 = 11, kSeat1 = 17,
                      kSeatColumns = 6, kPlayed = 23;

void addMark(std::vector<Value>& parameters, const GKStore::PageMark& mark) {
  for (const Value& v : {Value(mark.played), Value(mark.played), Value(mark.created), Value(mark.created),
                         Value(mark.matchID)})
    parameters.push_back(v);
}

GKStore::PageMark markOf(const GKStoreConnection::Row& row, std::size_t id, std::size_t created, std::size_t played) {
  return {row[played].isNull() ? 0 : row[played].doubleValue(), row[created].isNull() ? 0 : row[created].doubleValue(),
          row[id].isString() ? row[id].string() : std::string()};
}

}  // namespace

std::int64_t GKStore::readMatchList(const std::string& playerID, const std::string& filter,
                                    const std::vector<Value>& filterParameters, const char* order, int limit,
                                    MatchList& list) {
  // A page's matches are chosen by a query of the columns the order needs, which stand before
  // the data in a match's row, and only they are read whole (one more, to tell whether any is
  // left): sorting every ended match's whole row read each one's data from the file, 0.3 s a
  // page in a history of 10,000 (MatchHistoryBench).
  std::string tail = kListFrom;
  std::vector<Value> parameters{static_cast<std::int64_t>(list.summariesOnly ? 0 : 1),
                                static_cast<std::int64_t>(kMaxMatchData), playerID};
  if (limit > 0) {
    tail += std::string(" AND m.match_id IN (SELECT m.match_id") + kListFrom + filter + order + " LIMIT " +
            std::to_string(limit + 1) + ")" + order;
    parameters.push_back(playerID);
  } else {
    tail += filter + order;
  }
  parameters.insert(parameters.end(), filterParameters.begin(), filterParameters.end());
  auto rows = db_->query(std::string(kListColumns) + tail, parameters);
  const std::int64_t counted = rows.empty() ? -1 : rows.front()[kRowCount].integerValue();
  const std::size_t first = list.matches.size();
  std::map<std::string, bool> listed;
  std::optional<PageMark> last;
  int taken = 0;
  for (auto& row : rows) {
    if (limit > 0 && taken == limit) break;
    if (!row[0].isString() || !listed.emplace(row[0].string(), true).second) continue;
    ++taken;
    last = markOf(row, 0, 1, kPlayed);
    const std::string id = row[0].string();
    std::vector<GKStoreConnection::Row> seats;
    for (const std::size_t at : {kSeat0, kSeat1})
      if (!row[at].isNull()) seats.emplace_back(row.begin() + at, row.begin() + at + kSeatColumns);
    // A seat the two joins do not reach still counts (a third, a seat numbered 5).
    const std::int64_t seatRows = row[kSeatCount].isInteger() ? row[kSeatCount].integerValue() : 0;
    while (static_cast<std::int64_t>(seats.size()) < seatRows) seats.push_back(GKStoreConnection::Row(kSeatColumns));
    GKMatchRecord m;
    m.matchID = id;
    GKStoreConnection::Row match(std::make_move_iterator(row.begin()), std::make_move_iterator(row.begin() + kMatchColumns));
    const std::int64_t bytes = row[kDataBytes].isInteger() ? row[kDataBytes].integerValue() : -1;
    if (const std::string wrong = recordFault(m, match, seats, bytes); !wrong.empty()) {
      NSLog("Game Center store: match %@ skipped: %@", id, wrong);
      list.unreadable[id] = "its record in the store is damaged: " + wrong;
    } else {
      list.matches.push_back(std::move(m));
    }
    // The row's data is in the record now: the answer lets it go as it is read, not at its end.
    row = {};
  }
  // The connection leaves out a row whose text is damaged (a message, an alias): when the
  // answer is shorter than the rows it counted, or empty, the matches missing from it are read
  // one by one, which keeps all but the damaged message. Rare, and a query of the IDs alone.
  if (counted == static_cast<std::int64_t>(rows.size())) {
    if (last) list.lastRead = last;
    return counted;
  }
  parameters.erase(parameters.begin(), parameters.begin() + 2);
  bool missing = false;
  std::int64_t found = 0;
  std::map<std::string, std::int64_t> place;
  for (const auto& row : db_->query("SELECT m.match_id, m.created, " GK_LAST_PLAYED + tail, parameters)) {
    if (limit > 0 && found == limit) {
      ++found;
      break;
    }
    ++found;
    last = markOf(row, 0, 1, 2);
    if (row[0].isString()) place.emplace(row[0].string(), found);
    if (!row[0].isString() || !listed.emplace(row[0].string(), true).second) continue;
    missing = true;
    std::string why;
    if (auto m = readMatch(row[0].string(), &why)) {
      // A summary as the list's: an ended match's data waits until it is opened.
      if (m->status == GKMatchRecord::kEnded || list.summariesOnly) m->data.clear();
      list.matches.push_back(std::move(*m));
    } else {
      list.unreadable[row[0].string()] = why;
    }
  }
  if (last) list.lastRead = last;
  // The rows read one by one take their places in the order of the IDs' query.
  if (missing)
    std::stable_sort(list.matches.begin() + static_cast<std::ptrdiff_t>(first), list.matches.end(),
                     [&place](const GKMatchRecord& a, const GKMatchRecord& b) {
                       return place[a.matchID] < place[b.matchID];
                     });
  return found;
}

GKStore::MatchList GKStore::matchListOf(const std::string& playerID, std::optional<std::int64_t> since,
                                        int endedPage, const std::optional<PageMark>& mark) {
  return read([&] {
    MatchList list;
    const auto counter = db_->query("SELECT version FROM gk_meta WHERE id = 1");
    list.counter = counter.empty() || !counter[0][0].isInteger() ? 0 : counter[0][0].integerValue();
    // The counter only grows but at its wrap: a smaller one than the list's own, or none read,
    // asks for every match again.
    list.whole = !since || list.counter < *since || list.counter == 0;
    if (!list.whole && list.counter == *since) {
      list.total = -1;
      return list;
    }
    // A list read a page at a time counts, and reads again, only what it holds: the matches in
    // play and the ended ones up to its mark.
    std::string within;
    std::vector<Value> withinParameters;
    if (!list.whole && mark) {
      within = kWithinMarkClause;
      addMark(withinParameters, *mark);
    }
    std::vector<Value> countParameters{playerID};
    countParameters.insert(countParameters.end(), withinParameters.begin(), withinParameters.end());
    const auto total = db_->query("SELECT COUNT(DISTINCT m.match_id)" + std::string(kListFrom) + within, countParameters);
    list.total = total.empty() ? 0 : total[0][0].integerValue();
    if (!list.whole) {
      within += kSinceClause;
      withinParameters.emplace_back(*since);
      list.olderEnded = mark;
      readMatchList(playerID, within, withinParameters, kListOrder, 0, list);
    } else if (endedPage <= 0) {
      readMatchList(playerID, "", {}, kListOrder, 0, list);
    } else {
      // Every match in play, and the ended ones the panel shows first (the latest played): the
      // rest are read a page at a time (endedPageOf) when the player scrolls to them. Summaries
      // alone: a match's data is read when it is opened, and a turn's comes with the read since.
      list.summariesOnly = true;
      readMatchList(playerID, kInPlayClause, {}, kListOrder, 0, list);
      list.lastRead.reset();
      if (readMatchList(playerID, kEndedClause, {}, kPageOrder, endedPage, list) > endedPage)
        list.olderEnded = list.lastRead;
    }
    return list;
  });
}

GKStore::MatchList GKStore::endedPageOf(const std::string& playerID, const PageMark& mark, int limit) {
  return read([&] {
    MatchList list;
    list.whole = false;
    std::vector<Value> parameters;
    addMark(parameters, mark);
    if (readMatchList(playerID, std::string(kEndedClause) + kPastMarkClause, parameters, kPageOrder, limit, list) >
        limit)
      list.olderEnded = list.lastRead;
    return list;
  });
}

std::vector<GKMatchRecord> GKStore::matchesOf(const std::string& playerID,
                                             std::map<std::string, std::string>* unreadable) {
  MatchList list = matchListOf(playerID);
  if (unreadable) *unreadable = std::move(list.unreadable);
  return std::move(list.matches);
}

std::optional<GKMatchRecord> GKStore::match(const std::string& matchID, std::string* why) {
  return read([&] { return readMatch(matchID, why); });
}

bool GKStore::openSeatWaiting() {
  db_->ensureReachable();
  return !db_->query("SELECT 1 FROM gk_matches m JOIN gk_seats s ON s.match_id = m.match_id AND s.seat = "
                     "m.current_seat WHERE m.status = 1 AND s.player_id IS NULL")
              .empty();
}

GKMatchRecord GKStore::findMatch(const std::string& playerID, const std::string& invitee, const std::string& matchID,
                                 double now) {
  if (playerID.empty() || invitee == playerID) throw GKStoreRefusal(kInvalidParameter, "no match with oneself");
  return write([&] {
    if (invitee.empty()) {
      const auto open = db_->query(
          "SELECT m.match_id FROM gk_matches m JOIN gk_seats s ON s.match_id = m.match_id AND s.seat = "
          "m.current_seat WHERE m.status = 1 AND s.player_id IS NULL AND NOT EXISTS (SELECT 1 FROM gk_seats o "
          "WHERE o.match_id = m.match_id AND o.player_id = ?) ORDER BY m.created, m.match_id",
          {playerID});
      for (const auto& row : open) {
        auto m = readMatch(row[0].string());
        if (!m || m->currentSeat < 0) continue;
        GKSeatRecord& seat = m->seats[m->currentSeat];
        seat.playerID = playerID;
        seat.status = GKMatchRecord::kActive;
        m->changes = nextChange(m->changes);
        m->writer = playerID;
        storeMatch(*m);
        return *m;
      }
    }
    GKMatchRecord m;
    m.matchID = matchID;
    m.creationDate = now;
    m.status = GKMatchRecord::kOpen;
    m.currentSeat = 0;
    m.changes = 1;
    m.writer = playerID;
    m.seats[0] = {playerID, GKMatchRecord::kActive, GKMatchRecord::kNone, std::nullopt};
    m.seats[1] = {invitee, invitee.empty() ? GKMatchRecord::kSeatMatching : GKMatchRecord::kInvited,
                  GKMatchRecord::kNone, std::nullopt};
    storeMatch(m);
    return m;
  });
}

GKMatchRecord GKStore::turnHeldBy(const std::string& matchID, const std::string& playerID) {
  std::string why;
  auto m = readMatch(matchID, &why);
  // The reason reaches the player, who knows the match by its rival, never by its ID (the
  // game's log names the ID beside it).
  if (!m) throw GKStoreRefusal(kMatchNotFound, "the match cannot be played: " + why);
  if (m->status == GKMatchRecord::kEnded) throw GKStoreRefusal(kStaleTurn, "the match has ended");
  if (m->currentSeat < 0 || m->seats[m->currentSeat].playerID != playerID)
    throw GKStoreRefusal(kStaleTurn, "it is not this player's turn");
  return *m;
}

GKMatchRecord GKStore::playTurn(const std::string& matchID, const std::string& playerID, const Data& data,
                                const std::string& message, double now,
                                const std::function<void(GKMatchRecord&, GKSeatRecord& mine)>& change,
                                const std::function<void()>& first) {
  if (data.size() > kMaxMatchData || message.size() > kMaxMessage)
    throw GKStoreRefusal(kInvalidParameter, "a turn of " + std::to_string(data.size()) + " bytes is too large");
  return write([&] {
    if (first) first();
    GKMatchRecord m = turnHeldBy(matchID, playerID);
    GKSeatRecord& mine = m.seats[m.currentSeat];
    // Acting in a match is what turns an invited player active.
    mine.status = GKMatchRecord::kActive;
    mine.lastTurnDate = now;
    change(m, mine);
    m.data = data;
    m.message = message;
    m.changes = nextChange(m.changes);
    m.writer = playerID;
    storeMatch(m);
    return m;
  });
}

namespace {
void requireSeat(int seat) {
  if (seat < 0 || seat > 1) throw GKStoreRefusal(GKStore::kInvalidParameter, "no such seat");
}
}  // namespace

GKMatchRecord GKStore::endTurn(const std::string& matchID, const std::string& playerID, int nextSeat, const Data& data,
                               const std::string& message, double now) {
  requireSeat(nextSeat);
  const std::int64_t d = digest(data);
  return playTurn(
      matchID, playerID, data, message, now,
      [&](GKMatchRecord& m, GKSeatRecord&) {
        db_->query("INSERT INTO gk_turns (match_id, digest) VALUES (?, ?)", {matchID, d});
        m.currentSeat = nextSeat;
      },
      [&] {
        if (!db_->query("SELECT 1 FROM gk_turns WHERE match_id = ? AND digest = ?", {matchID, d}).empty())
          throw GKStoreRefusal(kStaleTurn, kTurnAlreadyTaken);
      });
}

GKMatchRecord GKStore::endMatch(const std::string& matchID, const std::string& playerID,
                                const std::array<int, 2>& outcomes, const Data& data, const std::string& message,
                                double now) {
  for (const int o : outcomes)
    if (!known(o, {GKMatchRecord::kNone, GKMatchRecord::kQuit, GKMatchRecord::kWon, GKMatchRecord::kLost}))
      throw GKStoreRefusal(kInvalidParameter, "unknown outcome");
  return playTurn(matchID, playerID, data, message, now, [&](GKMatchRecord& m, GKSeatRecord&) {
    for (int i = 0; i < 2; ++i)
      if (m.seats[i].outcome != GKMatchRecord::kQuit) m.seats[i].outcome = outcomes[i];
    m.status = GKMatchRecord::kEnded;
    m.currentSeat = -1;
  });
}

GKMatchRecord GKStore::quitInTurn(const std::string& matchID, const std::string& playerID, int nextSeat,
                                  const Data& data, const std::string& message, double now) {
  requireSeat(nextSeat);
  return playTurn(matchID, playerID, data, message, now, [&](GKMatchRecord& m, GKSeatRecord& mine) {
    mine.outcome = GKMatchRecord::kQuit;
    m.currentSeat = nextSeat;
  });
}
