// Whole normal games played headless by the board bot on the manual clock: from the start panel
// through words, cascades and level panels to the game-over panel; one seed gives one game; a
// short level list ends at its last level; and leaving the game stops everything it ran.
#include "BoardBot.h"
#include "BoardFixture.h"
#include "NSTimer.h"
#include "board/BoardServices.h"
#include "board/normalGameController.h"

namespace {

class BotGameTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    // The game's own word list: the bot finds words as a player would.
    rules().buildDictionary();
  }
  void TearDown() override {
    board::soundObserver = nullptr;
    BoardTest::TearDown();
  }
  // A normal game started as the shell starts it, with the bot at the board.
  // `beforeLaunch` changes the rules once the screen has loaded them.
  BoardBot startGame(unsigned seed, const std::function<void()>& beforeLaunch = {}) {
    auto game = openScreenOf<normalGameController>(5);
    if (beforeLaunch) beforeLaunch();
    RandomSource::seed(seed);
    game->launchGame();
    return BoardBot(*window_, game);
  }
  // What one played game leaves: its moves, the dialogs answered and the final board.
  struct Record {
    std::vector<std::string> log;
    std::vector<int> answered;
    std::vector<std::string> rows;
    bool operator==(const Record&) const = default;
  };
  Record playToTheEnd(unsigned seed) {
    BoardBot bot = startGame(seed);
    bot.play(BoardBot::Aim::kFormWords, 12);
    bot.play(BoardBot::Aim::kNoWords, 400);
    return {bot.log, bot.answered, bot.letterRows()};
  }
};

TEST_F(BotGameTest, ANormalGamePlaysFromTheStartPanelToTheGameOverPanel) {
  BoardBot bot = startGame(11);
  bot.play(BoardBot::Aim::kFormWords, 12);
  const gameStateModel& g = bot.game();
  EXPECT_GT(g.numWordsFormed(), 0) << "the bot's words welded";
  EXPECT_GT(g.score(), 0);
  ASSERT_FALSE(bot.answered.empty());
  EXPECT_EQ(bot.answered.front(), 65) << "the start panel first";
  bot.play(BoardBot::Aim::kNoWords, 400);
  ASSERT_NE(bot.log.back(), "stuck");
  EXPECT_TRUE(bot.gameOverPanelOpen());
  EXPECT_EQ(dialogManager::instance()->currentDialog(0)->screen, BoardBot::kGameOverPanel);
  EXPECT_EQ(g.gameStatus, gameStateModel::kOutOfSwaps);
  EXPECT_EQ(g.numSwaps + g.numJumpSwaps + g.numGroupSwaps + g.numReverseSwaps, 0);
  EXPECT_EQ(g.numSwapsUsed, static_cast<int>(bot.log.size()));
}

TEST_F(BotGameTest, OneSeedPlayedTwiceGivesEqualGames) {
  const Record first = playToTheEnd(23);
  // A fresh world for the second game: new game folder, defaults, clock and managers.
  TearDown();
  SetUp();
  const Record second = playToTheEnd(23);
  EXPECT_EQ(first.log, second.log);
  EXPECT_EQ(first.answered, second.answered);
  EXPECT_EQ(first.rows, second.rows);
  EXPECT_GT(first.log.size(), 5u);
}

TEST_F(BotGameTest, AShortLevelListEndsAtItsLastLevelWithTheTeardownPanel) {
  BoardBot bot = startGame(5, [] {
    auto& levels = rules().tuning.levelList;
    levels.resize(2);
    for (const auto& l : levels) l->numWordsNextLevel = 3;
    rules().setCurLevel(0);
  });
  bot.play(BoardBot::Aim::kFormWords, 200);
  ASSERT_TRUE(bot.gameOverPanelOpen()) << testing::PrintToString(bot.log) << testing::PrintToString(bot.answered);
  EXPECT_EQ(dialogManager::instance()->currentDialog(0)->screen, BoardBot::kLastLevelPanel);
  EXPECT_EQ(bot.game().gameStatus, gameStateModel::kAllLevelsDone);
  EXPECT_EQ(bot.game().curLevel, 2) << "past the second and last level";
  EXPECT_GE(bot.log.size(), 2u);
}

TEST_F(BotGameTest, LeavingAFinishedGameLeavesNothingRunning) {
  BoardBot bot = startGame(3);
  bot.play(BoardBot::Aim::kNoWords, 400);
  ASSERT_TRUE(bot.gameOverPanelOpen());
  dialogManager::instance()->answer(BoardBot::kGameOverPanel, false);
  advance(2);
  screen->cleanUp();
  const Ref<NSTimer> timer = screen->theTimer;
  const std::weak_ptr<gameViewController> left = screen;
  std::vector<std::string> sounds;
  board::soundObserver = [&sounds](const std::string& s) { sounds.push_back(s); };
  // What a switch of screens does: the window and the test let go of the screen.
  window_->setRootViewController(nullptr);
  screen.reset();
  bot = BoardBot(*window_, nullptr);
  advance(10);
  EXPECT_TRUE(sounds.empty()) << sounds.front();
  EXPECT_FALSE(timer->isValid());
  EXPECT_TRUE(left.expired()) << "a timer, observer or delayed call still holds the screen";
}

}  // namespace
