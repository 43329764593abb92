// Leaderboard queries over the store: each player's best score in the window, ranked among the
// players of the scope (everyone, the local player with their friends, or those named), an
// earlier score before an equal later one, cut to the range of ranks asked.
#include "GKLeaderboard.h"
#include "GameCenterFixture.h"

namespace {

constexpr double kHour = 3600;
constexpr double kDay = 24 * kHour;
constexpr const char* kCarl = "G:CARL";
constexpr const char* kDana = "G:DANA";

// One expected line of a board. Equality compares player, value and rank together, and the stream
// operator lets a failed expectation print rows as "G:BOB 700 #2".
struct Row {
  std::string player;
  std::int64_t value;
  int rank;
  friend bool operator==(const Row&, const Row&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Row& r) {
    return out << r.player << " " << r.value << " #" << r.rank;
  }
};

class LeaderboardTest : public GameCenterFixture {
 protected:
  // The one friendship made here, Alice with Bob, is why the friends cases expect just these two,
  // while Carl and Dana appear only in the global ones.
  LeaderboardTest() {
    now = clock_->now();
    peer->addFriendship(kAlice, kBob);
    const struct {
      const char* player;
      const char* category;
      std::int64_t value;
      // Age of the score in seconds, taken off now when it is reported.
      double ago;
    } scores[] = {
        {kAlice, "grp.highScore", 500, 2 * kDay}, {kAlice, "grp.highScore", 300, 1 * kHour},
        {kBob, "grp.highScore", 700, 10 * kDay},  {kBob, "grp.highScore", 400, 3 * kHour},
        {kCarl, "grp.highScore", 400, 2 * kHour}, {kDana, "grp.highScore", 900, 30 * kDay},
        {kDana, "grp.highScore", 100, 0.1 * kHour}, {kAlice, "grp.stat2Pwins", 5000, 1 * kHour},
    };
    // The ages put a player's best score in different windows: Alice's 500 is two days old, so it
    // counts for the week and for all time, but today she stands at 300. Her 5000 is in another
    // category and must not show among the high scores.
    for (const auto& s : scores) peer->reportScore(s.player, s.category, s.value, now - s.ago);
  }

  static std::vector<Row> rowsOf(const std::vector<Ref<GKScore>>& scores) {
    std::vector<Row> rows;
    for (const auto& s : scores) rows.push_back({s->playerID, s->value, s->rank});
    return rows;
  }
  // Runs the query to its end and returns its rows. The handler writes to locals by reference, and
  // settle() is what gives it the chance to run, so the results are read only after that. The done
  // flag tells an empty answer from a handler that was not called.
  std::vector<Row> load(const Ref<GKLeaderboard>& board) {
    std::vector<Ref<GKScore>> loaded;
    Ref<NSError> failed;
    bool done = false;
    board->loadScoresWithCompletionHandler([&](const std::vector<Ref<GKScore>>& scores, const Ref<NSError>& error) {
      loaded = scores;
      failed = error;
      done = true;
    });
    settle();
    EXPECT_TRUE(done);
    EXPECT_FALSE(failed);
    // Holds for the case with an empty category too, so the board has to fall back to the high
    // scores there. A board of another category cannot be loaded through this helper.
    for (const auto& s : loaded) EXPECT_EQ(s->category(), "grp.highScore");
    return rowsOf(loaded);
  }

  // Read from the fixture's clock once, so all ages count from the same moment.
  double now = 0;
};

using Scope = GKLeaderboard::PlayerScope;
using Time = GKLeaderboard::TimeScope;

TEST_F(LeaderboardTest, BestScoreInTheWindowRankedInTheScope) {
  const struct {
    const char* name;
    std::vector<std::string> players;
    std::string category;
    Scope scope;
    Time time;
    // First rank, counted from 1, and then the number of ranks: {2, 2} gives ranks 2 and 3, and
    // {5, 10} gives nothing with four players.
    NSRange range;
    std::vector<Row> expected;
  } cases[] = {
      {"everyone, all time", {}, "grp.highScore", Scope::global, Time::allTime, {1, 10},
       {{kDana, 900, 1}, {kBob, 700, 2}, {kAlice, 500, 3}, {kCarl, 400, 4}}},
      // Bob's 700 and Dana's 900 are older than a week; Bob's 400 came before Carl's.
      {"everyone, this week", {}, "grp.highScore", Scope::global, Time::week, {1, 10},
       {{kAlice, 500, 1}, {kBob, 400, 2}, {kCarl, 400, 3}, {kDana, 100, 4}}},
      {"everyone, today", {}, "grp.highScore", Scope::global, Time::today, {1, 10},
       {{kBob, 400, 1}, {kCarl, 400, 2}, {kAlice, 300, 3}, {kDana, 100, 4}}},
      {"friends, all time", {}, "grp.highScore", Scope::friendsOnly, Time::allTime, {1, 10},
       {{kBob, 700, 1}, {kAlice, 500, 2}}},
      {"friends, today", {}, "grp.highScore", Scope::friendsOnly, Time::today, {1, 10},
       {{kBob, 400, 1}, {kAlice, 300, 2}}},
      {"ranks 2 and 3", {}, "grp.highScore", Scope::global, Time::allTime, {2, 2},
       {{kBob, 700, 2}, {kAlice, 500, 3}}},
      {"ranks past the last", {}, "grp.highScore", Scope::global, Time::allTime, {5, 10}, {}},
      {"no ranks", {}, "grp.highScore", Scope::global, Time::allTime, {1, 0}, {}},
      {"rank 0", {}, "grp.highScore", Scope::global, Time::allTime, {0, 3}, {}},
      // Named players are ranked among themselves; the scope is not used then.
      {"Carl and Alice", {kCarl, kAlice}, "grp.highScore", Scope::friendsOnly, Time::allTime, {1, 10},
       {{kAlice, 500, 1}, {kCarl, 400, 2}}},
      {"no category: the high scores", {}, "", Scope::global, Time::allTime, {1, 1}, {{kDana, 900, 1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto board = c.players.empty() ? std::make_shared<GKLeaderboard>() : GKLeaderboard::initWithPlayerIDs(c.players);
    board->category = c.category;
    board->playerScope = c.scope;
    board->timeScope = c.time;
    board->range = c.range;
    // The order of rows counts as well as their ranks, and a cut range keeps the ranks of the
    // whole board: Bob is still 2 in the case that starts at him.
    EXPECT_EQ(load(board), c.expected);
  }
}

// What the session hands its delegate.
struct ScoresHeard : GameKitHelperProtocol {
  // Each delivery is kept apart, so a test can check how many came and in which order.
  void onScoresReceived(const std::vector<Ref<GKScore>>& scores) override { heard.push_back(scores); }
  std::vector<std::vector<Ref<GKScore>>> heard;
};

TEST_F(LeaderboardTest, TheSessionHandsTheScoresToItsDelegate) {
  const auto heard = std::make_shared<ScoresHeard>();
  const auto helper = GameKitHelper::sharedGameKitHelper();
  helper->setDelegate(heard);
  helper->retrieveTopTenAllTimeGlobalScores();
  helper->retrieveScoresForPlayers_category_range_playerScope_timeScope({kAlice}, "grp.stat2Pwins", {1, 10},
                                                                        Scope::global, Time::today);
  settle();
  // Both requests go out before settle(), and each has to bring its own delivery, in the order
  // asked.
  ASSERT_EQ(heard->heard.size(), 2u);
  EXPECT_EQ(rowsOf(heard->heard[0]),
            (std::vector<Row>{{kDana, 900, 1}, {kBob, 700, 2}, {kAlice, 500, 3}, {kCarl, 400, 4}}));
  EXPECT_EQ(rowsOf(heard->heard[1]), (std::vector<Row>{{kAlice, 5000, 1}}));
  EXPECT_FALSE(helper->lastError);

  // Game Center switched off: nothing is asked and nothing told.
  NSUserDefaults::standardUserDefaults()->setBool_forKey(false, "wantsGameCenter");
  // Lets the changed setting take effect before availability is checked.
  settle();
  ASSERT_FALSE(helper->isGameCenterAvailable());
  helper->retrieveTopTenAllTimeGlobalScores();
  settle();
  // Still the two deliveries from before: a request made while switched off does not hand over
  // even an empty list.
  EXPECT_EQ(heard->heard.size(), 2u);
}

}  // namespace
