// A move's save with 10 and with 1,000 two-player matches in progress, each as play leaves it:
// the processor time of the thread that plays (the main thread), from the move's change to the
// save's return. The file is written behind, by the writer's thread, and is not counted: the
// move never waits for it. What a move's save costs must not grow with the matches a player
// keeps (scripts/bench-budgets holds the ratio of the two).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <string>
#include <system_error>

#include "BackgroundWriter.h"
#include "BenchGame.h"
#include "NSUserDefaults.h"
#include "model/gameManager.h"

namespace {

// A profile with its matches saved, started once per process: the games as a start left them,
// with one match open on the board.
struct Profile {
  std::filesystem::path folder;
  Ref<gameManager> games;
  Ref<gameStateModel> played;
};

Profile& profileOf(int matches) {
  static std::map<int, Profile> profiles;
  Profile& p = profiles[matches];
  if (!p.games) {
    p.folder = benchgame::scratchFolder("move-save-" + std::to_string(matches));
    std::error_code ignored;
    std::filesystem::remove_all(p.folder, ignored);
    benchgame::startFreshGame(p.folder);
    {
      const auto writer = gameManager::create();
      for (int m = 0; m < matches; ++m) writer->addGame(benchgame::playedMatch(*writer, m));
      writer->saveGames();
      BackgroundWriter::drain();
    }
    p.games = gameManager::create();
    p.games->loadGames();
    p.played = p.games->matchWithMatchID("M:" + std::to_string(matches / 2));
    p.games->setGameInProgress(p.played);
  }
  BackgroundWriter::drain();
  NSUserDefaults::resetStandardUserDefaults();
  setContainerDirectory(p.folder.string());
  // The preferences were read again for this profile, so the first save finds the list's
  // version unknown and reads the list back from the file (17-35 ms on either profile, where a
  // move costs 1-2): what the game does once after another writer, never at a move. It is made
  // here, untimed, so that each run times moves alone.
  p.games->saveGames();
  BackgroundWriter::drain();
  return p;
}

void moveSave(benchmark::State& state, int matches) {
  Profile& p = profileOf(matches);
  if (!p.played) {
    state.SkipWithError("the open match was not found");
    return;
  }
  int move = 0;
  for (auto _ : state) {
    // A move: a letter of the board, the score, the turn.
    const int row = move % 8, col = (move / 8) % 8;
    p.played->setLetterAtRow_andCol_toValue(row, col, static_cast<char>('a' + move % 26));
    p.played->getPieceAtRow_andCol(row, col)->letter = static_cast<char>('a' + move % 26);
    p.played->setScore(p.played->score() + 10);
    ++p.played->numTurns;
    p.games->saveGames();
    state.PauseTiming();
    BackgroundWriter::drain();
    state.ResumeTiming();
    ++move;
  }
  state.counters["matches"] = matches;
}

void BM_MoveSaveWith10Matches(benchmark::State& state) { moveSave(state, 10); }
void BM_MoveSaveWith1000Matches(benchmark::State& state) { moveSave(state, 1000); }
// A fixed count of moves: each is followed by the writer's whole write of the two preferences
// files (not timed, but it takes the clock: about half a second with 1,000 matches), which the
// library's own count, set by the few milliseconds timed, would run some hundred times.
constexpr int kMoves = 12;
BENCHMARK(BM_MoveSaveWith10Matches)->Unit(benchmark::kMillisecond)->Iterations(kMoves);
BENCHMARK(BM_MoveSaveWith1000Matches)->Unit(benchmark::kMillisecond)->Iterations(kMoves);

}  // namespace

BENCHMARK_MAIN();
