// End of a move and levels: bonus swaps, the level test, notices and per-level statistics.
#include "BoardFixture.h"

namespace {

class LevelsTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    makeScreen();
  }
};

TEST_F(LevelsTest, EndOfLevelBonusBuysSwaps) {
  gameStateModel& g = *screen->gsm;
  g.numMetaLevel = 1;
  g.numSwaps = 40;
  EXPECT_EQ(screen->eolSwapBonus(), 0);  // never on the first meta level
  g.numMetaLevel = 2;
  g.numSwaps = 4, g.numReverseSwaps = 2, g.numGroupSwaps = 1, g.numJumpSwaps = 3;
  EXPECT_EQ(screen->eolSwapBonus(), 575);
  // Bonus points to swaps at the edges of the table: basic swaps of 25 points each.
  g.numReverseSwaps = g.numGroupSwaps = g.numJumpSwaps = 0;
  const struct {
    int points, swaps;
  } cases[] = {{225, 0}, {250, 2}, {2975, 7}, {3000, 8}};
  for (const auto& c : cases) {
    g.numSwaps = c.points / 25;
    EXPECT_EQ(screen->nextLevelBonusSwaps(), c.swaps) << c.points;
  }
  useGameType(2);
  EXPECT_EQ(screen->nextLevelBonusSwaps(), 0);
}

TEST_F(LevelsTest, NoticesAtTheEndOfAMove) {
  const struct {
    const char* name;
    std::vector<int> queue;
    int cascade;
    std::vector<int> left;
  } cases[] = {
      {"27 waits behind 52", {27, 52}, 0, {27}},
      {"27 alone opens", {27}, 0, {}},
      {"27 alone waits for the cascade", {27}, 1, {27}},
      {"71 goes last, 27 before it", {71, 27, 52}, 0, {27, 71}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    screen->waitingAlertList = c.queue;
    screen->numCascade = c.cascade;
    screen->showEndMoveAlerts(false);
    EXPECT_EQ(screen->waitingAlertList, c.left);
  }
}

TEST_F(LevelsTest, ToxicNoticeOnTheFourthReportWithoutAScoredWord) {
  std::vector<int> shown;
  screen->numWordsFormedWhileToxicTilePresent = 0;
  for (int report = 1; report <= 5; ++report) {
    const int before = screen->numWordsFormedWhileToxicTilePresent;
    screen->showEndMoveAlerts(true);
    if (before >= 3) shown.push_back(report);
  }
  EXPECT_EQ(shown, (std::vector<int>{4, 5}));
}

TEST_F(LevelsTest, BestSwapsPerWordSurvivesALevelWithoutWords) {
  gameStateModel& g = *screen->gsm;
  g.currentPlayerStats->stat_BestSPWperLevel = -1;
  // A level with 6 swaps and 3 words, then one without words: the best stays 2.
  g.swapsUsedThisLevel = 6, g.numWordsFormedThisLevel = 3;
  screen->recordLevelStatistics();
  EXPECT_FLOAT_EQ(g.stat_BestSPWperLevel(), 2);
  g.swapsUsedThisLevel = 4, g.numWordsFormedThisLevel = 0;
  screen->recordLevelStatistics();
  EXPECT_FLOAT_EQ(g.stat_BestSPWperLevel(), 2);
  EXPECT_EQ(g.swapsUsedThisLevel, 0);
  EXPECT_EQ(g.stat_FewestSwapsUsedPerLevel(), 4);
}

TEST_F(LevelsTest, GameEndsPastTheLastLevelOnly) {
  const int levels = static_cast<int>(rules().tuning.levelList.size());
  screen->gsm->curLevel = levels - 1;
  EXPECT_FALSE(screen->checkForGameOver());
  screen->gsm->curLevel = levels;
  EXPECT_TRUE(screen->checkForGameOver());
  EXPECT_EQ(screen->gsm->gameStatus, gameStateModel::kAllLevelsDone);
}

TEST_F(LevelsTest, NormalGamePassesSeveralLevelsInOneTest) {
  const struct {
    int type, levelsPassed;
  } cases[] = {{5, 2}, {1, 1}};
  for (const auto& c : cases) {
    useGameType(c.type);
    auto& list = rules().tuning.levelList;
    list[1]->newBoard = list[2]->newBoard = false;
    makeScreen();
    gameStateModel& g = *screen->gsm;
    g.setCurLevel(0);
    g.numSwaps = 10;
    g.currentPlayerStats->numWordsFormed = list[0]->numWordsNextLevel + list[1]->numWordsNextLevel;
    EXPECT_FALSE(screen->checkForNewLevel()) << c.type;
    EXPECT_EQ(g.curLevel, c.levelsPassed) << c.type;
    // A level on the same board opens no panel and adds the level's swaps at once.
    EXPECT_FALSE(g.betweenLevels);
  }
}

TEST_F(LevelsTest, GapsCountEmptyCells) {
  EXPECT_EQ(screen->numGaps(), 0);
  screen->gsm->setPieceAtRow_andCol_toValue(3, 3, nullptr);
  EXPECT_EQ(screen->numGaps(), 1);
}

}  // namespace
