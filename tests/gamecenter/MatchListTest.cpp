// The process's list of the player's matches, kept fresh from the store by what was written
// since its last read: the same objects, brought up to date, and a read that does not add up
// to the store's count of his matches made whole again.
#include <gtest/gtest.h>

#include <cctype>

#include "GKMatchList.h"
#include "StoreBackEnds.h"

namespace {

struct Case {
  const char* name;
  // What happens in the store between the list's first read and its second.
  void (*between)(GKStore& peer, GKStoreConnection& raw);
  bool adds;  // the partial read adds up to the store's count
  int listed;
  const char* m2Status;  // what the second read shows of M2 ("" when it is not listed)
};

const Case kCases[] = {
    {"a turn in one match",
     [](GKStore& peer, GKStoreConnection&) { peer.endTurn("M2", "BOB", 0, Data{7}, "", 50); }, true, 3, "ALICE"},
    {"a new match",
     [](GKStore& peer, GKStoreConnection&) { peer.findMatch("BOB", "ALICE", "M9", 60); }, true, 4, "BOB"},
    {"the match ended",
     [](GKStore& peer, GKStoreConnection&) { peer.endMatch("M2", "BOB", {3, 2}, Data{8}, "", 70); }, true, 3, "ended"},
    {"a row damaged by a peer that raised the counter",
     [](GKStore& peer, GKStoreConnection& raw) {
       raw.query("UPDATE gk_matches SET status = 99, stamp = NULL WHERE match_id = 'M2'");
       peer.savePlayer("ZED", "Zed");
     },
     true, 2, ""},
    {"a match removed by hand",
     [](GKStore& peer, GKStoreConnection& raw) {
       raw.query("DELETE FROM gk_matches WHERE match_id = 'M1'");
       raw.query("DELETE FROM gk_seats WHERE match_id = 'M1'");
       peer.savePlayer("ZED", "Zed");
     },
     false, 2, "BOB"},
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class MatchListTest : public testing::TestWithParam<Case> {};

TEST_P(MatchListTest, APartialReadKeepsTheObjectsAndTheListTrue) {
  const Case& c = GetParam();
  StoreLocation where(BackEnd::SQLite);
  GKStore peer(where.connect());
  for (const char* id : {"M1", "M2", "M3"}) {
    peer.findMatch("ALICE", "BOB", id, 10);
    peer.endTurn(id, "ALICE", 1, Data{1}, "", 11);
  }
  GKStore mine(where.connect());
  GKMatchList list;
  ASSERT_TRUE(list.take("BOB", mine.serial(), mine.matchListOf("BOB")));
  ASSERT_EQ(list.matches().size(), 3u);
  const std::vector<Ref<GKTurnBasedMatch>> first = list.matches();
  const auto raw = where.connect();
  c.between(peer, *raw);

  const auto from = list.readFrom("BOB");
  ASSERT_TRUE(from);
  auto read = mine.matchListOf("BOB", from->second);
  EXPECT_FALSE(read.whole);
  EXPECT_EQ(list.take("BOB", mine.serial(), std::move(read)), c.adds);
  if (!c.adds) {
    EXPECT_FALSE(list.readFrom("BOB")) << "a whole read is due";
    ASSERT_TRUE(list.take("BOB", mine.serial(), mine.matchListOf("BOB")));
  }
  ASSERT_EQ(static_cast<int>(list.matches().size()), c.listed);
  std::string shown;
  for (const auto& m : list.matches()) {
    if (m->matchID() == "M2")
      shown = m->status() == GKTurnBasedMatch::GKTurnBasedMatchStatusEnded ? "ended"
              : m->currentParticipant()                                  ? m->currentParticipant()->playerID()
                                                                         : "nobody";
    // A match nobody wrote keeps its object; one written is a new one.
    if (c.adds && m->matchID() != "M9") {
      const int at = m->matchID() == "M1" ? 0 : m->matchID() == "M2" ? 1 : 2;
      EXPECT_EQ(m == first[at], m->matchID() != "M2" || shown == "BOB") << m->matchID();
    }
  }
  EXPECT_EQ(shown, c.m2Status);
  EXPECT_EQ(first[1]->currentParticipant()->playerID(), "BOB") << "an object handed out is never changed";
  EXPECT_EQ(list.unreadable().count("M2"), shown.empty() ? 1u : 0u) << "a damaged match is listed as such";
  EXPECT_FALSE(list.take("ALICE", mine.serial() + 1, mine.matchListOf("ALICE", 1))) << "another player's read";
}

INSTANTIATE_TEST_SUITE_P(Changes, MatchListTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
                           std::string name;
                           for (const char* p = info.param.name; *p; ++p)
                             if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                           return name;
                         });

}  // namespace
