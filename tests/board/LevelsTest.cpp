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

// In the normal game a special kind's first level introduces it (reverse swaps with dialog 20 at
// level 3, group swaps with 19 at level 5, jump swaps with 18 at level 7), and closing the
// introduction reports the kind's achievement; the levels between introduce nothing.
TEST_F(LevelsTest, SpecialKindsAreIntroducedOnTheirFirstLevel) {
  screen->cleanUp();
  openScreen(5);
  recordDialogRequests();
  const struct {
    int curLevel;
    std::vector<int> intro;
    std::vector<std::string> achievements;
  } cases[] = {
      {1, {}, {}},
      {2, {20}, {"grp.SdrawkcabLatem"}},
      {3, {}, {}},
      {4, {19}, {"grp.ChainGang"}},
      {5, {}, {}},
      {6, {18}, {"grp.FlyingMetal"}},
      {7, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.curLevel + 1);
    requests.clear();
    trail.achievements.clear();
    screen->gsm->curLevel = c.curLevel;
    screen->startNextLevel(true);
    EXPECT_EQ(requests, c.intro);
    screen->onCloseNextLevelPanel();
    EXPECT_EQ(achievements(), c.achievements);
  }
}

// A click on the special-swap gauge explains again each kind in play, jump (21), group (22) and
// reverse (23) in that order; the broken challenge explains its jump swaps only.
TEST_F(LevelsTest, SpecialGaugeExplainsTheKindsInPlay) {
  const struct {
    int type, curLevel;
    std::vector<int> dialogs;
  } cases[] = {
      {5, 0, {}}, {5, 2, {23}}, {5, 4, {22, 23}}, {5, 6, {21, 22, 23}}, {2, 0, {21}}, {2, 6, {21}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << ", level " << c.curLevel + 1);
    screen->cleanUp();
    openScreen(c.type);
    recordDialogRequests();
    requests.clear();
    screen->gsm->curLevel = c.curLevel;
    screen->busy = false;
    screen->doTouchedSpecialSwapGauge();
    EXPECT_EQ(requests, c.dialogs);
  }
}

}  // namespace

// After a move that spent a swap, the counts left choose the swap alerts: 50 as the total falls
// to the low-swap threshold (5) with basic swaps left and the Gigawatt controls shown; 49 at 15
// basic swaps on the first level; 46 with only reverse or group swaps left; 51 at the 15th swap
// without a diagonal one; 3, the refill offer, once a level from level 2 on with one swap left
// and enough Gigawatts (2^refills × the refill cost); 2, the wrench offer, with 10 or more gaps,
// no wrench bought and the Gigawatt controls shown.
TEST_F(LevelsTest, SwapAlertsAtTheEndOfAMove) {
  struct Case {
    const char* name;
    bool usedSwap = true;
    int swaps = 20, reverse = 0, group = 0, jump = 0;
    int prevTotal = 30, prevSwaps = 30, level = 3, used = 3;
    bool diagonal = true, gigawattControls = true;
    int watts = 0, gaps = 0, wrenches = 0;
    bool refillSeen = false;
    std::vector<int> shown = {};
  };
  const Case cases[] = {
      {.name = "50 as the total falls to 5", .swaps = 5, .prevTotal = 6, .shown = {50}},
      {.name = "50 as the total stays at 5", .swaps = 4, .jump = 1, .prevTotal = 5, .shown = {50}},
      {.name = "no 50 once the total rose to 5", .swaps = 5, .prevTotal = 4},
      {.name = "no 50 without basic swaps", .swaps = 0, .jump = 5, .prevTotal = 6},
      {.name = "no 50 without the Gigawatt controls", .swaps = 5, .prevTotal = 6, .gigawattControls = false},
      {.name = "no alert when no swap was spent", .usedSwap = false, .swaps = 5, .prevTotal = 6, .used = 15,
       .diagonal = false},
      {.name = "49 at 15 basic swaps on the first level", .swaps = 15, .prevSwaps = 16, .level = 1, .shown = {49}},
      {.name = "no 49 past the first level", .swaps = 15, .prevSwaps = 16, .level = 2},
      {.name = "no 49 once the basic swaps rose to 15", .swaps = 15, .prevSwaps = 14, .level = 1},
      {.name = "46 with only group swaps left", .swaps = 0, .group = 2, .shown = {46}},
      {.name = "46 with only reverse swaps left", .swaps = 0, .reverse = 7, .shown = {46}},
      {.name = "no 46 while a jump swap is left", .swaps = 0, .group = 2, .jump = 1},
      {.name = "51 at the 15th swap without a diagonal", .used = 15, .diagonal = false, .shown = {51}},
      {.name = "no 51 after a diagonal", .used = 15},
      {.name = "no 51 at the 14th", .used = 14, .diagonal = false},
      {.name = "3 with one swap left and 20 Gigawatts", .swaps = 1, .level = 2, .watts = 20, .shown = {3}},
      {.name = "no 3 on the first level", .swaps = 1, .level = 1, .watts = 20},
      {.name = "no 3 short of the price", .swaps = 1, .level = 2, .watts = 19},
      {.name = "no 3 twice in a level", .swaps = 1, .level = 2, .watts = 20, .refillSeen = true},
      {.name = "2 at 10 gaps with no wrench bought", .gaps = 10, .shown = {2}},
      {.name = "no 2 at 9 gaps", .gaps = 9},
      {.name = "no 2 once a wrench was bought", .gaps = 10, .wrenches = 1},
      {.name = "no 2 without the Gigawatt controls", .gigawattControls = false, .gaps = 10},
  };
  g_ResManager->tuning.gigawattCostSwapRefill = 10;
  plant({"stones..", "cats....", "coats..."});
  std::vector<Ref<shapeBlock>> pieces;
  for (int i = 0; i < gameStateModel::kRows * gameStateModel::kCols; ++i)
    pieces.push_back(screen->gsm->getPieceAtRow_andCol(i / gameStateModel::kCols, i % gameStateModel::kCols));
  std::vector<dialogManager::Request> requests;
  screen->dialogMan = dialogManager::instance();
  dialogManager::instance()->setRequestRecorder([&](const dialogManager::Request& r) { requests.push_back(r); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gameStateModel& g = *screen->gsm;
    g.numSwaps = c.swaps, g.numReverseSwaps = c.reverse, g.numGroupSwaps = c.group, g.numJumpSwaps = c.jump;
    g.numMetaLevel = c.level, g.numSwapsUsed = c.used, g.wrenchesUsed = c.wrenches, g.numRefills = 1;
    screen->usedSwapSinceLastScan = c.usedSwap;
    screen->prevTotalNumSwaps = c.prevTotal, screen->prevNumSwaps = c.prevSwaps;
    screen->hasMadeDiagonalSwap = c.diagonal;
    screen->enableDisplay[unveiling::kGigawattFlag] = c.gigawattControls;
    screen->seen1swapRemainingThisLevel = c.refillSeen;
    gigawattManager::instance()->setNumWatts(c.watts);
    for (int i = 0; i < static_cast<int>(pieces.size()); ++i)
      g.setPieceAtRow_andCol_toValue(i / gameStateModel::kCols, i % gameStateModel::kCols, i < c.gaps ? nullptr : pieces[i]);
    screen->waitingAlertList.clear();
    requests.clear();
    screen->showEndMoveAlerts(false);
    std::vector<int> shown;
    for (const dialogManager::Request& r : requests) shown.push_back(static_cast<int>(r.screen));
    EXPECT_EQ(shown, c.shown);
    if (c.shown == std::vector<int>{3}) {
      EXPECT_EQ(requests[0].params.objectForKey(Value("gigawattPrice")).intValue(), 20);
      EXPECT_EQ(requests[0].params.objectForKey(Value("numAvailableWatts")).intValue(), 20);
      EXPECT_TRUE(requests[0].hasOnClose) << "the offer refills on its OK";
    }
  }
  dialogManager::instance()->setRequestRecorder(nullptr);
}

// A special kind's first level (the level number entered, curLevel + 1, equal to its start)
// gives its allotment in place of the count, and restarts its award threshold; later levels add
// the level's count, to zero when the level resets the kind; earlier ones leave it alone.
TEST_F(LevelsTest, SpecialSwapAllotmentsAtANewLevel) {
  PreferenceSet& tuning = g_ResManager->tuning;
  tuning.jumpSwapStartScore = 3, tuning.jumpSwapStartAllotment = 4;
  tuning.groupSwapStartScore = 4, tuning.groupSwapStartAllotment = 6;
  tuning.reverseSwapStartScore = 2, tuning.reverseSwapStartAllotment = 8;
  LevelState& lv = g_ResManager->level;
  lv.newBoard = false;
  lv.jumpSwapCount = 2, lv.groupSwapCount = 3, lv.reverseSwapCount = 1;
  struct Case {
    int curLevel;
    bool resets;
    int jump, group, reverse;
    bool jumpRestarts;
  };
  // Every level starts from 5 swaps of each special kind.
  const Case cases[] = {
      {0, false, 5, 5, 5, false},  // level 1: none started
      {1, false, 5, 5, 8, false},  // level 2: reverse starts with 8
      {2, false, 4, 5, 6, true},   // level 3: jump starts with 4; reverse adds 1
      {3, false, 7, 6, 6, false},  // level 4: jump adds 2; group starts with 6; reverse adds 1
      {3, true, 2, 6, 1, true},    // the same with resets: the start still gives the allotment
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.curLevel + 1 << (c.resets ? " with resets" : ""));
    gameStateModel& g = *screen->gsm;
    g.curLevel = c.curLevel;
    g.numJumpSwaps = g.numGroupSwaps = g.numReverseSwaps = 5;
    g.threshholdLastJumpSwapBonus = 0;
    g.setScore(1234);
    lv.resetJumpSwaps = lv.resetGroupSwaps = lv.resetReverseSwaps = c.resets;
    screen->beginNewLevel();
    EXPECT_EQ(g.numJumpSwaps, c.jump);
    EXPECT_EQ(g.numGroupSwaps, c.group);
    EXPECT_EQ(g.numReverseSwaps, c.reverse);
    EXPECT_EQ(g.threshholdLastJumpSwapBonus, c.jumpRestarts ? 1234 : 0);
  }
}

// The first word welded at the level the game started from queues the dictionary-lookup notice
// (60) for the end of the move, in every one-player type; the two-player game has none.
TEST_F(LevelsTest, TheFirstWordOfTheGameQueuesTheLookupNotice) {
  struct Case {
    const char* name;
    int type, level, wordsBefore;
    std::vector<int> queued;
  };
  const Case cases[] = {
      {"first word, normal game", 5, 1, 0, {60}},
      {"first word, sandbox", 1, 1, 0, {60}},
      {"first word past the starting level", 5, 2, 0, {}},
      {"second word", 5, 1, 1, {}},
      {"first word, two-player game", 3, 1, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    useGameType(c.type);
    makeScreen();
    gameStateModel& g = *screen->gsm;
    g.startingMetaLevel = 1;
    g.numMetaLevel = c.level;
    g.setNumWordsFormed(c.wordsBefore);
    screen->addKVO();
    g.setNumWordsFormed(c.wordsBefore + 1);
    EXPECT_EQ(screen->waitingAlertList, c.queued);
    screen->removeKVO();
  }
}
