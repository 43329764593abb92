#include <gtest/gtest.h>

#include "TempContainer.h"
#include "model/HighScoreList.h"

namespace {

std::vector<int> scores(const HighScoreList& list) {
  std::vector<int> out;
  for (const auto& r : list.records) out.push_back(r->score);
  return out;
}

HighScoreList tenDownTo100() {
  HighScoreList list;
  for (int s = 1000; s >= 100; s -= 100) list.records.push_back(std::make_shared<highScoreRecord>(s, 3, NSDate(0)));
  return list;
}

TEST(HighScoreListTest, OrderingTiesAndTheTenthPlace) {
  TempContainer container;
  struct Case {
    const char* name;
    int score, gameType;
    std::vector<int> expected;
  };
  const std::vector<int> unchanged = {1000, 900, 800, 700, 600, 500, 400, 300, 200, 100};
  const Case cases[] = {
      {"a tie goes after the stored score and falls off", 100, 5, unchanged},
      {"550 enters at index 5", 550, 5, {1000, 900, 800, 700, 600, 550, 500, 400, 300, 200}},
      {"a new best goes first", 5000, 5, {5000, 1000, 900, 800, 700, 600, 500, 400, 300, 200}},
      {"a tie at the top goes second", 1000, 5, {1000, 1000, 900, 800, 700, 600, 500, 400, 300, 200}},
      {"zero never enters", 0, 5, unchanged},
      {"other game types never enter", 9999, 1, unchanged},
  };
  for (const Case& c : cases) {
    HighScoreList list = tenDownTo100();
    list.registerHighScore(c.score, 4, c.gameType);
    EXPECT_EQ(scores(list), c.expected) << c.name;
  }
}

TEST(HighScoreListTest, FirstScoreMakesAStoredOneRecordList) {
  TempContainer container;
  HighScoreList list = HighScoreList::load();
  EXPECT_EQ(list.getHighestScore(), -1);
  list.registerHighScore(420, 6, 5);
  const HighScoreList back = HighScoreList::load();
  ASSERT_EQ(back.records.size(), 1u);
  EXPECT_EQ(back.records[0]->score, 420);
  EXPECT_EQ(back.records[0]->level, 6);
  EXPECT_EQ(back.getHighestScore(), 420);
}

TEST(HighScoreListTest, DamagedStoredListReadsEmpty) {
  TempContainer container;
  TempContainer::defaults().setObject_forKey(Value(Data{0xde, 0xad}), "highScores");
  EXPECT_TRUE(HighScoreList::load().records.empty());
}

}  // namespace
