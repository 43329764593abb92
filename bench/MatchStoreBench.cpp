// Opening a player's match in a Game Center store that holds many other players' matches: the
// player's list (what the matchmaker and the event poll load) and the match itself (what
// entering it loads). The cost should follow the player's own matches, not the store's:
// `others` is the number of other matches, `own` the player's. The ...WithoutSeatIndex rows
// open the same store with the seats' player index dropped, as a store made before it was kept
// (schema 0) stood before its migration.
//
// SQLite always; PostgreSQL too when VORLIX_BENCH_PG_URL names an empty database to fill, e.g.
// one the Game Center tests' fixture server holds:
//   tests/gamecenter/postgres-fixture.sh start /tmp/pg
//   VORLIX_BENCH_PG_URL='postgresql:///postgres?host=/tmp/pg&user=postgres' build/bench/MatchStoreBench
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "GKPostgresConnection.h"
#include "GKSQLiteConnection.h"
#include "GKStore.h"

namespace {

// Match data the size of a real turn: a game and its move record run to tens of kilobytes.
constexpr std::size_t kTurnBytes = 24 * 1024;

using Connect = std::function<std::unique_ptr<GKStoreConnection>()>;

// A store filled with `others` matches of other players and `own` of the player BOB.
void fill(const Connect& connect, int others, int own) {
  for (const char* table : {"gk_meta", "gk_players", "gk_friends", "gk_scores", "gk_achievements", "gk_matches",
                            "gk_seats", "gk_turns", "gk_schema"})
    if (auto c = connect(); c->hasTable(table)) c->query(std::string("DROP TABLE ") + table);
  GKStore store(connect());
  const Data turn(kTurnBytes, 0x5a);
  // The other players' matches, written in one transaction as a busy store holds them.
  const auto raw = connect();
  raw->beginWrite();
  for (int i = 0; i < others; ++i) {
    const std::string id = "other-" + std::to_string(i);
    // The players as a character and a number, not a one-character string before a temporary
    // string: GCC 12 at -O3 warns of an overlapping copy there (-Wrestrict, a false positive).
    raw->query("INSERT INTO gk_matches (match_id, created, status, current_seat, data, message, changes, writer) "
               "VALUES (?, ?, 1, 1, ?, '', 2, ?)",
               {id, static_cast<double>(i), Value(turn), 'P' + std::to_string(2 * i)});
    for (int seat = 0; seat < 2; ++seat)
      raw->query("INSERT INTO gk_seats (match_id, seat, player_id, status, outcome, last_turn) VALUES "
                 "(?, ?, ?, 4, 0, ?)",
                 {id, seat, 'P' + std::to_string(2 * i + seat), static_cast<double>(i)});
  }
  raw->commit();
  for (int i = 0; i < own; ++i) {
    const std::string id = "own-" + std::to_string(i);
    store.findMatch("ALICE", "BOB", id, 1e6 + i);
    store.endTurn(id, "ALICE", 1, turn, "", 1e6 + i);
  }
  // PostgreSQL plans from its statistics, which a real store has long had.
  if (raw->blobType() == "BYTEA") raw->query("ANALYZE");
}

void openOwnMatch(benchmark::State& state, const Connect& connect, bool seatIndex) {
  const int own = static_cast<int>(state.range(1));
  fill(connect, static_cast<int>(state.range(0)), own);
  // The schema stays at its version: opening the store does not put the index back.
  if (!seatIndex) connect()->query("DROP INDEX gk_seats_player");
  GKStore store(connect());
  const std::string last = "own-" + std::to_string(own - 1);
  for (auto _ : state) {
    benchmark::DoNotOptimize(store.matchesOf("BOB"));
    benchmark::DoNotOptimize(store.match(last));
  }
}

struct SQLiteFile {
  std::filesystem::path folder;
  std::string path;
  SQLiteFile() {
    // Under TMPDIR when it is set: a machine's /tmp may be small or shared.
    std::string pattern = (std::filesystem::temp_directory_path() / "vorlix-match-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder " + pattern);
    folder = pattern;
    path = (folder / "store.sqlite").string();
  }
  ~SQLiteFile() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
};

void sqlite(benchmark::State& state, bool seatIndex) {
  const SQLiteFile file;
  openOwnMatch(state, [&] { return std::make_unique<GKSQLiteConnection>(file.path); }, seatIndex);
}
void BM_OpenOwnMatchSQLite(benchmark::State& state) { sqlite(state, true); }
void BM_OpenOwnMatchSQLiteWithoutSeatIndex(benchmark::State& state) { sqlite(state, false); }

void sizes(benchmark::internal::Benchmark* b) {
  b->ArgNames({"others", "own"});
  for (const int others : {0, 10000})
    for (const int own : {1, 20}) b->Args({others, own});
  b->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_OpenOwnMatchSQLite)->Apply(sizes);
BENCHMARK(BM_OpenOwnMatchSQLiteWithoutSeatIndex)->Apply(sizes);

const char* postgresAddress() { return std::getenv("VORLIX_BENCH_PG_URL"); }

void postgres(benchmark::State& state, bool seatIndex) {
  const char* url = postgresAddress();
  if (!url || !*url) {
    state.SkipWithError("VORLIX_BENCH_PG_URL names no database");
    return;
  }
  openOwnMatch(state, [url] { return std::make_unique<GKPostgresConnection>(url); }, seatIndex);
}
void BM_OpenOwnMatchPostgreSQL(benchmark::State& state) { postgres(state, true); }
void BM_OpenOwnMatchPostgreSQLWithoutSeatIndex(benchmark::State& state) { postgres(state, false); }

BENCHMARK(BM_OpenOwnMatchPostgreSQL)->Apply(sizes);
BENCHMARK(BM_OpenOwnMatchPostgreSQLWithoutSeatIndex)->Apply(sizes);

}  // namespace

BENCHMARK_MAIN();
