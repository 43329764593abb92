// One suite of the match service's rules, run on SQLite and on PostgreSQL.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <climits>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <utility>

#include "GKAlias.h"
#include "GKMatchList.h"
#include "LivingScriptNames.h"
#include "StoreBackEnds.h"

namespace {

const Data kTurn1{1, 1, 1}, kTurn2{2, 2, 2}, kTurn3{3, 3, 3};

class GKStoreConformance : public testing::TestWithParam<BackEnd> {
 protected:
  GKStoreConformance() : where_(GetParam()), store_(where_.connect()) {}

  // A match of ALICE and BOB in which ALICE has played once (BOB joined by quick match).
  GKMatchRecord matchWithBobToPlay() {
    const auto made = store_.findMatch("ALICE", "", "M1", 10);
    store_.endTurn(made.matchID, "ALICE", 1, kTurn1, "your turn", 11);
    return store_.findMatch("BOB", "", "M-unused", 12);
  }

  int refusalOf(const std::function<void()>& call) {
    try {
      call();
    } catch (const GKStoreRefusal& r) {
      return r.code();
    }
    return 0;
  }

  // A new player asks for the alias: the store's reason is `why` (none: it is his), and saving
  // it is refused as invalid exactly when there is one. True when he has it.
  bool asksFor(const std::string& player, const std::string& alias, const std::string& why) {
    EXPECT_EQ(store_.aliasRefusal(player, alias), why);
    EXPECT_EQ(refusalOf([&] { store_.savePlayer(player, alias); }), why.empty() ? 0 : GKStore::kInvalidParameter);
    return why.empty();
  }

  StoreLocation where_;
  GKStore store_;
};

TEST_P(GKStoreConformance, QuickMatchMakesAMatchThenAnotherPlayerJoinsItWhenTheEmptySeatHoldsTheTurn) {
  const auto made = store_.findMatch("ALICE", "", "M1", 10);
  EXPECT_EQ(made.matchID, "M1");
  EXPECT_EQ(made.status, GKMatchRecord::kOpen);
  EXPECT_EQ(made.currentSeat, 0);
  EXPECT_EQ(made.seats[0].playerID, "ALICE");
  EXPECT_EQ(made.seats[0].status, GKMatchRecord::kActive);
  EXPECT_EQ(made.seats[1].playerID, "");
  EXPECT_TRUE(made.data.empty());

  // While ALICE holds the turn nobody can join: BOB gets a match of his own.
  EXPECT_EQ(store_.findMatch("BOB", "", "M2", 11).matchID, "M2");
  store_.endTurn("M1", "ALICE", 1, kTurn1, "go", 12);
  // ALICE never joins her own match.
  EXPECT_EQ(store_.findMatch("ALICE", "", "M3", 13).matchID, "M3");

  const auto joined = store_.findMatch("CAROL", "", "M4", 14);
  EXPECT_EQ(joined.matchID, "M1");
  EXPECT_EQ(joined.seats[1].playerID, "CAROL");
  EXPECT_EQ(joined.seats[1].status, GKMatchRecord::kActive);
  EXPECT_EQ(joined.currentSeat, 1);
  EXPECT_EQ(joined.data, kTurn1);
  EXPECT_EQ(joined.writer, "CAROL");
  ASSERT_EQ(store_.matchesOf("CAROL").size(), 1u);
  EXPECT_EQ(store_.matchesOf("ALICE").size(), 2u);
}

TEST_P(GKStoreConformance, AnInvitedFriendTurnsActiveWhenActing) {
  const auto made = store_.findMatch("ALICE", "BOB", "M1", 10);
  EXPECT_EQ(made.seats[1].playerID, "BOB");
  EXPECT_EQ(made.seats[1].status, GKMatchRecord::kInvited);
  store_.endTurn("M1", "ALICE", 1, kTurn1, "", 11);
  EXPECT_EQ(store_.match("M1")->seats[1].status, GKMatchRecord::kInvited);
  const auto played = store_.endTurn("M1", "BOB", 0, kTurn2, "", 12);
  EXPECT_EQ(played.seats[1].status, GKMatchRecord::kActive);
  EXPECT_EQ(played.seats[1].lastTurnDate, 12);
  EXPECT_EQ(played.currentSeat, 0);
}

TEST_P(GKStoreConformance, ATurnTheCallerDoesNotHoldIsRefusedWithCode3) {
  matchWithBobToPlay();
  EXPECT_EQ(refusalOf([&] { store_.endTurn("M1", "ALICE", 1, kTurn2, "", 13); }), 3) << "not her turn";
  EXPECT_EQ(refusalOf([&] { store_.endTurn("M1", "MALLORY", 0, kTurn2, "", 13); }), 3) << "no seat at all";
  store_.endTurn("M1", "BOB", 0, kTurn2, "", 14);
  // The turn came back to ALICE: her first turn, resent from a stale queue, is data the match
  // already took.
  EXPECT_EQ(refusalOf([&] { store_.endTurn("M1", "ALICE", 1, kTurn1, "", 15); }), 3) << "data already taken";
  EXPECT_EQ(store_.match("M1")->data, kTurn2);
  store_.endMatch("M1", "ALICE", {GKMatchRecord::kWon, GKMatchRecord::kLost}, kTurn3, "", 16);
  EXPECT_EQ(refusalOf([&] { store_.endTurn("M1", "BOB", 0, Data{9}, "", 17); }), 3) << "ended";
  // A copy of a turn the match took is told as taken, whatever the match did since: its sender
  // learns that it arrived, not that it was refused.
  for (const auto& [who, turn] : {std::pair{"ALICE", kTurn1}, {"BOB", kTurn2}}) {
    try {
      store_.endTurn("M1", who, who == std::string("ALICE") ? 1 : 0, turn, "", 18);
      ADD_FAILURE() << who << "'s copy taken twice";
    } catch (const GKStoreRefusal& e) {
      EXPECT_EQ(e.code(), 3) << who;
      EXPECT_STREQ(e.what(), "the match already took this turn") << who;
    }
  }
  EXPECT_EQ(refusalOf([&] { store_.endTurn("NOPE", "BOB", 0, Data{9}, "", 17); }), GKStore::kMatchNotFound);
  EXPECT_EQ(refusalOf([&] { store_.endTurn("M1", "BOB", 5, Data{9}, "", 17); }), GKStore::kInvalidParameter);
}

TEST_P(GKStoreConformance, EachOutcomeIsStoredAndAQuitSeatStaysQuit) {
  const struct {
    std::array<int, 2> asked;
    bool bobQuitFirst;
    std::array<int, 2> stored;
  } cases[] = {
      {{GKMatchRecord::kWon, GKMatchRecord::kLost}, false, {GKMatchRecord::kWon, GKMatchRecord::kLost}},
      {{GKMatchRecord::kLost, GKMatchRecord::kWon}, false, {GKMatchRecord::kLost, GKMatchRecord::kWon}},
      {{GKMatchRecord::kWon, GKMatchRecord::kNone}, true, {GKMatchRecord::kWon, GKMatchRecord::kQuit}},
      {{GKMatchRecord::kWon, GKMatchRecord::kLost}, true, {GKMatchRecord::kWon, GKMatchRecord::kQuit}},
  };
  int n = 0;
  for (const auto& c : cases) {
    const std::string id = "M" + std::to_string(++n);
    store_.findMatch("ALICE", "BOB", id, 1);
    store_.endTurn(id, "ALICE", 1, Data{1, static_cast<std::uint8_t>(n)}, "", 2);
    if (c.bobQuitFirst) {
      const auto quit = store_.quitInTurn(id, "BOB", 0, Data{1, static_cast<std::uint8_t>(n)}, "resigned", 3);
      EXPECT_EQ(quit.seats[1].outcome, GKMatchRecord::kQuit);
      EXPECT_EQ(quit.currentSeat, 0);
      EXPECT_EQ(quit.status, GKMatchRecord::kOpen);
    } else {
      store_.endTurn(id, "BOB", 0, Data{2, static_cast<std::uint8_t>(n)}, "", 3);
    }
    const auto ended = store_.endMatch(id, "ALICE", c.asked, Data{3, static_cast<std::uint8_t>(n)}, "", 4);
    EXPECT_EQ(ended.status, GKMatchRecord::kEnded) << id;
    EXPECT_EQ(ended.currentSeat, -1) << id;
    EXPECT_EQ(ended.seats[0].outcome, c.stored[0]) << id;
    EXPECT_EQ(ended.seats[1].outcome, c.stored[1]) << id;
  }
  EXPECT_EQ(refusalOf([&] { store_.endMatch("M9", "ALICE", {7, 0}, {}, "", 5); }), GKStore::kInvalidParameter);
}

// Each row of the player's that the store cannot hand on is listed as damaged with its reason,
// whatever number or size is wrong in it, never left out in silence.
TEST_P(GKStoreConformance, RogueMatchRowsAreSkipped) {
  store_.findMatch("ALICE", "BOB", "GOOD", 1);
  auto rogue = where_.connect();
  const auto addMatch = [&](const std::string& id, int status, Value current, Value message) {
    rogue->query("INSERT INTO gk_matches (match_id, created, status, current_seat, data, message, changes, writer) "
                 "VALUES (?, 1, ?, ?, NULL, ?, 1, 'X')",
                 {id, status, current, message});
  };
  const auto addSeat = [&](const std::string& id, int seat, int status, int outcome) {
    rogue->query("INSERT INTO gk_seats (match_id, seat, player_id, status, outcome) VALUES (?, ?, ?, ?, ?)",
                 {id, seat, seat == 0 ? "ALICE" : "X" + id, status, outcome});
  };
  addMatch("ONE-SEAT", 1, 0, "");
  addSeat("ONE-SEAT", 0, 4, 0);
  addMatch("THREE-SEATS", 1, 0, "");
  for (int s : {0, 1, 2}) addSeat("THREE-SEATS", s, 4, 0);
  addMatch("BAD-STATUS", 9, 0, "");
  addMatch("BAD-CURRENT", 1, 7, "");
  addMatch("BAD-OUTCOME", 1, 0, "");
  addMatch("HUGE-MESSAGE", 1, 0, std::string(GKStore::kMaxMessage + 1, 'x'));
  addMatch("STATUS-99", 99, 0, "");
  addMatch("SEAT-5", 1, 0, "");
  addMatch("ENDED-BAD-OUTCOME", 2, Value(), "");
  for (const char* id : {"BAD-STATUS", "BAD-CURRENT", "HUGE-MESSAGE", "STATUS-99", "HUGE-DATA"}) {
    addSeat(id, 0, 4, 0);
    addSeat(id, 1, 4, 0);
  }
  addSeat("BAD-OUTCOME", 0, 4, 0);
  addSeat("BAD-OUTCOME", 1, 4, 42);
  addSeat("ENDED-BAD-OUTCOME", 0, 4, 2);
  addSeat("ENDED-BAD-OUTCOME", 1, 4, -1);
  addSeat("SEAT-5", 0, 4, 0);
  addSeat("SEAT-5", 5, 4, 0);
  // Data past the cap in an ended match, whose data a list does not read; made by the server.
  rogue->query(std::string("INSERT INTO gk_matches (match_id, created, status, current_seat, data, message, changes, "
                           "writer) VALUES ('HUGE-DATA', 1, 2, NULL, ") +
                   (GetParam() == BackEnd::SQLite ? "zeroblob(?)"
                                                  : "convert_to(repeat('x', CAST(? AS INTEGER)), 'UTF8')") +
                   ", '', 1, 'X')",
               {static_cast<std::int64_t>(GKStore::kMaxMatchData + 1)});
  std::map<std::string, std::string> unreadable;
  const auto matches = store_.matchesOf("ALICE", &unreadable);
  ASSERT_EQ(matches.size(), 1u);
  EXPECT_EQ(matches[0].matchID, "GOOD");
  // Each skipped row of hers is named, with what is wrong with it, for the list to tell.
  const std::map<std::string, std::string> damaged = {
      {"ONE-SEAT", "it has no seat for a second player"},
      {"THREE-SEATS", "it has 3 seats where a match has 2"},
      {"BAD-STATUS", "unknown status 9"},
      {"BAD-CURRENT", "current seat out of range"},
      {"BAD-OUTCOME", "seat outcome 42"},
      {"HUGE-MESSAGE", "message of " + std::to_string(GKStore::kMaxMessage + 1) + " bytes"},
      {"STATUS-99", "unknown status 99"},
      {"SEAT-5", "it has no seat for a second player"},
      {"ENDED-BAD-OUTCOME", "seat outcome -1"},
      {"HUGE-DATA", "data of " + std::to_string(GKStore::kMaxMatchData + 1) + " bytes"},
  };
  std::map<std::string, std::string> expected;
  for (const auto& [id, why] : damaged) expected[id] = "its record in the store is damaged: " + why;
  EXPECT_EQ(unreadable, expected);
  EXPECT_FALSE(store_.match("BAD-CURRENT"));
  EXPECT_EQ(refusalOf([&] { store_.endTurn("ONE-SEAT", "ALICE", 1, Data{1}, "", 2); }), GKStore::kMatchNotFound);
  EXPECT_FALSE(store_.findMatch("ZED", "", "NEW", 3).matchID.empty());
}

TEST_P(GKStoreConformance, ScoresAchievementsAndFriends) {
  store_.reportScore("ALICE", "grp.highScore", 300, 1);
  store_.reportScore("BOB", "grp.highScore", -5, 2);
  store_.reportScore("BOB", "grp.highScore", 900, 3);
  const auto scores = store_.scores("grp.highScore");
  ASSERT_EQ(scores.size(), 3u);
  EXPECT_EQ(scores[0].playerID, "BOB");
  EXPECT_EQ(scores[0].value, 900);
  EXPECT_EQ(scores[2].value, -5);

  store_.reportAchievement("ALICE", "grp.Vorlix", 50);
  store_.reportAchievement("ALICE", "grp.Vorlix", 40);  // never lowers
  store_.reportAchievement("ALICE", "grp.Doh", 100);
  EXPECT_EQ(store_.achievements("ALICE"), (std::map<std::string, double>{{"grp.Doh", 100}, {"grp.Vorlix", 50}}));
  store_.resetAchievements("ALICE");
  EXPECT_TRUE(store_.achievements("ALICE").empty());

  store_.savePlayer("ALICE", "Alice");
  store_.savePlayer("BOB", "Bob");
  store_.addFriendship("ALICE", "BOB");
  EXPECT_EQ(store_.friends("BOB"), std::vector<std::string>{"ALICE"});
  EXPECT_EQ(store_.aliases({"BOB", "NOBODY"}), (std::map<std::string, std::string>{{"BOB", "Bob"}}));
  EXPECT_EQ(refusalOf([&] { store_.addFriendship("ALICE", "ALICE"); }), GKStore::kInvalidParameter);
}

// Two processes with their own connections end the same turn at once: the store lets exactly
// one through and refuses the other with 3.
TEST_P(GKStoreConformance, TwoProcessesEndingOneTurnOneSucceeds) {
  matchWithBobToPlay();
  const std::string location = where_.location();
  int results[2] = {-1, -1};
  pid_t children[2];
  for (int i = 0; i < 2; ++i) {
    children[i] = fork();
    ASSERT_GE(children[i], 0);
    if (children[i] == 0) {
      int code = 0;
      try {
        GKStore mine(GetParam() == BackEnd::SQLite ? std::unique_ptr<GKStoreConnection>(new GKSQLiteConnection(location))
                                                   : std::unique_ptr<GKStoreConnection>(new GKPostgresConnection(location)));
        mine.endTurn("M1", "BOB", 0, Data{7, static_cast<std::uint8_t>(i)}, "", 20);
      } catch (const GKStoreRefusal& r) {
        code = r.code();
      } catch (...) {
        code = 99;
      }
      _exit(code);
    }
  }
  for (int i = 0; i < 2; ++i) {
    int status = 0;
    waitpid(children[i], &status, 0);
    results[i] = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::sort(std::begin(results), std::end(results));
  EXPECT_EQ(results[0], 0);
  EXPECT_EQ(results[1], 3);
  EXPECT_EQ(store_.match("M1")->currentSeat, 0);
}

// Hands every statement on to a real connection; the cases below step in between statements.
class ForwardingConnection : public GKStoreConnection {
 public:
  explicit ForwardingConnection(std::unique_ptr<GKStoreConnection> inner) : inner_(std::move(inner)) {}
  std::vector<Row> query(const std::string& sql, const std::vector<Value>& parameters) override {
    return inner_->query(sql, parameters);
  }
  void beginWrite() override { inner_->beginWrite(); }
  void beginRead() override { inner_->beginRead(); }
  void commit() override { inner_->commit(); }
  void rollback() override { inner_->rollback(); }
  std::string blobType() const override { return inner_->blobType(); }
  void ensureReachable() override { inner_->ensureReachable(); }
  bool hasTable(const std::string& name) override { return inner_->hasTable(name); }
  void beginSchemaChange() override { inner_->beginSchemaChange(); }

 private:
  std::unique_ptr<GKStoreConnection> inner_;
};

// A connection that lets another writer in right after the first read of a match row, as a
// second process may at any moment.
class InterruptedConnection : public ForwardingConnection {
 public:
  using ForwardingConnection::ForwardingConnection;
  std::vector<Row> query(const std::string& sql, const std::vector<Value>& parameters) override {
    auto rows = ForwardingConnection::query(sql, parameters);
    // After the read's first query of the store's tables: what follows must see the same state.
    if (between && sql.find("FROM gk_") != std::string::npos) std::exchange(between, nullptr)();
    return rows;
  }

  std::function<void()> between;
};

// Counts the statements run on the connection.
class CountingConnection : public ForwardingConnection {
 public:
  using ForwardingConnection::ForwardingConnection;
  std::vector<Row> query(const std::string& sql, const std::vector<Value>& parameters) override {
    ++statements;
    return ForwardingConnection::query(sql, parameters);
  }
  int statements = 0;
};

// A list read a page at a time: the matches in play and the latest ended ones first, then each
// page of older ended ones by one query, in the order the panel shows them (the latest played
// first; of two ended at once, the later made); a match that ends while the list is paged
// through is held once, as ended, and the list still adds up to the store's count.
TEST_P(GKStoreConformance, AListReadAPageAtATimeHoldsEveryMatchOnceInTheListsOrder) {
  constexpr int kEnded = 12, kPage = 3;
  // Ended in another order than they were made; E10 and E11 end at the same moment.
  const auto endedAt = [](int i) { return i >= 10 ? 5000.0 : 1000.0 + (i * 7 % 10) * 10; };
  for (int i = 0; i < kEnded; ++i) {
    const std::string id = "E" + std::to_string(i);
    store_.findMatch("ALICE", "BOB", id, 100 + i * 10);
    store_.endTurn(id, "ALICE", 1, Data{static_cast<unsigned char>(i)}, "", 101 + i * 10);
    store_.endMatch(id, "BOB", {2, 3}, Data{9}, "", endedAt(i));
  }
  for (const char* id : {"P0", "P1"}) {
    store_.findMatch("ALICE", "BOB", id, 50);
    store_.endTurn(id, "ALICE", 1, kTurn1, "", 51);
  }
  // The order written from the end times: P0 ends last of all, while the list is paged.
  const std::vector<std::string> expectedEnded = {"P0", "E11", "E10", "E7", "E4", "E1", "E8",
                                                  "E5", "E2",  "E9",  "E6", "E3", "E0"};
  auto counting = std::make_unique<CountingConnection>(where_.connect());
  CountingConnection& statements = *counting;
  GKStore mine(std::move(counting));
  GKMatchList list;
  auto whole = mine.matchListOf("ALICE", std::nullopt, kPage);
  ASSERT_TRUE(whole.olderEnded);
  EXPECT_EQ(whole.matches.size(), 2u + kPage) << "the matches in play and a page of ended ones";
  ASSERT_TRUE(list.take("ALICE", mine.serial(), std::move(whole)));

  bool ended = false;
  for (int pages = 0; list.pageMark("ALICE"); ++pages) {
    ASSERT_LT(pages, kEnded) << "the pages come to an end";
    if (pages == 1) {
      // Between two pages, the match in play ends.
      store_.endMatch("P0", "BOB", {2, 3}, kTurn2, "", 9000);
      const auto from = list.readFrom("ALICE");
      ASSERT_TRUE(from);
      ASSERT_TRUE(list.take("ALICE", mine.serial(), mine.matchListOf("ALICE", from->second, kPage, list.pageMark("ALICE"))))
          << "the read since adds up";
      ended = true;
    }
    const auto mark = *list.pageMark("ALICE");
    statements.statements = 0;
    auto page = mine.endedPageOf("ALICE", mark, kPage);
    EXPECT_EQ(statements.statements, 1) << "a page is one query";
    EXPECT_LE(page.matches.size(), static_cast<std::size_t>(kPage));
    ASSERT_TRUE(list.takePage("ALICE", mine.serial(), mark, std::move(page)));
    if (pages == 2) {
      // A read since asked before that page was taken, answered after it: it counts up to the
      // mark it was asked with, and still adds up.
      store_.endTurn("P1", "BOB", 0, kTurn2, "", 9050);
      const auto from = list.readFrom("ALICE");
      ASSERT_TRUE(from);
      ASSERT_TRUE(list.take("ALICE", mine.serial(), mine.matchListOf("ALICE", from->second, kPage, mark)))
          << "a read since from the mark before the page adds up";
    }
  }
  ASSERT_TRUE(ended);
  std::vector<Ref<GKTurnBasedMatch>> held = list.matches();
  std::map<std::string, int> times;
  std::vector<Ref<GKTurnBasedMatch>> endedHeld;
  for (const auto& m : held)
    if (m->status() == GKTurnBasedMatch::GKTurnBasedMatchStatusEnded) endedHeld.push_back(m);
  // The first page's, in the order the panel shows them: the latest played, then the later made.
  const auto played = [](const Ref<GKTurnBasedMatch>& m) {
    const auto& r = m->record();
    return std::max({r.creationDate, r.seats[0].lastTurnDate.value_or(0), r.seats[1].lastTurnDate.value_or(0)});
  };
  std::sort(endedHeld.begin(), endedHeld.end(), [&](const auto& a, const auto& b) {
    return played(a) != played(b) ? played(a) > played(b) : a->record().creationDate > b->record().creationDate;
  });
  endedHeld.insert(endedHeld.end(), list.olderMatches().begin(), list.olderMatches().end());
  held.insert(held.end(), list.olderMatches().begin(), list.olderMatches().end());
  for (const auto& m : held) ++times[m->matchID()];
  EXPECT_EQ(times.size(), static_cast<std::size_t>(kEnded + 2));
  for (const auto& [id, n] : times) EXPECT_EQ(n, 1) << id << " is held once";
  std::vector<std::string> order;
  for (const auto& m : endedHeld) order.push_back(m->matchID());
  EXPECT_EQ(order, expectedEnded);
  // The list, every page read, is whole: a read since holds and counts every match.
  store_.endTurn("P1", "ALICE", 1, kTurn3, "", 9100);
  const auto from = list.readFrom("ALICE");
  ASSERT_TRUE(from);
  EXPECT_TRUE(list.take("ALICE", mine.serial(), mine.matchListOf("ALICE", from->second, kPage, list.pageMark("ALICE"))));
  EXPECT_EQ(list.matches().size() + list.olderMatches().size(), static_cast<std::size_t>(kEnded + 2));
}

// A match read while another process ends it is either the match before the end or after it,
// never the open match with the ended seats.
TEST_P(GKStoreConformance, AMatchIsReadWholeWhileAnotherProcessWrites) {
  for (const bool list : {false, true}) {
    SCOPED_TRACE(list ? "matchesOf" : "match");
    const std::string id = list ? "L" : "M";
    store_.findMatch("ALICE", "BOB", id, 10);
    store_.endTurn(id, "ALICE", 1, Data{1, static_cast<std::uint8_t>(list)}, "", 11);
    auto connection = std::make_unique<InterruptedConnection>(where_.connect());
    InterruptedConnection& hook = *connection;
    GKStore reader(std::move(connection));
    hook.between = [&] {
      store_.endMatch(id, "BOB", {GKMatchRecord::kLost, GKMatchRecord::kWon}, Data{9, static_cast<std::uint8_t>(list)},
                      "", 12);
    };
    std::optional<GKMatchRecord> seen;
    if (list) {
      const auto all = reader.matchesOf("BOB");
      for (const auto& m : all)
        if (m.matchID == id) seen = m;
    } else {
      seen = reader.match(id);
    }
    ASSERT_TRUE(seen);
    EXPECT_FALSE(hook.between) << "the other process wrote in the middle of the read";
    const bool before = seen->status == GKMatchRecord::kOpen && seen->currentSeat == 1 &&
                        seen->seats[0].outcome == GKMatchRecord::kNone && seen->seats[1].outcome == GKMatchRecord::kNone;
    const bool after = seen->status == GKMatchRecord::kEnded && seen->currentSeat == -1 &&
                       seen->seats[0].outcome == GKMatchRecord::kLost && seen->seats[1].outcome == GKMatchRecord::kWon;
    EXPECT_TRUE(before || after) << "status " << seen->status << ", seat outcomes " << seen->seats[0].outcome << " and "
                                 << seen->seats[1].outcome;
  }
}

// The change counters only have to differ from the last look: at their top they start again
// rather than overflow (which PostgreSQL refuses, stopping every write).
TEST_P(GKStoreConformance, ChangeCountersWrapInsteadOfOverflowing) {
  store_.findMatch("ALICE", "BOB", "M1", 10);
  auto raw = where_.connect();
  raw->query("UPDATE gk_meta SET version = ? WHERE id = 1", {std::int64_t{INT64_MAX}});
  raw->query("UPDATE gk_matches SET changes = ? WHERE match_id = 'M1'", {std::int64_t{INT64_MAX}});
  const auto played = store_.endTurn("M1", "ALICE", 1, kTurn1, "", 11);
  EXPECT_EQ(played.changes, 1);
  EXPECT_EQ(store_.changeCounter(), 1);
  store_.savePlayer("ALICE", "Alice");
  EXPECT_EQ(store_.changeCounter(), 2);
}

// A store made before the schema was versioned (no version, no index on the seats' players)
// is brought up to date when opened; a current one is left as it is.
TEST_P(GKStoreConformance, AnOldStoreIsMigratedOnOpening) {
  store_.findMatch("ALICE", "BOB", "M1", 10);
  auto raw = where_.connect();
  const bool sqlite = GetParam() == BackEnd::SQLite;
  const auto hasIndex = [&] {
    return !raw->query(sqlite ? "SELECT name FROM sqlite_master WHERE type = 'index' AND name = 'gk_seats_player'"
                              : "SELECT indexname FROM pg_indexes WHERE indexname = 'gk_seats_player'")
                .empty();
  };
  EXPECT_TRUE(hasIndex());
  EXPECT_EQ(store_.schemaVersion(), GKStore::kSchemaVersion);
  raw->query("DROP INDEX gk_seats_player");
  raw->query("DROP TABLE gk_schema");
  GKStore reopened(where_.connect());
  EXPECT_TRUE(hasIndex());
  EXPECT_EQ(reopened.schemaVersion(), GKStore::kSchemaVersion);
  EXPECT_EQ(reopened.matchesOf("BOB").size(), 1u) << "the matches are kept";
}

// An alias is one player's on a store: another player's that a reader could take for it (the
// same, a small l for a capital I, the same in capitals) is refused with 17 and the reason. Its
// owner may change its case; an alias he lets go is free for others.
TEST_P(GKStoreConformance, AnAliasThatLooksLikeAnotherPlayersIsRefused) {
  store_.savePlayer("P1", "ALICE");
  const struct {
    const char* alias;
    bool refused;
  } cases[] = {{"ALICE", true}, {"ALlCE", true}, {"alice", true}, {"AL1CE", true}, {"ALIEN", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.alias);
    EXPECT_EQ(store_.aliasRefusal("P2", c.alias), c.refused ? "it looks like the alias of another player" : "");
    EXPECT_EQ(refusalOf([&] { store_.savePlayer("P2", c.alias); }), c.refused ? GKStore::kInvalidParameter : 0);
  }
  EXPECT_EQ(store_.aliases({"P1", "P2"}), (std::map<std::string, std::string>{{"P1", "ALICE"}, {"P2", "ALIEN"}}));
  EXPECT_EQ(refusalOf([&] { store_.savePlayer("P1", "Alice"); }), 0) << "his own, in other letters";
  EXPECT_EQ(refusalOf([&] { store_.savePlayer("P3", "ALICE"); }), GKStore::kInvalidParameter);
  store_.savePlayer("P1", "Carol");
  EXPECT_EQ(refusalOf([&] { store_.savePlayer("P3", "ALICE"); }), 0) << "let go";
  EXPECT_EQ(store_.playerIDForAlias("ALICE"), "P3");
}

// Names of the living scripts and orthographies, typed as their owners write them, are kept
// and read back as typed (an idle non-joiner dropped), each one player's; their look-alikes are
// not another's.
TEST_P(GKStoreConformance, NamesOfLivingScriptsAreStoredAndReadBack) {
  std::map<std::string, std::string> expected;
  int number = 0;
  for (const auto& name : kLivingScriptNames) {
    SCOPED_TRACE(name.what);
    const std::string alias = GKAlias::fromTyped(name.typed, nullptr);
    EXPECT_EQ(alias, name.kept);
    const std::string player = "P" + std::to_string(number++);
    EXPECT_EQ(refusalOf([&] { store_.savePlayer(player, alias); }), 0);
    expected[player] = name.kept;
  }
  std::vector<std::string> players;
  for (const auto& [player, alias] : expected) players.push_back(player);
  GKStore reopened(where_.connect());
  EXPECT_EQ(reopened.aliases(players), expected);
  // Another player's, as written or in capitals as the two-player screens show it, is taken.
  EXPECT_EQ(reopened.aliasRefusal("P-NEW", "\u018AANJUMA"), GKAlias::kTaken);
  EXPECT_EQ(reopened.aliasRefusal("P-NEW", "\u13E3\u13B3\u13A9"), GKAlias::kTaken);
}

// A language's own letters and the signs it writes inside names are kept as typed, though
// Unicode has them as compatibility characters (Lao sara am, ho no and ho mo, Thai sara am, the
// long s) or as punctuation of one script (the Hebrew maqaf and geresh, the Armenian hyphen);
// the same name spelled another way (the letters spelled out, a hyphen for the maqaf, an
// apostrophe for the geresh) or a name it looks like is then another player's.
TEST_P(GKStoreConformance, ALanguagesOwnLettersAndSignsAreKeptAsTypedAndTheirOtherSpellingsTaken) {
  const struct {
    const char* what;
    std::string name;
    std::vector<std::string> lookAlikes;
  } cases[] = {
      {"Lao with sara am", "\u0E84\u0EB3\u0E9E\u0EAD\u0E99", {"\u0E84\u0ECD\u0EB2\u0E9E\u0EAD\u0E99"}},
      {"Lao with ho mo", "\u0EAA\u0EBB\u0EA1\u0EDD\u0EB2\u0E8D", {"\u0EAA\u0EBB\u0EA1\u0EAB\u0EA1\u0EB2\u0E8D"}},
      {"Lao with ho no", "\u0EC1\u0EAA\u0E87\u0EDC\u0EC9\u0EAD\u0E8D",
       {"\u0EC1\u0EAA\u0E87\u0EAB\u0E99\u0EC9\u0EAD\u0E8D"}},
      {"Thai with sara am", "\u0E2A\u0E33\u0E23\u0E32\u0E0D", {"\u0E2A\u0E4D\u0E32\u0E23\u0E32\u0E0D"}},
      {"Hebrew with a maqaf", "\u05D1\u05DF\u05BE\u05E6\u05D9\u05D5\u05DF", {"\u05D1\u05DF-\u05E6\u05D9\u05D5\u05DF"}},
      {"Latin with a maqaf", "Ben\u05BEZion", {"Ben-Zion"}},
      {"Hebrew with a geresh", "\u05D2\u05F3\u05D5\u05E8\u05D2\u05F3", {"\u05D2'\u05D5\u05E8\u05D2'"}},
      {"Armenian with its hyphen", "\u0531\u0576\u0576\u0561\u058A\u0544\u0561\u0580\u056B\u0561",
       {"\u0531\u0576\u0576\u0561-\u0544\u0561\u0580\u056B\u0561"}},
      // The letter dž of Croatian and Bosnian is D and ž; the long s spells an s and looks like an f.
      {"Latin with the letter d\u017E", "\u01C5emal", {"D\u017Eemal"}},
      {"Latin with the long s", "Je\u017F\u017Fica", {"Jessica", "Jeffica"}},
      // The full ra with the ya below it, not the arkavattu: no other spelling.
      {"Kannada with a ra's joiner and virama", "\u0C86\u0CB0\u200D\u0CCD\u0CAF", {}},
  };
  std::map<std::string, std::string> kept;
  int number = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string why = "left over";
    EXPECT_EQ(GKAlias::fromTyped(c.name, &why), c.name);
    EXPECT_EQ(why, "");
    const std::string player = "P-OWN-" + std::to_string(number++);
    EXPECT_EQ(refusalOf([&] { store_.savePlayer(player, c.name); }), 0);
    kept[player] = c.name;
    for (const std::string& lookAlike : c.lookAlikes) {
      EXPECT_EQ(store_.aliasRefusal("P-OTHER", lookAlike), GKAlias::kTaken) << lookAlike;
      EXPECT_EQ(refusalOf([&] { store_.savePlayer("P-OTHER", lookAlike); }), GKStore::kInvalidParameter) << lookAlike;
    }
  }
  std::vector<std::string> players;
  for (const auto& [player, alias] : kept) players.push_back(player);
  GKStore reopened(where_.connect());
  EXPECT_EQ(reopened.aliases(players), kept) << "stored as typed";
}

// A letter of another script that looks like a Latin, Greek or Cyrillic one counts as that
// letter, in capitals too, by Unicode's confusables (UTS #39): against a store of Latin and
// Greek names, the look-alikes of them in each script of limited use are refused, and names of
// those scripts that look like none of them are kept as typed. Aliases of modifiers or marks
// alone name nobody and are refused. In capitals a sharp s, small or capital, is SS; a
// compatibility character is refused for its ordinary spelling, which is kept, but for the
// letters spelled with letters of their own script (Armenian, Thai, the Dutch IJ), which are one
// name with their spelling apart.
TEST_P(GKStoreConformance, LookAlikesInEveryAllowedScriptAreRefusedAndTheirOwnNamesKept) {
  const std::map<std::string, std::string> held = {
      {"P-ALICE", "Alice"}, {"P-BOB", "BOB"}, {"P-HERO", "HERO"}, {"P-HIDE", "Hide"}, {"P-VLAD", "Vlad"},
      {"P-HAL", "Hal"},     {"P-TED", "Ted"}, {"P-EVE", "Eve"},   {"P-GREEK", "\u0392\u0398\u0392"},
      {"P-STRAUSS", "Strau\u00DF"}, {"P-GEVORG", "\u0533\u0587\u0578\u0580\u0563"},
      {"P-SAMRAN", "\u0E2A\u0E33\u0E23\u0E32\u0E0D"}};
  for (const auto& [player, alias] : held) store_.savePlayer(player, alias);
  const std::string taken(GKAlias::kTaken);
  const std::string kModifiersAlone = "it holds nothing but modifiers, which stand on no letter or picture";
  const std::string kMarkAlone = "it holds a mark that stands on no letter";
  const struct {
    const char* what;
    std::string alias, why;
  } cases[] = {
      // Cherokee: U+13A5 looks like a small i, so "ALICE" written in Cherokee is Alice's in
      // capitals; U+13BE looks like an O with a bar, which its fonts draw thin: "BOB" and "HERO"
      // in Cherokee are BOB's and HERO's.
      {"Cherokee ALICE", "\u13AA\u13DE\u13A5\u13DF\u13AC", taken},
      {"Cherokee HIDE", "\u13BB\u13A5\u13A0\u13AC", taken},
      {"Cherokee BOB", "\u13F4\u13BE\u13F4", taken},
      {"Cherokee HERO", "\u13BB\u13AC\u13A1\u13BE", taken},
      {"Cherokee Sequoyah", "\u13CD\u13CF\u13C9\u13EF", ""},
      // Canadian syllabics: U+146F looks like a small d.
      {"syllabics VLAD", "\u142F\u14AA\u15C5\u146F", taken},
      {"syllabics HAL", "\u157C\u15C5\u14AA", taken},
      {"syllabics Nunavut", "\u14C4\u14C7\u1557\u1466", ""},
      // Lisu: U+A4D2 looks like a small d, U+A4F2 like a capital I.
      {"Lisu BOB", "\uA4D0\uA4F3\uA4D0", taken},
      {"Lisu HERO", "\uA4E7\uA4F0\uA4E3\uA4F3", taken},
      {"Lisu ALICE", "\uA4EE\uA4E1\uA4F2\uA4DA\uA4F0", taken},
      {"Lisu TED", "\uA4D4\uA4F0\uA4D2", taken},
      {"Lisu, the script's name", "\uA4E1\uA4F2\uA4E2\uA4F4", ""},
      // Vai: Unicode's data gives none of its letters a Latin look.
      {"a Vai name", "\uA559\uA524", ""},
      // Tifinagh: U+2D39 and U+2D38 look like E and V.
      {"Tifinagh EVE", "\u2D39\u2D38\u2D39", taken},
      {"Tifinagh Amazigh", "\u2D30\u2D4E\u2D30\u2D63\u2D49\u2D56", ""},
      {"a skin tone alone", "\U0001F3FD", kModifiersAlone},
      {"two skin tones", "\U0001F3FD \U0001F3FF", kModifiersAlone},
      {"spacing accents alone", "^`", kModifiersAlone},
      {"combining marks alone", "\u0301\u0300", kMarkAlone},
      {"a mark on a skin tone", "\U0001F3FD\u0301", kMarkAlone},
      {"a skin tone on its picture", "\U0001F44D\U0001F3FD", ""},
      // Capitals by full case folding: the capital sharp s is SS, as the small one is.
      {"STRAUSS with a capital sharp s", "STRAU\u1E9E", taken},
      {"STRAUSS", "STRAUSS", taken},
      // A compatibility character spelled with a sign of all scripts is refused for the ordinary
      // spelling, which is kept.
      {"Catalan l with a middle dot", "Marce\u0140l\u00ED",
       "\"\u0140\" (U+0140 LATIN SMALL LETTER L WITH MIDDLE DOT) is a compatibility form of \"l\u00B7\": type \"l\u00B7\" "
       "instead"},
      {"Catalan l, middle dot, l", "Marcel\u00B7l\u00ED", ""},
      // The letters spelled with letters of their script are kept, and look like their
      // spelling apart: the Dutch ligature IJ, Armenian ech and yiwn for its ligature, Thai
      // nikhahit and sara aa for sara am. An Armenian letter that looks like a Latin one is
      // that letter.
      {"the Dutch ligature IJ", "\u0132sbrand", ""},
      {"Dutch IJ in two letters", "IJsbrand", taken},
      {"Gevorg with ech and yiwn apart", "\u0533\u0565\u0582\u0578\u0580\u0563", taken},
      {"Samran with nikhahit and sara aa", "\u0E2A\u0E4D\u0E32\u0E23\u0E32\u0E0D", taken},
      {"an Armenian O in BOB", "B\u0555B", taken},
      {"Yerevan", "\u0535\u0580\u0587\u0561\u0576", ""},
  };
  std::map<std::string, std::string> kept;
  int number = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string player = "P-NEW-" + std::to_string(number++);
    if (asksFor(player, c.alias, c.why)) kept[player] = c.alias;
  }
  std::vector<std::string> players;
  for (const auto& [player, alias] : kept) players.push_back(player);
  GKStore reopened(where_.connect());
  EXPECT_EQ(reopened.aliases(players), kept) << "stored as typed";
}

// A script Unicode laid out on the pattern of another it looks like writes the other's names
// with twin letters: Lao ຄຳພອນ is Thai คำพอน, whichever came first, as Kannada ಕಾವ್ಯ is Telugu
// కావ్య. A vowel sign after a virama, which no keyboard types, is refused saying so, and a
// script's dash among the letters of another names the hyphen to type.
TEST_P(GKStoreConformance, TwinsOfAScriptLaidOutOnAnothersAndIllFormedSequencesAreRefusedWithTheirReasons) {
  const std::map<std::string, std::string> held = {
      {"P-KHAMPHON", "\u0E04\u0E33\u0E1E\u0E2D\u0E19"},  // Thai
      {"P-SAMRAI", "\u0EAA\u0EB3\u0EA3\u0EB2\u0E8D"},    // Lao
      {"P-KAVYA", "\u0C15\u0C3E\u0C35\u0C4D\u0C2F"}};    // Telugu
  for (const auto& [player, alias] : held) store_.savePlayer(player, alias);
  const std::string taken(GKAlias::kTaken);
  const std::string noKeyboard = ": a virama takes the vowel from its letter, so no keyboard of the script types a vowel "
                                 "sign after it";
  const struct {
    const char* what;
    std::string alias, why;
  } cases[] = {
      {"Lao Khamphon beside the Thai one", "\u0E84\u0EB3\u0E9E\u0EAD\u0E99", taken},
      {"Lao Khamphon spelled with nikhahit and aa", "\u0E84\u0ECD\u0EB2\u0E9E\u0EAD\u0E99", taken},
      {"Thai Samran beside the Lao one", "\u0E2A\u0E33\u0E23\u0E32\u0E0D", taken},
      {"Kannada Kavya beside the Telugu one", "\u0C95\u0CBE\u0CB5\u0CCD\u0CAF", taken},
      {"another Lao name", "\u0EAA\u0EBB\u0EA1\u0EC3\u0E88", ""},
      {"another Thai name", "\u0E2A\u0E21\u0E28\u0E31\u0E01\u0E14\u0E34\u0E4C", ""},
      {"Gurpreet with a vowel sign after the virama", "\u0A17\u0A41\u0A30\u0A2A\u0A4D\u0A40\u0A24",
       "\"\u25CC\u0A4D\" (U+0A4D GURMUKHI SIGN VIRAMA) stands before the vowel sign \"\u25CC\u0A40\" (U+0A40 "
       "GURMUKHI VOWEL SIGN II)" + noKeyboard},
      {"Gurpreet as typed", "\u0A17\u0A41\u0A30\u0A2A\u0A4D\u0A30\u0A40\u0A24", ""},
      {"Devanagari Arjun with a u sign after the virama", "\u0905\u0930\u094D\u0941\u0928",
       "\"\u25CC\u094D\" (U+094D DEVANAGARI SIGN VIRAMA) stands before the vowel sign \"\u25CC\u0941\" (U+0941 "
       "DEVANAGARI VOWEL SIGN U)" + noKeyboard},
      {"Tamil with an aa sign after the pulli", "\u0B95\u0BCD\u0BBE\u0BB2\u0BBF",
       "\"\u25CC\u0BCD\" (U+0BCD TAMIL SIGN VIRAMA) stands before the vowel sign \"\u25CC\u0BBE\" (U+0BBE "
       "TAMIL VOWEL SIGN AA)" + noKeyboard},
      // Myanmar's asat kills a vowel as a virama does, but Burmese writes a vowel sign after it.
      {"Burmese kyunup, an asat before a u sign", "\u1000\u103B\u103D\u1014\u103A\u102F\u1015\u103A", ""},
      {"the Armenian hyphen among Cyrillic letters", "\u0410\u043D\u043D\u0430\u058A\u041C\u0430\u0440\u0438\u044F",
       "\"\u058A\" (U+058A ARMENIAN HYPHEN) is a sign of the Armenian script, among letters of another: type \"-\" "
       "instead"},
      {"the maqaf among Greek letters", "\u0386\u03BD\u03BD\u03B1\u05BE\u039C\u03B1\u03C1\u03AF\u03B1",
       "\"\u05BE\" (U+05BE HEBREW PUNCTUATION MAQAF) is a sign of the Hebrew script, among letters of another: type "
       "\"-\" instead"},
      {"the Armenian hyphen between Cyrillic and Armenian letters", "\u0410\u043D\u043D\u0430\u058A\u0531\u0576\u056B",
       GKAlias::kMixedScripts.data()},
      {"the Armenian hyphen among Armenian letters", "\u0531\u0576\u056B\u058A\u0544\u0561\u0580\u056B", ""},
  };
  int number = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    asksFor("P-NEW-" + std::to_string(number++), c.alias, c.why);
  }
}

// An older game keeps fewer skeletons of an alias (not the capitals of a Cherokee letter like a
// small i): the store works out the ones missing from the aliases whenever it checks one, so a
// player's look stays his, and the next alias written claims them.
TEST_P(GKStoreConformance, SkeletonsAnOlderGameLeftOutStandForTheirPlayer) {
  const std::string cherokeeAlice = "\u13AA\u13DE\u13A5\u13DF\u13AC";
  store_.savePlayer("P1", cherokeeAlice);
  auto raw = where_.connect();
  const auto keysOf = [&](const char* player) {
    return raw->query("SELECT skeleton FROM gk_alias_keys WHERE player_id = ?", {player}).size();
  };
  const std::size_t all = keysOf("P1");
  // As the older game leaves them: the skeletons of the alias as written and in capitals alone.
  raw->query("DELETE FROM gk_alias_keys WHERE player_id = 'P1' AND skeleton = 'ALlCE'");
  ASSERT_EQ(keysOf("P1"), all - 1) << "the capitals of the letters it looks like";
  EXPECT_EQ(store_.aliasRefusal("P3", "Alice"), GKAlias::kTaken);
  EXPECT_EQ(refusalOf([&] { store_.savePlayer("P3", "Alice"); }), GKStore::kInvalidParameter);
  EXPECT_EQ(store_.aliasRefusal("P1", cherokeeAlice), "") << "his own";
  store_.savePlayer("P3", "Carol");
  EXPECT_EQ(keysOf("P1"), all) << "claimed again";
}

// A store of the version before may hold players whose aliases look alike: opening it keeps
// them all and each signs in under his own again, but no new player takes that look, not even
// once its first owner has let it go, until each of them has.
TEST_P(GKStoreConformance, LookAlikeAliasesOfAnOlderStoreStayAndNoNewOneJoinsThem) {
  {
    auto raw = where_.connect();
    raw->query("DROP TABLE gk_alias_keys");
    raw->query("UPDATE gk_schema SET version = 1 WHERE id = 1");
    raw->query("INSERT INTO gk_players (player_id, alias) VALUES ('P1', 'ALICE'), ('P2', 'ALICE'), ('P3', 'ALlCE')");
  }
  GKStore reopened(where_.connect());
  EXPECT_EQ(reopened.schemaVersion(), GKStore::kSchemaVersion);
  EXPECT_EQ(reopened.aliases({"P1", "P2", "P3"}),
            (std::map<std::string, std::string>{{"P1", "ALICE"}, {"P2", "ALICE"}, {"P3", "ALlCE"}}));
  for (const auto& [player, alias] : {std::pair{"P1", "ALICE"}, std::pair{"P2", "ALICE"}, std::pair{"P3", "ALlCE"}}) {
    EXPECT_EQ(reopened.aliasRefusal(player, alias), "") << player;
    EXPECT_EQ(refusalOf([&, player = player, alias = alias] { reopened.savePlayer(player, alias); }), 0) << player;
  }
  for (const char* player : {"P1", "P2", "P3"}) {
    SCOPED_TRACE(std::string("before ") + player + " lets it go");
    EXPECT_EQ(refusalOf([&] { reopened.savePlayer("P4", "ALICE"); }), GKStore::kInvalidParameter);
    reopened.savePlayer(player, std::string("Other ") + player);
  }
  EXPECT_EQ(refusalOf([&] { reopened.savePlayer("P4", "ALICE"); }), 0);
}

// A schema version no game writes (below the first, 0) is a damaged store: opening it is
// refused at once with a message, and the store is left as it was.
TEST_P(GKStoreConformance, ASchemaVersionBelowTheFirstIsRefusedAsDamaged) {
  store_.findMatch("ALICE", "BOB", "M1", 10);
  auto raw = where_.connect();
  for (const std::int64_t version : {std::int64_t{-1}, std::int64_t{-10'000'000}, std::int64_t{INT32_MIN}}) {
    SCOPED_TRACE(version);
    raw->query("UPDATE gk_schema SET version = ? WHERE id = 1", {version});
    try {
      GKStore reopened(where_.connect());
      ADD_FAILURE() << "a store of schema version " << version << " was opened";
    } catch (const GKStoreFailure& e) {
      EXPECT_NE(std::string(e.what()).find("damaged"), std::string::npos) << e.what();
    }
    EXPECT_EQ(raw->query("SELECT version FROM gk_schema WHERE id = 1")[0][0].integerValue(), version);
  }
}

// A connection that keeps the reads (SELECT) it saw, with their parameters.
using ConformanceReads = std::vector<std::pair<std::string, std::vector<Value>>>;
class ReadLogConnection : public ForwardingConnection {
 public:
  ReadLogConnection(std::unique_ptr<GKStoreConnection> inner, ConformanceReads& reads)
      : ForwardingConnection(std::move(inner)), reads_(reads) {}
  std::vector<Row> query(const std::string& sql, const std::vector<Value>& parameters) override {
    if (sql.rfind("SELECT", 0) == 0) reads_.emplace_back(sql, parameters);
    return ForwardingConnection::query(sql, parameters);
  }

 private:
  ConformanceReads& reads_;
};

// A store of many matches: opening the player's match (the list the matchmaker and the event
// poll load, then the match entered and a turn ended in it) reads the player's rows through
// the indexes, never a whole table of every player's matches and seats, so it costs the same
// however many other matches the store holds.
TEST_P(GKStoreConformance, OpeningAPlayersMatchReadsNoTableWhole) {
  const bool sqlite = GetParam() == BackEnd::SQLite;
  {
    auto raw = where_.connect();
    raw->beginWrite();
    for (int i = 0; i < 2000; ++i) {
      const std::string id = "other-" + std::to_string(i);
      // The players as a character and a number, not a one-character string before a temporary
      // string: GCC 12 at -O3 warns of an overlapping copy there (-Wrestrict, a false positive).
      raw->query("INSERT INTO gk_matches (match_id, created, status, current_seat, data, message, changes, writer) "
                 "VALUES (?, ?, 1, 1, ?, '', 2, ?)",
                 {id, static_cast<double>(i), Value(kTurn1), 'P' + std::to_string(2 * i)});
      for (int seat = 0; seat < 2; ++seat)
        raw->query("INSERT INTO gk_seats (match_id, seat, player_id, status, outcome, last_turn) VALUES "
                   "(?, ?, ?, 4, 0, ?)",
                   {id, seat, 'P' + std::to_string(2 * i + seat), static_cast<double>(i)});
      raw->query("INSERT INTO gk_turns (match_id, digest) VALUES (?, ?)", {id, std::int64_t{i}});
    }
    raw->commit();
    // A server plans from its statistics, which a store in use has long had.
    if (!sqlite) raw->query("ANALYZE");
  }
  matchWithBobToPlay();
  ConformanceReads reads;
  GKStore logged(std::make_unique<ReadLogConnection>(where_.connect(), reads));
  reads.clear();
  ASSERT_EQ(logged.matchesOf("BOB").size(), 1u);
  ASSERT_TRUE(logged.match("M1"));
  logged.endTurn("M1", "BOB", 0, kTurn2, "", 20);
  ASSERT_FALSE(reads.empty());

  auto look = where_.connect();
  for (const auto& [sql, parameters] : reads) {
    std::string plan;
    for (const auto& row : look->query((sqlite ? "EXPLAIN QUERY PLAN " : "EXPLAIN ") + sql, parameters))
      plan += row.back().string() + "\n";
    SCOPED_TRACE(sql + "\n" + plan);
    // SQLite's plan says SCAN for a table read whole (SEARCH for rows found through an index);
    // PostgreSQL's says Seq Scan. Only the tables that grow with every player's matches count
    // there: it reads a table of a few rows whole, as it should.
    // (SCAN of a subquery is the answer's own rows, counted for the list.)
    if (sqlite) {
      std::istringstream lines(plan);
      for (std::string line; std::getline(lines, line);)
        EXPECT_TRUE(line.rfind("SCAN ", 0) != 0 || line.rfind("SCAN (subquery", 0) == 0) << "a whole table read";
    } else {
      for (const char* table : {"gk_matches", "gk_seats", "gk_turns"})
        EXPECT_EQ(plan.find(std::string("Seq Scan on ") + table), std::string::npos) << "a whole table read";
    }
  }
}

// The list is read by a fixed number of queries however many matches the player has, with his
// rivals' aliases joined; then, from the counter it was read at, only the matches written
// since: a turn played in one of them reads that one, and nothing written reads no match.
TEST_P(GKStoreConformance, TheListIsReadByOneQueryThenOnlyWhatChanged) {
  store_.savePlayer("ALICE", "Alice");
  for (int i = 0; i < 30; ++i) {
    const std::string id = "M" + std::to_string(i);
    store_.findMatch("ALICE", "BOB", id, i);
    store_.endTurn(id, "ALICE", 1, Data{static_cast<std::uint8_t>(i)}, "", i);
    if (i % 3 == 0) store_.endMatch(id, "BOB", {GKMatchRecord::kWon, GKMatchRecord::kLost}, Data{9}, "", i);
  }
  ConformanceReads reads;
  GKStore logged(std::make_unique<ReadLogConnection>(where_.connect(), reads));
  reads.clear();
  const auto whole = logged.matchListOf("BOB");
  ASSERT_EQ(whole.matches.size(), 30u);
  EXPECT_TRUE(whole.whole);
  EXPECT_EQ(whole.total, 30);
  // The counter, the count of his matches and the list itself.
  EXPECT_EQ(reads.size(), 3u);
  EXPECT_EQ(whole.matches[4].aliases[0], "Alice");
  EXPECT_EQ(whole.matches[4].aliases[1], "") << "BOB keeps no alias";

  reads.clear();
  const auto nothing = logged.matchListOf("BOB", whole.counter);
  EXPECT_TRUE(nothing.matches.empty());
  EXPECT_FALSE(nothing.whole);
  EXPECT_EQ(reads.size(), 1u) << "only the counter";

  store_.endTurn("M4", "BOB", 0, Data{4, 4}, "", 100);
  reads.clear();
  const auto changed = logged.matchListOf("BOB", whole.counter);
  EXPECT_FALSE(changed.whole);
  ASSERT_EQ(changed.matches.size(), 1u);
  EXPECT_EQ(changed.matches[0].matchID, "M4");
  EXPECT_EQ(changed.matches[0].data, (Data{4, 4}));
  EXPECT_EQ(changed.total, 30);
  EXPECT_EQ(reads.size(), 3u);
  EXPECT_TRUE(logged.matchListOf("BOB", changed.counter).matches.empty());
  // A counter past the store's own (it wrapped) reads the whole list again.
  EXPECT_TRUE(logged.matchListOf("BOB", changed.counter + 1000).whole);
}

// An ended match is listed as its summary: its seats, outcomes, dates and status, without its
// data, which is read when it is opened; a match in play comes with its data.
TEST_P(GKStoreConformance, APastMatchsDataIsReadOnlyWhenOpened) {
  const Data game(4000, 0x42);
  store_.findMatch("ALICE", "BOB", "PAST", 1);
  store_.endTurn("PAST", "ALICE", 1, kTurn1, "", 2);
  store_.endMatch("PAST", "BOB", {GKMatchRecord::kLost, GKMatchRecord::kWon}, game, "", 3);
  store_.findMatch("ALICE", "BOB", "PLAYING", 4);
  store_.endTurn("PLAYING", "ALICE", 1, game, "", 5);
  const auto listed = store_.matchesOf("BOB");
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[0].matchID, "PAST");
  EXPECT_EQ(listed[0].status, GKMatchRecord::kEnded);
  EXPECT_TRUE(listed[0].data.empty()) << "an ended match's data held in the list";
  EXPECT_EQ(listed[0].seats[1].outcome, GKMatchRecord::kWon);
  EXPECT_EQ(listed[0].seats[1].lastTurnDate, 3.0);
  EXPECT_EQ(listed[1].data, game);
  EXPECT_EQ(store_.match("PAST")->data, game);
}

// An older store may hold aliases today's rules refuse for their look alone (letters of two
// scripts): such a one shows to the rivals while the store gives its look to that player alone,
// until he changes it; one whose look another player holds, or that shows as something else
// (an invisible character), does not.
TEST_P(GKStoreConformance, AnOlderStoresLookAlikeAliasShowsWhileItsLookIsHis) {
  {
    auto raw = where_.connect();
    raw->query("DROP TABLE gk_alias_keys");
    raw->query("UPDATE gk_schema SET version = 1 WHERE id = 1");
    raw->query("INSERT INTO gk_players (player_id, alias) VALUES ('P1', '\u0410LICE'), ('P2', 'KATE'), "
               "('P3', '\u041a\u0410\u0422E'), ('P4', 'AL\u200bEX')");
  }
  GKStore reopened(where_.connect());
  EXPECT_EQ(reopened.aliases({"P1", "P2", "P3", "P4"}),
            (std::map<std::string, std::string>{{"P1", "\u0410LICE"}, {"P2", "KATE"}}));
  reopened.savePlayer("P2", "Katherine");
  EXPECT_EQ(reopened.aliases({"P3"}), (std::map<std::string, std::string>{{"P3", "\u041a\u0410\u0422E"}}))
      << "the look passed on to him";
  reopened.savePlayer("P1", "Alice");
  EXPECT_EQ(reopened.aliases({"P1"}), (std::map<std::string, std::string>{{"P1", "Alice"}}));
}

INSTANTIATE_TEST_SUITE_P(SQLite, GKStoreConformance, testing::Values(BackEnd::SQLite), backEndName);
INSTANTIATE_TEST_SUITE_P(PostgreSQL, GKStoreConformance, testing::Values(BackEnd::PostgreSQL), backEndName);

TEST(GKStoreReach, ASQLiteStoreWhoseFileIsGoneIsUnreachableUntilItIsBack) {
  StoreLocation where(BackEnd::SQLite);
  GKStore store(where.connect());
  store.findMatch("ALICE", "", "M1", 1);
  const std::string away = where.location() + ".away";
  std::filesystem::rename(where.location(), away);
  EXPECT_THROW(store.matchesOf("ALICE"), GKStoreUnreachable);
  std::filesystem::rename(away, where.location());
  EXPECT_EQ(store.matchesOf("ALICE").size(), 1u);
}

TEST(GKStoreReach, PostgreSQLStoreOnAServerThatIsNotThereIsUnreachable) {
  EXPECT_THROW(GKPostgresConnection("postgresql:///postgres?host=/nonexistent-vorlix&connect_timeout=1"),
               GKStoreUnreachable);
}

// Text is checked where it leaves the database: a row whose text is not UTF-8 or holds a NUL
// (a rogue peer's player id or alias) never reaches a caller, and the rows around it still do;
// such a match message is dropped alone, and its match still shows. PostgreSQL keeps such bytes
// only in a SQL_ASCII database, and never a NUL.
class DamagedText : public testing::TestWithParam<BackEnd> {
 protected:
  DamagedText() : where_(GetParam(), "SQL_ASCII"), store_(where_.connect()) {}
  StoreLocation where_;
  GKStore store_;
};

TEST_P(DamagedText, ARowWithTextThatIsNotUTF8OrHoldsANulIsSkipped) {
  const struct {
    const char* what;
    std::string text;
    bool postgres;
  } kTexts[] = {
      {"a NUL", std::string("BOB\0EVIL", 8), false},
      {"a byte that begins no character", "BOB\xff", true},
      {"an overlong form", "BOB\xc0\x80", true},
      {"half a surrogate pair", "BOB\xed\xa0\x80", true},
      {"a cut sequence", "BOB\xe2\x82", true},
  };
  auto raw = where_.connect();
  store_.findMatch("ALICE", "BOB", "CLEAN", 1);
  store_.savePlayer("BOB", "Bob");
  for (std::size_t i = 0; i < std::size(kTexts); ++i) {
    const auto& c = kTexts[i];
    if (GetParam() == BackEnd::PostgreSQL && !c.postgres) continue;
    SCOPED_TRACE(c.what);
    const std::string seat = "SEAT" + std::to_string(i), message = "MESSAGE" + std::to_string(i);
    const std::string player = "P" + std::to_string(i);
    store_.findMatch("ALICE", "BOB", seat, 2);
    store_.findMatch("ALICE", "BOB", message, 3);
    store_.savePlayer(player, "fine " + std::to_string(i));
    store_.addFriendship("ALICE", player);
    raw->query("UPDATE gk_seats SET player_id = ? WHERE match_id = ? AND seat = 1", {c.text, seat});
    raw->query("UPDATE gk_matches SET message = ? WHERE match_id = ?", {c.text, message});
    raw->query("UPDATE gk_players SET alias = ? WHERE player_id = ?", {c.text, player});
    raw->query("UPDATE gk_friends SET friend_id = ? WHERE friend_id = ?", {c.text, player});

    std::vector<std::string> listed;
    for (const auto& m : store_.matchesOf("ALICE")) listed.push_back(m.matchID);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), "CLEAN"), 1);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), seat), 0);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), message), 1) << "the match shows without its message";
    EXPECT_FALSE(store_.match(seat));
    const auto withoutMessage = store_.match(message);
    ASSERT_TRUE(withoutMessage);
    EXPECT_EQ(withoutMessage->message, "");
    EXPECT_EQ(withoutMessage->seats[1].playerID, "BOB");
    // Its next turn goes on as usual.
    store_.endTurn(message, "ALICE", 1, Data{static_cast<std::uint8_t>(i)}, "ALICE welded a turn", 4);
    EXPECT_EQ(store_.match(message)->message, "ALICE welded a turn");
    EXPECT_EQ(store_.aliases({player, "BOB"}), (std::map<std::string, std::string>{{"BOB", "Bob"}}));
    for (const auto& f : store_.friends("ALICE")) EXPECT_TRUE(f.rfind("BOB", 0) != 0) << f;
  }
}

// An alias another player's game wrote that would show as something else, or as nothing, is
// not handed on (the player then shows by his ID); the store refuses to keep one.
TEST_P(DamagedText, AnAliasThatWouldNotShowAsItIsIsNeitherKeptNorHandedOn) {
  const std::string kAliases[] = {"\u202eECILA", "AL\u200bICE", "\u200b", std::string(65, 'A')};
  auto raw = where_.connect();
  store_.savePlayer("ALICE", "ALICE");
  for (std::size_t i = 0; i < std::size(kAliases); ++i) {
    const std::string player = "LOOKALIKE" + std::to_string(i);
    SCOPED_TRACE(player);
    try {
      store_.savePlayer(player, kAliases[i]);
      ADD_FAILURE() << "the store kept the alias";
    } catch (const GKStoreRefusal& refusal) {
      EXPECT_EQ(refusal.code(), GKStore::kInvalidParameter);
    }
    raw->query("INSERT INTO gk_players (player_id, alias) VALUES (?, ?)", {player, kAliases[i]});
    EXPECT_EQ(store_.aliases({player, "ALICE"}), (std::map<std::string, std::string>{{"ALICE", "ALICE"}}));
  }
}

INSTANTIATE_TEST_SUITE_P(SQLite, DamagedText, testing::Values(BackEnd::SQLite), backEndName);
INSTANTIATE_TEST_SUITE_P(PostgreSQL, DamagedText, testing::Values(BackEnd::PostgreSQL), backEndName);

}  // namespace
