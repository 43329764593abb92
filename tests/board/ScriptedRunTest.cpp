// A whole move on the fake clock from a planted board: three words weld 1.3 s apart, the
// collapse starts 1.8 s after the last weld, tiles fall tick by tick, a cascade welds, the
// board goes still and the games are saved; then the two ways a game ends.
#include <algorithm>

#include "BoardFixture.h"
#include "NSUserDefaults.h"
#include "UIWindow.h"
#include "board/BoardServices.h"
#include "dialogs/dialogManager.h"
#include "model/gameManager.h"

namespace {

struct Event {
  double at;
  std::string what;
};

class ScriptedRunTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    addWords("table tables");
    dialogManager::instance()->setRequestRecorder([this](const dialogManager::Request& r) {
      trace.push_back({now() - start, "dialog " + std::to_string(r.screen)});
    });
    board::soundObserver = [this](const std::string& s) { trace.push_back({now() - start, s}); };
    openScreen(5);
    noSpecialTiles();
    level().percentBlankTiles = 0;
    // Start on the timer's grid, so ticks fall at whole thirtieths from here.
    start = now();
  }
  void TearDown() override {
    board::soundObserver = nullptr;
    dialogManager::instance()->setRequestRecorder(nullptr);
    BoardTest::TearDown();
  }
  // Points of a word made of plain tiles: its letter values times its length.
  static float wordValue(const std::string& word) {
    float sum = 0;
    for (char c : word) {
      const int tier = level().letterScores()[c - 'a'];
      const PreferenceSet& r = rules().tuning;
      sum += tier == 1 ? r.letterValue_tier1 : tier == 2 ? r.letterValue_tier2 : tier == 3 ? r.letterValue_tier3
                                                                                          : r.letterValue_tier4;
    }
    return sum * static_cast<float>(word.size());
  }
  std::vector<double> timesOf(const std::string& what) const {
    std::vector<double> t;
    for (const auto& e : trace)
      if (e.what == what) t.push_back(e.at);
    return t;
  }
  std::vector<Event> trace;
  double start = 0;
};

// Rows 7, 4 and 1 hold cats, stone and rate; once cats has gone, row 6's "tabl" drops onto
// row 7's "esbd" and spells tables.
const std::vector<std::string> kPlanted = {"bdfgbdfg", "hkmnrate", "bdfgbdfg", "hkmnhkmn",
                                           "bdfstone", "hkmnhkmn", "tablhkmn", "catsesbd"};

TEST_F(ScriptedRunTest, AMoveWithACascadeOnTheClock) {
  plant(kPlanted);
  gameStateModel& g = *screen->gsm;
  g.numSwaps = 30;
  // 200 points already count toward the next award: the first word earns 5 swaps.
  g.threshholdLastSwapBonus = -200;
  const int scoreBefore = g.score();
  screen->usedSwapSinceLastScan = true;
  screen->scanBoard();
  advance(12);

  const std::vector<double> welds = timesOf("Form_Word.caf");
  ASSERT_EQ(welds.size(), 4u);
  EXPECT_NEAR(welds[0], 0.0, 1e-6);
  EXPECT_NEAR(welds[1], 1.3, 1e-6);
  EXPECT_NEAR(welds[2], 2.6, 1e-6);
  const std::vector<double> falls = timesOf("TileFalling.caf");
  ASSERT_EQ(falls.size(), 2u);
  EXPECT_NEAR(falls[0], 4.4, 1e-6);
  // The longest fall is two rows (172 points): 19 ticks of growing speed, and the tick after
  // the last landing ends the fall.
  const std::vector<double> lands = timesOf("TileLand.caf");
  ASSERT_EQ(lands.size(), 2u);
  EXPECT_GT(lands[0], 4.4 + 19.0 / 30 - 1e-6);
  EXPECT_LE(lands[0], 4.4 + 21.0 / 30 + 1e-6);
  // The cascade welds as the board lands, and its collapse follows 1.8 s later.
  EXPECT_NEAR(welds[3], lands[0], 1e-6);
  EXPECT_NEAR(falls[1], lands[0] + 1.8, 1e-6);
  EXPECT_EQ(timesOf("CASCADE1.caf").size(), 1u);
  // The move ends when the board is still: the swaps it earned are announced then.
  EXPECT_EQ(timesOf("newSwaps.caf"), std::vector<double>{lands[1]});
  EXPECT_EQ(timesOf("dialog 52"), std::vector<double>{lands[1]});
  EXPECT_EQ(g.numSwaps, 35);

  // Three words, the multi-word bonus, then tables with the cascade bonus.
  const float expected =
      wordValue("cats") + wordValue("stone") + wordValue("rate") + 30 + wordValue("tables") + 5;
  EXPECT_EQ(g.score() - scoreBefore, static_cast<int>(expected));
  EXPECT_EQ(g.numWordsFormed(), 4);
  EXPECT_EQ(g.stat_longestCascade(), 1);
  // Only a notice still open (new swaps) keeps the board busy.
  EXPECT_EQ(screen->busy, dialogManager::instance()->numDialogsOpen > 0);
  EXPECT_TRUE(screen->animatedList.empty());
  EXPECT_FALSE(screen->tilesFalling);
  EXPECT_TRUE(NSUserDefaults::standardUserDefaults()->dataForKey("savedGames").has_value());
  ASSERT_GE(g.foundList.size(), 4u);
  EXPECT_EQ(g.foundList[0]->word(), "tables");
}

TEST_F(ScriptedRunTest, OneSeedGivesOneGame) {
  std::vector<std::vector<std::string>> runs;
  for (int run = 0; run < 2; ++run) {
    RandomSource::seed(99);
    screen->loadBoard(gameManager::instance()->createGameOfType(5));
    noSpecialTiles();
    level().percentBlankTiles = 0;
    plant(kPlanted);
    screen->gsm->numSwaps = 30;
    trace.clear();
    start = now();
    screen->scanBoard();
    advance(12);
    std::vector<std::string> board;
    for (int r = 0; r < 8; ++r) {
      std::string row;
      for (int c = 0; c < 8; ++c) row += screen->gsm->getLetterAtRow_andCol(r, c);
      board.push_back(row);
    }
    for (const auto& e : trace) board.push_back(std::to_string(static_cast<int>(e.at * 30 + 0.5)) + e.what);
    runs.push_back(board);
  }
  EXPECT_EQ(runs[0], runs[1]);
}

TEST_F(ScriptedRunTest, ANewBoardLevelShowsItsPanelsAndDealsTheBoard) {
  auto& list = rules().tuning.levelList;
  list[1]->newBoard = true;
  gameStateModel& g = *screen->gsm;
  g.numSwaps = 30;
  g.currentPlayerStats->numWordsFormed = list[0]->numWordsNextLevel - 1;
  plant({"catsbdfg"});
  screen->scanBoard();
  advance(6);
  const double bell = timesOf("endLevelBell.caf").at(0);
  EXPECT_NEAR(timesOf("dialog 31").at(0), bell + 0.5, 1e-6);
  EXPECT_NEAR(timesOf("dialog 32").at(0), bell + 0.5, 1e-6);
  EXPECT_TRUE(g.betweenLevels);
  EXPECT_EQ(g.curLevel, 1);
  auto manager = dialogManager::instance();
  // The panel's opening starts the level: the board is dealt anew, without words.
  for (int shown : {31, 32}) {
    advance(1);
    manager->answer(shown, true);
  }
  advance(2);
  EXPECT_FALSE(g.betweenLevels);
  EXPECT_LT(g.foundList[0]->wordScore, 0);  // the level separator heads the tube
  screen->dryRun = true;
  screen->searchForWords();
  screen->dryRun = false;
  EXPECT_EQ(screen->numMatches, 0);
}

TEST_F(ScriptedRunTest, OutOfSwapsEndsTheGameTwoSecondsLater) {
  plant({"bdfgbdfg"});
  gameStateModel& g = *screen->gsm;
  g.numSwaps = g.numJumpSwaps = g.numGroupSwaps = g.numReverseSwaps = 0;
  g.numApocalypseSwaps = 3;  // apocalypse swaps keep no game alive
  g.scoreForGigawattBonus = 399;
  const int balance = gigawattManager::instance()->numWatts();
  screen->scanBoard();
  advance(3);
  EXPECT_NEAR(timesOf("endOfGame.caf").at(0), 0.0, 1e-6);
  EXPECT_NEAR(timesOf("dialog 33").at(0), 2.0, 1e-6);
  EXPECT_EQ(gigawattManager::instance()->numWatts() - balance, 1);  // 399 / 200
  EXPECT_EQ(g.gameStatus, gameStateModel::kOutOfSwaps);
}

TEST_F(ScriptedRunTest, LastLevelEndsWithTheBoardTornDown) {
  plant({"bdfgbdfg"});
  gameStateModel& g = *screen->gsm;
  const int last = static_cast<int>(rules().tuning.levelList.size()) - 1;
  g.setCurLevel(last);
  g.threshholdLastLevelUp = 0;
  g.currentPlayerStats->numWordsFormed = 1000;
  g.numSwaps = 5;
  g.gameStartBeginning = true;
  const int balance = gigawattManager::instance()->numWatts();
  screen->scanBoard();
  advance(8);
  EXPECT_NEAR(timesOf("gameEnd.caf").at(0), 0.0, 1e-6);
  const std::vector<double> rows = timesOf("Form_Word.caf");
  ASSERT_EQ(rows.size(), 8u);
  for (int r = 0; r < 8; ++r) EXPECT_NEAR(rows[r], 0.7 * r, 1e-5);
  EXPECT_TRUE(screen->gsm->getPieceAtRow_andCol(7, 0)->isHidden());
  EXPECT_NEAR(timesOf("dialog 66").at(0), 7.0, 1e-6);
  // The finish bonus of a game begun at the first level, besides the score's bonus.
  EXPECT_GE(gigawattManager::instance()->numWatts() - balance, 500);
  EXPECT_EQ(g.gameStatus, gameStateModel::kAllLevelsDone);
  EXPECT_EQ(g.numSwaps, 0);  // the large layouts zero the counts
}

}  // namespace
