#include <gtest/gtest.h>

#include <memory>

#include "NSKeyedArchiver.h"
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
    // Each case on its own profile: a list takes in what is stored before it enters a score.
    TempContainer container;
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

// Another copy of the game on the profile stores its score after this copy read the list: this
// copy's score is added to it, whether this copy's preferences have read the other's list or not,
// and a reset made here after it stays a reset.
TEST(HighScoreListTest, AnotherCopysScoresStayBesideThisCopys) {
  const struct {
    const char* what;
    bool readTheirs;  // this copy's preferences read the file after the other wrote it
    bool reset;       // this copy resets the records instead of entering a score
    std::vector<int> expected;
  } cases[] = {
      {"unread", false, false, {700, 500, 300}},
      {"read", true, false, {700, 500, 300}},
      {"reset here, unread", false, true, {}},
      {"reset here, read", true, true, {}},
  };
  for (const auto& c : cases) {
    TempContainer container;
    HighScoreList mine = HighScoreList::load();
    mine.registerHighScore(300, 2, HighScoreList::kNormalGame);
    BackgroundWriter::drain();
    ASSERT_TRUE(TempContainer::defaults().synchronize()) << c.what;

    const std::string file = TempContainer::defaults().plistPath();
    {
      const auto other = std::make_shared<NSUserDefaults>(file);
      HighScoreList theirs;
      theirs.records = {std::make_shared<highScoreRecord>(500, 4, NSDate(10)),
                        std::make_shared<highScoreRecord>(300, 2, mine.records[0]->date)};
      Array list;
      for (const auto& r : theirs.records) list.push_back(Value(r));
      other->setObject_forKey(Value(NSKeyedArchiver::archivedDataWithRootObject(Value(list))), "highScores");
      ASSERT_TRUE(other->synchronize()) << c.what;
    }
    if (c.readTheirs) ASSERT_TRUE(TempContainer::defaults().synchronize()) << c.what;
    if (c.reset) {
      TempContainer::defaults().removeObjectForKey("highScores");
      mine.records.clear();
    } else {
      mine.registerHighScore(700, 5, HighScoreList::kNormalGame);
    }
    BackgroundWriter::drain();
    ASSERT_TRUE(TempContainer::defaults().synchronize()) << c.what;

    NSUserDefaults::resetStandardUserDefaults();
    EXPECT_EQ(scores(HighScoreList::load()), c.expected) << c.what;
  }
}

TEST(HighScoreListTest, DamagedStoredListReadsEmpty) {
  TempContainer container;
  TempContainer::defaults().setObject_forKey(Value(Data{0xde, 0xad}), "highScores");
  EXPECT_TRUE(HighScoreList::load().records.empty());
}

}  // namespace
