/*
 * Checks statsModel: combining finished games into a historic record, archiving, and importing the
 * older fixed-layout records. makeHistoric must come first, since it turns a single game into a
 * record with a count, a range and a mean that combineWithStats then extends. Sums, maximums,
 * means and per-level minimums each follow their own rule, and a negative minimum stands for no
 * data yet. The container is needed because combining also writes to the user defaults.
 */
#include <gtest/gtest.h>

#include "NSKeyedArchiver.h"
#include "NSKeyedUnarchiver.h"
#include "TempContainer.h"
#include "model/LittleEndianBytes.h"
#include "model/statsModel.h"

namespace {

class StatsModelTest : public ::testing::Test {
 protected:
  static Ref<statsModel> game(int score) {
    auto s = std::make_shared<statsModel>();
    s->score = score;
    s->gameType = 5;
    return s;
  }
  // Archives a copy, and copyStats drops the power-up fields, so a test of those fields has to
  // archive the record itself.
  static Ref<statsModel> roundTrip(const statsModel& s) {
    const Data bytes = NSKeyedArchiver::archivedDataWithRootObject(Value(s.copyStats()));
    return NSKeyedUnarchiver::unarchiveObjectWithData(bytes).objectAs<statsModel>();
  }
  TempContainer container;
};

TEST_F(StatsModelTest, CombiningGamesKeepsRangesAndMeans) {
  // Works on a copy, so the game's own record is not turned into a historic one. makeHistoric then
  // sets the count to 1 and the highest, lowest and mean to 300.
  auto historic = game(300)->copyStats();
  historic->makeHistoric();
  EXPECT_EQ(historic->numGamesPlayed, 1);
  EXPECT_EQ(historic->highestScore, 300);
  EXPECT_EQ(historic->lowestScore, 300);
  EXPECT_FLOAT_EQ(historic->averageScore, 300);

  auto second = game(500);
  second->stat_totalBasicSwapsUsed = 7;
  second->stat_longestWord = 6;
  second->numWordsFormed = 4;
  historic->stat_totalBasicSwapsUsed = 3;
  // The mean becomes (300 + 500) / 2 = 400 and the basic swaps 3 + 7 = 10, while the longest word
  // takes the larger value, 6.
  historic->combineWithStats(*second);
  EXPECT_EQ(historic->numGamesPlayed, 2);
  EXPECT_EQ(historic->highestScore, 500);
  EXPECT_EQ(historic->lowestScore, 300);
  EXPECT_FLOAT_EQ(historic->averageScore, 400);
  EXPECT_EQ(historic->stat_totalBasicSwapsUsed, 10);
  EXPECT_EQ(historic->stat_longestWord, 6);
  EXPECT_EQ(historic->numWordsFormed, 4);
  EXPECT_EQ(historic->score, 300);  // the game score is not combined
  EXPECT_TRUE(TempContainer::defaults().boolForKey("has played 1 game"));
}

TEST_F(StatsModelTest, PerLevelMinimumsSkipLevelsWithoutData) {
  struct Case {
    float own, other, expected;
  };
  // Zero and negative values both mean no data: 0 with 3 gives 3, and 2 with 0 gives 2. Only when
  // both sides are real does the smaller win, and two empty sides stay at -1.
  const Case cases[] = {{1.5f, -1, 1.5f}, {-1, 2.0f, 2.0f}, {1.5f, 1.2f, 1.2f}, {1.2f, 1.5f, 1.2f},
                        {-1, -1, -1},     {0, 3.0f, 3.0f},   {2.0f, 0, 2.0f}};
  for (const Case& c : cases) {
    statsModel historic;
    historic.stat_BestSPWperLevel = c.own;
    // Scaling by ten lets one table serve the integer field too: 1.5 becomes 15, and -1 becomes
    // -10, which still means no data.
    historic.stat_FewestSwapsUsedPerLevel = static_cast<int>(c.own * 10);
    statsModel other;
    other.stat_BestSPWperLevel = c.other;
    other.stat_FewestSwapsUsedPerLevel = static_cast<int>(c.other * 10);
    historic.combineWithStats(other);
    EXPECT_FLOAT_EQ(historic.stat_BestSPWperLevel, c.expected) << c.own << " with " << c.other;
    EXPECT_EQ(historic.stat_FewestSwapsUsedPerLevel, static_cast<int>(c.expected * 10)) << c.own << " with " << c.other;
  }
  // A new record has no per-level minimum yet, so the first real level sets it.
  statsModel fresh;
  EXPECT_LT(fresh.stat_FewestSwapsUsedPerLevel, 0);
  EXPECT_LT(fresh.stat_BestSPWperLevel, 0);
}

TEST_F(StatsModelTest, BestWordMovesOnlyOnAStrictlyHigherScore) {
  statsModel historic;
  historic.stat_highestScoredWord = 40;
  historic.setStat_highestScoredWordString("volt");
  statsModel tie;
  tie.stat_highestScoredWord = 40;
  tie.setStat_highestScoredWordString("weld");
  // Equal scores of 40 keep "volt". At 41 below, the score and its word move together, so the word
  // always belongs to the score beside it.
  historic.combineWithStats(tie);
  EXPECT_EQ(historic.stat_highestScoredWordString(), "volt");
  statsModel better;
  better.stat_highestScoredWord = 41;
  better.setStat_highestScoredWordString("sparks");
  historic.combineWithStats(better);
  EXPECT_EQ(historic.stat_highestScoredWordString(), "sparks");
  // A null and an empty word both count as having none, and both read back as "N/A".
  historic.setStat_highestScoredWordString(nullptr);
  EXPECT_EQ(historic.stat_highestScoredWordString(), "N/A");
  historic.setStat_highestScoredWordString("");
  EXPECT_EQ(historic.stat_highestScoredWordString(), "N/A");
}

TEST_F(StatsModelTest, ArchiveRoundTripKeepsEveryField) {
  // The fields get values unlike those of a new record, so one left out of encoding or decoding
  // shows up.
  auto s = game(1234);
  s->averageScore = 99.5f;
  s->stat_BestSPWperLevel = 1.25f;
  s->stat_FewestSwapsUsedPerLevel = 3;
  s->isWinner = true;
  s->stat_2Pwins = 2;
  s->playerGCID = "G:1001";
  s->setStat_highestScoredWordString("voltage");
  s->lastSelectedPowerUp = 4;
  // Archived directly instead of through roundTrip, whose copy would lose lastSelectedPowerUp.
  const Data bytes = NSKeyedArchiver::archivedDataWithRootObject(Value(s));
  auto back = NSKeyedUnarchiver::unarchiveObjectWithData(bytes).objectAs<statsModel>();
  ASSERT_TRUE(back);
  EXPECT_EQ(back->score, 1234);
  EXPECT_FLOAT_EQ(back->averageScore, 99.5f);
  EXPECT_FLOAT_EQ(back->stat_BestSPWperLevel, 1.25f);
  EXPECT_EQ(back->stat_FewestSwapsUsedPerLevel, 3);
  EXPECT_TRUE(back->isWinner);
  EXPECT_EQ(back->stat_2Pwins, 2);
  EXPECT_EQ(back->playerGCID, "G:1001");
  EXPECT_EQ(back->stat_highestScoredWordString(), "voltage");
  EXPECT_EQ(back->lastSelectedPowerUp, 4);
  EXPECT_EQ(back->gameType, 5);
  // The copy drops the power-up fields only.
  auto copy = s->copyStats();
  EXPECT_EQ(copy->lastSelectedPowerUp, 0);
  EXPECT_EQ(copy->stat_highestScoredWordString(), "voltage");
  EXPECT_EQ(copy->playerGCID, "G:1001");
}

TEST_F(StatsModelTest, RecordWithoutBestWordArchivesNoWord) {
  statsModel s;
  auto back = roundTrip(s);
  ASSERT_TRUE(back);
  // The "N/A" read below is supplied by the getter; it must not come back from the archive as
  // though it were a real word.
  EXPECT_FALSE(back->hasBestWord());
  EXPECT_EQ(back->stat_highestScoredWordString(), "N/A");
}

TEST_F(StatsModelTest, LegacyRecordsImportByLength) {
  // The full legacy record is 152 bytes. The word field runs from 52 up to 72, and the last
  // counter fills 148 to 151.
  Data full(152, 0);
  LittleEndianBytes::putFloat(full, 0, 12.5f);
  LittleEndianBytes::putInt32(full, 48, 88);
  const char word[] = "generator";
  // sizeof counts the closing zero, so ten bytes are copied for the nine letters.
  std::copy(word, word + sizeof word, full.begin() + 52);
  LittleEndianBytes::putInt32(full, 116, 4321);
  LittleEndianBytes::putInt32(full, 136, 17);
  LittleEndianBytes::putInt32(full, 148, 9);

  statsModel s;
  ASSERT_TRUE(s.loadLegacyStats(full));
  EXPECT_FLOAT_EQ(s.stat_pointsPerSwap, 12.5f);
  EXPECT_EQ(s.stat_highestScoredWord, 88);
  EXPECT_EQ(s.stat_highestScoredWordString(), "generator");
  EXPECT_EQ(s.score, 4321);
  EXPECT_EQ(s.numWordsFormed, 17);
  EXPECT_EQ(s.stat_gigawattsEarned, 9);
  EXPECT_EQ(s.gameType, 5);

  statsModel older;  // before the last three counters existed
  // 140 bytes end just after the integer at 136, so that one is still read, and the three counters
  // at 140, 144 and 148 stay at zero.
  ASSERT_TRUE(older.loadLegacyStats(Data(full.begin(), full.begin() + 140)));
  EXPECT_EQ(older.numWordsFormed, 17);
  EXPECT_EQ(older.stat_gigawattsEarned, 0);

  // Empty and overlong data are refused before any field changes, so the score of 5 survives.
  for (std::size_t size : {0u, 153u, 400u}) {
    statsModel refused;
    refused.score = 5;
    EXPECT_FALSE(refused.loadLegacyStats(Data(size, 0x41))) << size;
    EXPECT_EQ(refused.score, 5) << size;
  }

  Data unterminated = full;  // a best word filling all 20 bytes stops at the field's end
  // Leaves no zero byte within the field, so the reader has to stop at 20 characters instead of
  // running on into the bytes after it.
  std::fill(unterminated.begin() + 52, unterminated.begin() + 72, 'w');
  ASSERT_TRUE(s.loadLegacyStats(unterminated));
  EXPECT_EQ(s.stat_highestScoredWordString(), std::string(20, 'w'));

  TempContainer::defaults().setObject_forKey(Value(full), "lastGameStats");
  statsModel fromDefaults;
  // The name passed is a user defaults key, not a path; the key that was never set gives false.
  EXPECT_TRUE(fromDefaults.loadStatsFromFile("lastGameStats"));
  EXPECT_FALSE(fromDefaults.loadStatsFromFile("historicalGameStats"));
}

}  // namespace
