// The part of a start that reads what the player has saved: the preferences, the settings
// object, the games in progress, the local player, the Game Center manager's queue, the
// Gigawatt manager and the payment queue, each made afresh as a new run makes them. Once on a
// fresh profile, once on a long-played one (300 finished matches, 20 in progress, 10,000 found
// words): the second should cost at most 1.5 times the first.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "BenchGame.h"
#include "NSKeyedArchiver.h"
#include "NSUserDefaults.h"
#include "SKPaymentQueue.h"
#include "model/TubeEntry.h"
#include "economy/gigawattManager.h"
#include "model/foundListData.h"
#include "model/gameManager.h"
#include "model/playerManager.h"

namespace {

constexpr int kFinishedMatches = 300;
constexpr int kMatchesInProgress = 20;
constexpr int kFoundWords = 10000;
// Words on the tube of each game in progress.
constexpr int kWordsPerGame = 60;


// A game as play leaves it: every cell holding a tile, words on the tube, a score.
void play(const Ref<gameStateModel>& game, int seed) {
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 8; ++c) {
      const auto tile = game->getPieceAtRow_andCol(r, c);
      if (!tile) continue;
      tile->setLetter(static_cast<char>('a' + (seed + 3 * r + c) % 26));
      tile->xPos = c;
      tile->yPos = r;
      game->setLetterAtRow_andCol_toValue(r, c, tile->letter);
    }
  for (int i = 0; i < kWordsPerGame; ++i)
    game->foundList.push_back(
        std::make_shared<TubeEntry>(TubeEntry::kWordOrSeparator, benchgame::word(seed * kWordsPerGame + i), 40, false, false));
  game->setScore(100 * (seed + 1));
  game->numTurns = seed + 1;
  game->gameStatus = gameStateModel::kActive;
}

// Writes the long-played profile through the game's own objects, in the preferences of the
// container in use.
void writeLongPlayedProfile() {
  const auto games = gameManager::create();
  for (int type = gameStateModel::kSandbox; type <= gameStateModel::kNormal; ++type) {
    if (type == gameStateModel::kTwoPlayer) continue;
    play(games->createGameOfType(type), type);
  }
  for (int m = 0; m < kMatchesInProgress; ++m) {
    const auto match =
        games->createMultiplayerGameWithGameID_andPlayerID("M:" + std::to_string(m), "G:rival" + std::to_string(m));
    play(match, m);
    games->addGame(match);
  }
  games->saveGames();

  // Each finished match leaves its statistics with the local player.
  const auto local = playerManager::instance()->localPlayer();
  for (int m = 0; m < kFinishedMatches; ++m) {
    const auto stats = std::make_shared<statsModel>();
    stats->gameType = gameStateModel::kTwoPlayer;
    stats->score = 200 + m;
    stats->numWordsFormed = 30;
    local->recordPreviousGameStats(stats);
  }
  playerManager::instance()->saveLocalPlayer();

  Array found;
  for (int i = 0; i < kFoundWords; ++i)
    found.emplace_back(foundListData::initWithWord_andScore(benchgame::word(i).c_str(), 80));
  const auto defaults = NSUserDefaults::standardUserDefaults();
  defaults->setObject_forKey(Value(NSKeyedArchiver::archivedDataWithRootObject(Value(std::move(found)))),
                             "found8ltrWords");
  defaults->synchronize();
}

// One start's reading of the saved state, each part made anew; the games it found.
std::size_t start() {
  NSUserDefaults::resetStandardUserDefaults();
  ResourceManager::end();
  ResourceManager::initialize();
  const auto games = gameManager::create();
  games->loadGames();
  GameCenterManager::end();
  GameCenterManager::initialize();
  playerManager::instance()->reset();
  playerManager::instance()->localPlayer()->convertStatsDataFormat();
  gigawattManager::end();
  gigawattManager::instance();
  SKPaymentQueue::resetDefaultQueue();
  SKPaymentQueue::defaultQueue();
  return games->games.size();
}

void BM_Start(benchmark::State& state) {
  const bool longPlayed = state.range(0) != 0;
  const auto folder = benchgame::scratchFolder(longPlayed ? "start-long" : "start-fresh");
  std::filesystem::remove_all(folder);
  benchgame::startFreshGame(folder);
  if (longPlayed) {
    // A first start marks the profile as the game's (a first start clears what it finds).
    start();
    writeLongPlayedProfile();
  }
  NSUserDefaults::resetStandardUserDefaults();
  const auto preferences = std::filesystem::path(NSUserDefaults::standardUserDefaults()->plistPath());
  const auto bytes = std::filesystem::exists(preferences) ? std::filesystem::file_size(preferences) : 0;
  std::size_t games = 0;
  for (auto _ : state) {
    if (!longPlayed) {
      // Every start of the fresh profile finds the folder as a first start does: empty.
      state.PauseTiming();
      NSUserDefaults::resetStandardUserDefaults();
      std::filesystem::remove_all(folder);
      std::filesystem::create_directories(folder);
      state.ResumeTiming();
    }
    games = start();
  }
  state.counters["preferencesKB"] = static_cast<double>(bytes) / 1024;
  state.counters["gamesLoaded"] = static_cast<double>(games);
  state.SetLabel(longPlayed ? "long-played profile" : "fresh profile");
  NSUserDefaults::resetStandardUserDefaults();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_Start)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
