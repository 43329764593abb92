// Whole normal games played headless by the board bot on the manual clock: from the start panel
// through words, cascades and level panels to the game-over panel; one seed gives one game; a
// short level list ends at its last level; and leaving the game stops everything it ran.
#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "BackgroundWriter.h"
#include "BoardBot.h"
#include "BoardFixture.h"
#include "GKAchievement.h"
#include "GKService.h"
#include "NSKeyedUnarchiver.h"
#include "NSPathUtilities.h"
#include "NSTimer.h"
#include "NSUserDefaults.h"
#include "SCNetworkReachability.h"
#include "gamecenter/GameKitHelper.h"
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
  // A normal game of two levels of three words each, played to its end by forming words.
  BoardBot playTwoLevels() {
    BoardBot bot = startGame(5, [] {
      auto& levels = rules().tuning.levelList;
      levels.resize(2);
      for (const auto& l : levels) l->numWordsNextLevel = 3;
      rules().setCurLevel(0);
    });
    bot.play(BoardBot::Aim::kFormWords, 200);
    return bot;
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
  BoardBot bot = playTwoLevels();
  ASSERT_TRUE(bot.gameOverPanelOpen()) << testing::PrintToString(bot.log) << testing::PrintToString(bot.answered);
  EXPECT_EQ(dialogManager::instance()->currentDialog(0)->screen, BoardBot::kLastLevelPanel);
  EXPECT_EQ(bot.game().gameStatus, gameStateModel::kAllLevelsDone);
  EXPECT_EQ(bot.game().curLevel, 2) << "past the second and last level";
  EXPECT_GE(bot.log.size(), 2u);
}

// Offline, every achievement a move earns fails to reach the store and goes into the cache of
// failed reports; a move reports tens of them (each weld's word counts among them). The cache
// is written behind the game with the move's save: at most once a move, as it stood last.
TEST_F(BotGameTest, TheAchievementCacheIsWrittenAtMostOnceAMoveInAGameOfTwoLevels) {
  NSUserDefaults::standardUserDefaults()->setBool_forKey(true, "wantsGameCenter");
  GameKitHelper::resetSharedForTesting();
  SCNetworkReachabilitySetForcedOffline(true);
  const std::string cache = GameKitHelper::cachePath();
  // Each write of the file makes a temporary of its own name beside it (an atomic write), on
  // whichever thread writes it.
  std::filesystem::create_directories(NSHomeDirectory());
  const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ASSERT_GE(::inotify_add_watch(watch, NSHomeDirectory().c_str(), IN_CREATE), 0);
  const std::string temporary = "." + std::filesystem::path(cache).filename().string() + ".tmp-";
  auto writesSoFar = [&, writes = std::size_t{0}]() mutable {
    alignas(inotify_event) char events[4096];
    for (ssize_t got; (got = ::read(watch, events, sizeof events)) > 0;)
      for (ssize_t at = 0; at < got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(events + at);
        if (event->len > 0 && std::string(event->name).rfind(temporary, 0) == 0) ++writes;
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    return writes;
  };
  int reports = 0;
  board::achievementObserver = [&](const std::string&, float) { ++reports; };
  BoardBot bot = playTwoLevels();
  board::achievementObserver = nullptr;
  SCNetworkReachabilitySetForcedOffline(false);
  ASSERT_EQ(bot.game().gameStatus, gameStateModel::kAllLevelsDone) << "both levels played";
  GKService::shared().waitUntilIdle();
  advance(1);
  BackgroundWriter::drain();
  // A move's reports answered after its save are written when the last answer comes, or with
  // the next move's save when that comes first: once a move either way.
  const std::size_t writesOfMoves = writesSoFar();
  EXPECT_GE(writesOfMoves, 1u);
  EXPECT_LE(writesOfMoves, bot.log.size()) << reports << " reports in " << bot.log.size() << " moves";
  // The game's last report (it is finished) comes after its last save: written once the hold
  // of its move lapses.
  advance(GameKitHelper::kMoveHoldSeconds);
  BackgroundWriter::drain();
  EXPECT_LE(writesSoFar() - writesOfMoves, 1u) << "the game's last reports";
  ::close(watch);

  const auto helper = GameKitHelper::sharedGameKitHelper();
  ASSERT_FALSE(helper->cachedAchievements().empty()) << "the failed reports were cached";
  // The file holds the cache as it stood last.
  std::map<std::string, double> onDisk, held;
  const Value file = NSKeyedUnarchiver::unarchiveObjectWithFile(cache);
  ASSERT_TRUE(file.isDictionary());
  for (const auto& [id, entry] : file.dictionary())
    if (const auto achievement = entry.objectAs<GKAchievement>()) onDisk[id.string()] = achievement->percentComplete;
  for (const auto& [id, achievement] : helper->cachedAchievements()) held[id] = achievement->percentComplete;
  EXPECT_EQ(onDisk, held);
  GameKitHelper::resetSharedForTesting();
}

TEST_F(BotGameTest, LeavingAFinishedGameLeavesNothingRunning) {
  BoardBot bot = startGame(3);
  bot.play(BoardBot::Aim::kNoWords, 400);
  ASSERT_TRUE(bot.gameOverPanelOpen());
  dialogManager::instance()->answer(BoardBot::kGameOverPanel, false);
  advance(2);
  screen->cleanUp();
  expectNothingLeftRunning(*window_, screen, bot);
}

}  // namespace
