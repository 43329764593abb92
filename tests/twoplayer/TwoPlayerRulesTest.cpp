// The two-player game's arithmetic: cascade limit, extra multipliers, the power-up offer over
// many seeds, lead, winner and bonus, the verb of a result, the shatter delays, and where random
// mines and the toxic tile may land.
#include <gtest/gtest.h>

#include <set>

#include "../model/GameFixture.h"
#include "RandomSource.h"
#include "model/shapeBlock.h"
#include "twoplayer/TwoPlayerRules.h"

namespace {

// Calls TwoPlayerRules directly, with no screen; boards are built only for the tests that place
// mines or the toxic tile.
class TwoPlayerRulesTest : public GameFixture {
 protected:
  // A board of plain lettered tiles that know their places.
  static Ref<gameStateModel> plainBoard() {
    // Letter, blank flag and special mark are all overwritten, so nothing the new board was dealt
    // can make a tile ineligible and each test marks just the exceptions it needs.
    auto g = gameStateModel::create();
    for (int r = 0; r < 8; ++r)
      for (int c = 0; c < 8; ++c) {
        const auto tile = g->getPieceAtRow_andCol(r, c);
        tile->letter = 'e';
        tile->isBlank = false;
        tile->special = 0;
        tile->xPos = c;
        tile->yPos = r;
      }
    return g;
  }
};

// With equal word counts the limit is 1 on turns 0 to 2, 2 on turns 3 to 7, and 1 again from turn
// 8. On turn 5, a 4 to 3 lead cuts the 2 to 1, while trailing 2 to 3 raises it to 4.
TEST_F(TwoPlayerRulesTest, CascadeLimitFollowsTheCascadedWordsAndTheTurn) {
  const int equalOverTurns[] = {1, 1, 1, 2, 2, 2, 2, 2, 1};
  for (int turn = 0; turn < 9; ++turn) EXPECT_EQ(TwoPlayerRules::cascadeLimit(3, 3, turn), equalOverTurns[turn]) << turn;
  EXPECT_EQ(TwoPlayerRules::cascadeLimit(3, 3, 40), 1);
  EXPECT_EQ(TwoPlayerRules::cascadeLimit(4, 3, 5), 1);  // ahead
  EXPECT_EQ(TwoPlayerRules::cascadeLimit(2, 3, 5), 4);  // behind
}

TEST_F(TwoPlayerRulesTest, ExtraMultipliersOfATurnStart) {
  // The double: only without one on the board, three times in four.
  int doubles = 0;
  // A fixed seed makes the sample repeatable. Over 4000 draws at 0.75 the standard deviation is
  // about 0.007, so the tolerance of 0.03 is wide enough for another generator or draw order but
  // still tells three in four from two in three.
  RandomSource::seed(1);
  for (int i = 0; i < 4000; ++i) {
    EXPECT_FALSE(TwoPlayerRules::turnStartMultipliers(true, false, false, 5, 0).add2x);
    doubles += TwoPlayerRules::turnStartMultipliers(false, false, false, 5, 0).add2x;
  }
  EXPECT_NEAR(doubles / 4000.0, 0.75, 0.03);

  // The triple belongs to turns 10 and 11, the quadruple to turns 16 and 17. Each needs a lead of
  // at most 1200 and none of its own kind on the board: a lead of 1200 on turn 10 still gets the
  // triple, 1201 does not.
  const struct {
    int turn, ahead;
    bool has3x, has4x, triple, quadruple;
  } cases[] = {
      {10, 1200, false, false, true, false}, {11, -500, false, false, true, false}, {10, 1201, false, false, false, false},
      {9, 0, false, false, false, false},    {12, 0, false, false, false, false},   {10, 0, true, false, false, false},
      {16, 1200, false, false, false, true}, {17, 0, false, false, false, true},    {17, 1201, false, false, false, false},
      {16, 0, false, true, false, false},    {18, 0, false, false, false, false},
  };
  for (const auto& c : cases) {
    // Passing true for the double already on the board keeps its random draw out of these cases,
    // which makes the triple and quadruple results certain.
    const ExtraMultipliers m = TwoPlayerRules::turnStartMultipliers(true, c.has3x, c.has4x, c.turn, c.ahead);
    EXPECT_EQ(m.add3x, c.triple) << c.turn << " " << c.ahead;
    EXPECT_EQ(m.add4x, c.quadruple) << c.turn << " " << c.ahead;
  }
  EXPECT_TRUE(TwoPlayerRules::balanceDouble(1, 3));
  EXPECT_FALSE(TwoPlayerRules::balanceDouble(2, 3));
}

TEST_F(TwoPlayerRulesTest, PowerupOfferOverManySeeds) {
  struct Seen {
    std::set<int> excluded, free;
  };
  // Unites the outcomes of 300 seeds: a power-up is in a set if it had that state at least once.
  // Absence from a set therefore means it did not happen at any seed, while presence proves only
  // that it can happen.
  const auto offerOverSeeds = [](int turns, int toxic, int last, int words) {
    Seen seen;
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
      RandomSource::seed(seed);
      const auto offer = TwoPlayerRules::powerupOffer(turns, toxic, last, words);
      int excluded = 0, free = 0, priced = 0;
      for (int p = 0; p < 5; ++p) {
        excluded += offer[p] == kExcluded;
        free += offer[p] == kFree;
        priced += offer[p] == kPriced;
        if (offer[p] == kExcluded) seen.excluded.insert(p);
        if (offer[p] == kFree) seen.free.insert(p);
      }
      // Two excluded, one free and two priced add up to the five power-ups, so each has exactly
      // one of the three states in every offer.
      EXPECT_EQ(excluded, 2);
      EXPECT_EQ(free, 1);
      EXPECT_EQ(priced, 2);
    }
    return seen;
  };
  // Turn 0, or a toxic tile on the board: mine and toxic out, whatever the last choice.
  for (const Seen& s : {offerOverSeeds(0, 0, kWrench, 0), offerOverSeeds(6, 1, kSpecialSwap, 10)}) {
    // Because the sets are unions, equality here means no seed excluded anything but these two,
    // and that each of the other three was the free one at some seed.
    EXPECT_EQ(s.excluded, (std::set<int>{kMine, kToxic}));
    EXPECT_EQ(s.free, (std::set<int>{kTwoSwaps, kSpecialSwap, kWrench}));
  }
  // The last choice is out, with one random other; never chosen reads as two swaps.
  Seen s = offerOverSeeds(4, 0, kWrench, 10);
  EXPECT_TRUE(s.excluded.count(kWrench));
  // The wrench takes one of the two excluded places; a union of all five shows that each of the
  // other four gets the second place at some seed.
  EXPECT_EQ(s.excluded.size(), 5u);
  EXPECT_FALSE(s.free.count(kWrench));
  // The words count is 0 and the turn is 1, so neither the turn 0 rule nor the late-game rule is
  // at work: only the last choice keeps two swaps from being free.
  s = offerOverSeeds(1, 0, kTwoSwaps, 0);
  EXPECT_FALSE(s.free.count(kTwoSwaps));
  // After a skip, two random ones: each of the five is out at some seed.
  EXPECT_EQ(offerOverSeeds(4, 0, kSkip, 10).excluded, (std::set<int>{0, 1, 2, 3, 4}));
  // From 79 words mine and toxic are never free; at 78 they can be.
  EXPECT_EQ(offerOverSeeds(4, 0, kSkip, 79).free, (std::set<int>{kTwoSwaps, kSpecialSwap, kWrench}));
  EXPECT_TRUE(offerOverSeeds(4, 0, kSkip, 78).free.count(kMine));
}

TEST_F(TwoPlayerRulesTest, LeadWinnerBonusAndVerb) {
  bool local = false, remote = false;
  // The two flags are passed by reference and carried from call to call. That is what makes the
  // tie below testable: it must leave the values set here untouched.
  TwoPlayerRules::setLead(500, 400, local, remote);
  EXPECT_TRUE(local);
  EXPECT_FALSE(remote);
  TwoPlayerRules::setLead(600, 600, local, remote);  // a tie keeps the lead where it was
  EXPECT_TRUE(local);
  // One point is enough to move the lead, and both flags change together.
  TwoPlayerRules::setLead(599, 600, local, remote);
  EXPECT_FALSE(local);
  EXPECT_TRUE(remote);

  // Points decide first, whatever the words: 400 to 399 wins with 1 word against 9. Equal points
  // fall to the word count, and equality in both is no win for the local player. Negative scores
  // compare as plain numbers, so -10 beats -20.
  const struct {
    int local, remote, localWords, remoteWords;
    bool wins;
  } winners[] = {{400, 399, 1, 9, true}, {399, 400, 9, 1, false}, {300, 300, 5, 4, true}, {300, 300, 4, 4, false},
                 {-10, -20, 0, 0, true}};
  for (const auto& w : winners)
    EXPECT_EQ(TwoPlayerRules::localPlayerWins(w.local, w.remote, w.localWords, w.remoteWords), w.wins) << w.local;

  // One bonus point for each full 200, cut towards zero: 399 gives 1 and -399 gives -1, where
  // rounding down would give -2.
  const std::pair<int, int> bonuses[] = {{399, 1}, {400, 2}, {0, 0}, {-399, -1}, {-400, -2}};
  for (const auto& [score, bonus] : bonuses) EXPECT_EQ(TwoPlayerRules::gigawattGameBonus(score), bonus) << score;

  const std::pair<int, const char*> verbs[] = {
      {1000, "humiliated"}, {600, "humiliated"},   {599, "annihilated"},    {400, "annihilated"},
      {399, "crushed"},     {200, "crushed"},      {199, "handily_beat"},   {100, "handily_beat"},
      {99, "barely_beat"},  {1, "barely_beat"},    {0, "barely_beaten"},    {-99, "barely_beaten"},
      {-100, "handily_beaten"}, {-600, "handily_beaten"}, {-601, ""},
  };
  // Each pair of neighbouring rows sits on either side of a threshold, with the lower bound
  // included: 200 is still "crushed" and 199 is not. A difference of 0 counts as a narrow loss,
  // and below -600 the key is empty.
  for (const auto& [difference, key] : verbs) EXPECT_EQ(TwoPlayerRules::verbForPointDifference(difference), key);
}

TEST_F(TwoPlayerRulesTest, ShatterSpreadsFromTheMinesOneTileEveryTenthOfASecond) {
  // A delay is 0.5 s plus 0.1 s for each tile to the nearest mine. In the second row the last tile
  // is 3 away from the mine, giving 0.8; in the first, tiles 2 and 3 each have a mine beside them,
  // giving 0.6. A word without mines gets 0.6 throughout.
  const struct {
    std::vector<bool> mines;
    std::vector<double> delays;
  } cases[] = {
      {{false, true, false, false, true, false}, {0.6, 0.5, 0.6, 0.6, 0.5, 0.6}},
      {{true, false, false, false}, {0.5, 0.6, 0.7, 0.8}},
      {{false, false, false, false, false, true}, {1.0, 0.9, 0.8, 0.7, 0.6, 0.5}},
      {{false, false, false}, {0.6, 0.6, 0.6}},
  };
  for (const auto& c : cases) {
    const auto delays = TwoPlayerRules::shatterDelays(c.mines);
    // The sizes must match before the loop, which indexes both lists by the length of the result.
    ASSERT_EQ(delays.size(), c.delays.size());
    for (std::size_t i = 0; i < delays.size(); ++i) EXPECT_NEAR(delays[i], c.delays[i], 1e-9) << i;
  }
}

TEST_F(TwoPlayerRulesTest, RandomMinesLandOnPlainTilesApartAcrossEdges) {
  auto g = plainBoard();
  // Special and blank tiles never take a mark.
  g->getPieceAtRow_andCol(0, 0)->special = 2;
  g->getPieceAtRow_andCol(1, 1)->special = 5;
  g->getPieceAtRow_andCol(2, 2)->special = 6;
  g->getPieceAtRow_andCol(3, 3)->special = 7;
  g->getPieceAtRow_andCol(4, 4)->isBlank = true;
  bool diagonal = false;
  for (std::uint64_t seed = 1; seed <= 2000; ++seed) {
    RandomSource::seed(seed);
    const auto mines = TwoPlayerRules::randomMineCells(*g);
    ASSERT_EQ(mines.size(), 2u);
    for (const Cell& m : mines) EXPECT_TRUE(TwoPlayerRules::eligibleForRandomMark(g->getPieceAtRow_andCol(m.row, m.column).get()));
    const int dr = std::abs(mines[0].row - mines[1].row), dc = std::abs(mines[0].column - mines[1].column);
    // A sum of 0 is the same cell and 1 is a neighbour across an edge, so this one check also
    // forbids two mines on one tile. A diagonal neighbour has the sum 2 and is allowed.
    EXPECT_FALSE(dr + dc <= 1) << "next to the first mine across an edge";
    // Collected over all seeds: one diagonal pair among the 2000 is enough to show that diagonals
    // are not ruled out along with edges.
    diagonal |= dr == 1 && dc == 1;
  }
  EXPECT_TRUE(diagonal);

  // No eligible tile: no mine and no endless search; one eligible tile: one mine.
  auto none = plainBoard();
  for (const auto& tile : none->pieceList) tile->special = 5;
  EXPECT_TRUE(TwoPlayerRules::randomMineCells(*none).empty());
  EXPECT_FALSE(TwoPlayerRules::randomToxicCell(*none));
  // With a single eligible tile the second mine has nowhere to go, so the result is one cell
  // instead of the usual two. Callers can't count on a pair.
  none->getPieceAtRow_andCol(6, 2)->special = 0;
  EXPECT_EQ(TwoPlayerRules::randomMineCells(*none), (std::vector<Cell>{{6, 2}}));
  EXPECT_EQ(TwoPlayerRules::randomToxicCell(*none), (Cell{6, 2}));
}

TEST_F(TwoPlayerRulesTest, ToxicTileDropsLowWhenTheTopIsCrowdedWithSuperAnchors) {
  auto g = plainBoard();
  // The column modulo 3 puts the five marks in rows 0, 1, 2, 0 and 1, all in the upper half. Five
  // is the smallest number that moves the toxic tile down, as the case of four below shows.
  for (int c = 0; c < 5; ++c) g->getPieceAtRow_andCol(c % 3, c)->special = 6;
  std::set<int> rows;
  for (std::uint64_t seed = 1; seed <= 500; ++seed) {
    RandomSource::seed(seed);
    const auto cell = TwoPlayerRules::randomToxicCell(*g);
    // The result is optional and empty when no tile is eligible, so it is checked before its row
    // is read.
    ASSERT_TRUE(cell);
    rows.insert(cell->row);
  }
  EXPECT_EQ(rows, (std::set<int>{4, 5, 6, 7}));
  g->getPieceAtRow_andCol(0, 0)->special = 0;  // four: the whole board again
  rows.clear();
  for (std::uint64_t seed = 1; seed <= 500; ++seed) {
    RandomSource::seed(seed);
    rows.insert(TwoPlayerRules::randomToxicCell(*g)->row);
  }
  // Row 0 is enough as proof: it was unreachable with five marks, and its other columns are plain.
  EXPECT_TRUE(rows.count(0));
}

}  // namespace
