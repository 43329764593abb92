// Whole games of the other one-player types played headless by the board bot: the broken
// challenge and the reverse game to their game-over panel, the sandbox for a while and then
// left, and one seed giving one game.
#include "BoardBot.h"
#include "BoardFixture.h"
#include "NSTimer.h"
#include "UIEvent.h"
#include "board/BoardServices.h"
#include "board/brokenGameController.h"
#include "board/keyboardManager.h"
#include "board/reverseGameController.h"
#include "board/sandboxGameController.h"

namespace {

class BotGameTypesTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    keyboardManager::resetInstanceForTesting();
    rules().buildDictionary();
  }
  void TearDown() override {
    board::soundObserver = nullptr;
    keyboardManager::resetInstanceForTesting();
    BoardTest::TearDown();
  }
  // A game of the type started as the shell starts it; with no saved game of the type the
  // screen begins a new one at once.
  template <class Screen>
  BoardBot start(int type, unsigned seed) {
    if (screen) screen->cleanUp();  // a game left running would pulse its lights forever
    useGameType(type);
    auto made = Screen::create();
    screen = made;
    window_->setRootViewController(screen);
    screen->view();
    RandomSource::seed(seed);
    screen->launchGame();
    return BoardBot(*window_, screen);
  }
  // The bot pairs neighbours only; the group and reverse swaps, which need a line or a group
  // dragged, are taken away so that the game can run out of swaps.
  static void onlyPairSwapsLeft(BoardBot& bot) {
    bot.game().setNumGroupSwaps(0);
    bot.game().setNumReverseSwaps(0);
  }
  // The first blank of the board, row by row.
  static std::optional<BotCell> firstBlank(const BoardBot& bot) {
    for (int r = 0; r < gameStateModel::kRows; ++r)
      for (int c = 0; c < gameStateModel::kCols; ++c)
        if (bot.letterAt({r, c}) == ' ' && bot.movable({r, c})) return BotCell{r, c};
    return std::nullopt;
  }
  // Double-clicks the blank and presses the key of E, as a player stamps a letter.
  void stampE(BoardBot& bot, BotCell blank) {
    bot.doubleClick(blank);
    bot.screen().keyPressed_withEvent(UIEvent::keyEvent(14, false).get());
    bot.settle();
  }
  struct Record {
    std::vector<std::string> log;
    std::vector<int> answered;
    std::vector<std::string> rows;
    int score = 0;
    bool operator==(const Record&) const = default;
  };
  template <class Screen>
  Record playToTheEnd(int type, unsigned seed) {
    BoardBot bot = start<Screen>(type, seed);
    bot.settle();
    if (const auto blank = firstBlank(bot)) stampE(bot, *blank);
    bot.play(BoardBot::Aim::kFormWords, 15);
    onlyPairSwapsLeft(bot);
    bot.play(BoardBot::Aim::kNoWords, 600);
    EXPECT_TRUE(bot.gameOverPanelOpen()) << testing::PrintToString(bot.log);
    return {bot.log, bot.answered, bot.letterRows(), bot.game().score()};
  }
};

TEST_F(BotGameTypesTest, TheBrokenChallengePlaysToTheGameOverPanel) {
  recordDialogRequests();
  BoardBot bot = start<brokenGameController>(2, 17);
  bot.play(BoardBot::Aim::kFormWords, 10);
  ASSERT_GE(requests.size(), 2u);
  EXPECT_EQ(requests[0], 64) << "the first level's panel";
  EXPECT_EQ(requests[1], 14) << "then the challenge's introduction";
  EXPECT_GT(bot.game().numWordsFormed(), 0);
  onlyPairSwapsLeft(bot);
  bot.play(BoardBot::Aim::kNoWords, 600);
  ASSERT_TRUE(bot.gameOverPanelOpen()) << testing::PrintToString(bot.answered);
  EXPECT_EQ(dialogManager::instance()->currentDialog(0)->screen, BoardBot::kGameOverPanel);
  EXPECT_EQ(bot.game().gameStatus, gameStateModel::kOutOfSwaps);
}

TEST_F(BotGameTypesTest, TheReverseGamePlaysToTheGameOverPanelWithAStampOnTheWay) {
  recordDialogRequests();
  BoardBot bot = start<reverseGameController>(4, 29);
  bot.settle();
  ASSERT_FALSE(requests.empty());
  EXPECT_EQ(requests[0], 13) << "the same introduction as the sandbox";
  const auto blank = firstBlank(bot);
  ASSERT_TRUE(blank.has_value());
  const int swaps = bot.game().numSwaps;
  stampE(bot, *blank);
  EXPECT_EQ(bot.game().numSwaps, swaps - 1) << "the stamp paid a basic swap";
  EXPECT_EQ(bot.game().stat_totalBlanksUsed(), 1);
  bot.play(BoardBot::Aim::kFormWords, 15);
  onlyPairSwapsLeft(bot);
  bot.play(BoardBot::Aim::kNoWords, 600);
  ASSERT_TRUE(bot.gameOverPanelOpen()) << testing::PrintToString(bot.answered);
  EXPECT_EQ(bot.game().gameStatus, gameStateModel::kOutOfSwaps);
  for (int r = 0; r < gameStateModel::kRows; ++r)
    for (int c = 0; c < gameStateModel::kCols; ++c) {
      const auto tile = bot.game().getPieceAtRow_andCol(r, c);
      if (!tile) continue;
      EXPECT_EQ(tile->letter, bot.letterAt({r, c})) << "the letter map and the tiles agree";
      if (tile->isMineTile()) {
        EXPECT_EQ(r, gameStateModel::kRows - 1) << "mines lie in the bottom row only";
      }
    }
}

TEST_F(BotGameTypesTest, OneSeedPlayedTwiceGivesEqualGames) {
  // Each game in a fresh world: new game folder, defaults, clock and managers.
  const auto fresh = [this] {
    TearDown();
    SetUp();
  };
  const Record broken = playToTheEnd<brokenGameController>(2, 31);
  fresh();
  const Record reverse = playToTheEnd<reverseGameController>(4, 31);
  fresh();
  const Record brokenAgain = playToTheEnd<brokenGameController>(2, 31);
  fresh();
  const Record reverseAgain = playToTheEnd<reverseGameController>(4, 31);
  for (const auto& [first, second] : {std::pair{&broken, &brokenAgain}, std::pair{&reverse, &reverseAgain}}) {
    EXPECT_EQ(first->log, second->log);
    EXPECT_EQ(first->answered, second->answered);
    EXPECT_EQ(first->rows, second->rows);
    EXPECT_EQ(first->score, second->score);
    EXPECT_GT(first->log.size(), 5u);
  }
}

TEST_F(BotGameTypesTest, TheSandboxPlaysOnFreeUntilThePlayerLeaves) {
  BoardBot bot = start<sandboxGameController>(1, 7);
  bot.settle();
  const int swaps = bot.game().numSwaps;
  bot.play(BoardBot::Aim::kFormWords, 10);
  bot.play(BoardBot::Aim::kNoWords, 40);
  EXPECT_EQ(bot.log.size(), 50u) << testing::PrintToString(bot.log);
  EXPECT_FALSE(bot.gameOverPanelOpen());
  EXPECT_EQ(bot.game().numSwaps, swaps) << "sandbox swaps cost nothing";
  EXPECT_GT(rules().counters.numWordsFormedCum_sandbox, 0);
  for (const auto& plate : {screen->infinitySwapCoverup, screen->infinityLevelCoverup})
    EXPECT_FALSE(plate->isHidden()) << "the sandbox's infinity plates";

  screen->quitGame(std::string());
  expectNothingLeftRunning(*window_, screen, bot);
}

}  // namespace
