// A move's save with 10 and with 1,000 two-player matches in progress, each as play leaves it:
// the processor time of the thread that plays (the main thread), from the move's change to the
// save's return. The file is written behind, by the writer's thread, and is not counted: the
// move never waits for it. What a move's save costs must not grow with the matches a player
// keeps (scripts/bench-budgets holds the ratio of the two).
//
// Both profiles are written by processes of their own and loaded, each from its own container,
// before either is timed; then the one process times both in turn. Its speed changes from one
// run to the next by a third, which the ratio read within it cancels. Made in the timing process
// instead, the profiles left their heaps to whichever was timed after (ratios 0.7 to 2.0 by
// the order they were made in), and the second one made went through the first's preferences.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <map>
#include <vector>
#include <string>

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

// A move: a letter of the board, the score, the turn; and its save.
void move(Profile& p, int n) {
  const int row = n % 8, col = (n / 8) % 8;
  p.played->setLetterAtRow_andCol_toValue(row, col, static_cast<char>('a' + n % 26));
  p.played->getPieceAtRow_andCol(row, col)->letter = static_cast<char>('a' + n % 26);
  p.played->setScore(p.played->score() + 10);
  ++p.played->numTurns;
  p.games->saveGames();
}

constexpr int kProfiles[] = {10, 1000};

// Every profile, written and loaded once per process; the folders written for them go with it.
struct Profiles {
  std::map<int, Profile> byMatches;
  std::vector<std::filesystem::path> folders;

  Profiles() {
    // Every profile is written before this process starts a thread: a fork copies only the
    // thread that calls it.
    for (const int matches : kProfiles) {
      const auto folder = benchgame::scratchFolder("move-save-" + std::to_string(matches));
      folders.push_back(folder);
      if (benchgame::writeMatchesInChild(folder, matches)) byMatches[matches].folder = folder;
    }
    for (auto& [matches, p] : byMatches) {
      NSUserDefaults::resetStandardUserDefaults();
      benchgame::startFreshGame(p.folder);
      p.games = gameManager::create();
      p.games->loadGames();
      p.played = p.games->matchWithMatchID("M:" + std::to_string(matches / 2));
      p.games->setGameInProgress(p.played);
    }
  }
  Profiles(const Profiles&) = delete;
  Profiles& operator=(const Profiles&) = delete;
  ~Profiles() {
    for (const auto& folder : folders) benchgame::removeScratchFolder(folder);
  }
};

std::map<int, Profile>& profiles() {
  static Profiles loaded;
  return loaded.byMatches;
}

Profile& profileOf(int matches) {
  Profile& p = profiles()[matches];
  BackgroundWriter::drain();
  NSUserDefaults::resetStandardUserDefaults();
  setContainerDirectory(p.folder.string());
  // The preferences were read again for this profile, so the first move's save reads both
  // files and the list back from them (17-35 ms on either profile, where a move costs 1-2): what
  // the game does once at its start, or after another writer, never at a move. That move is
  // made here, untimed, so that each run times moves alone.
  if (p.played) move(p, 0);
  BackgroundWriter::drain();
  return p;
}

// More than the last-level cache of any machine this runs on.
constexpr std::size_t kCacheCooling = std::size_t{64} << 20;
// How long the game draws between two moves here: a player's moves are seconds apart.
constexpr auto kBetweenMoves = std::chrono::milliseconds(200);

// Between two moves a player's game draws its frames for seconds, going over far more memory
// than the processor's caches hold and keeping the processor as busy as a game keeps it: each
// move here starts from the same processor, whichever profile it is. Without this a move on the
// profile of 10 followed its writer's 70 KB at once, from caches still warm, and one on the
// 1,000 followed its writer's 13.6 MB for the two files, made in a fifth of a second on the other
// processor, a difference a player's moves never meet: 1.4-1.6 times with neither; 1.05-1.4 with
// the caches cooled once, the move after the long write still slower in all it does (its system
// calls too: its processor ran at another pace); 1.0-1.07 with both.
void drawFramesBetweenMoves() {
  static std::vector<unsigned char> frames(kCacheCooling);
  const auto until = std::chrono::steady_clock::now() + kBetweenMoves;
  do {
    for (std::size_t i = 0; i < frames.size(); i += 64) ++frames[i];
    benchmark::DoNotOptimize(frames.data());
  } while (std::chrono::steady_clock::now() < until);
}

void moveSave(benchmark::State& state, int matches) {
  Profile& p = profileOf(matches);
  if (!p.played) {
    state.SkipWithError("the profile could not be written or its open match was not found");
    return;
  }
  int n = 1;
  for (auto _ : state) {
    move(p, n++);
    state.PauseTiming();
    BackgroundWriter::drain();
    drawFramesBetweenMoves();
    state.ResumeTiming();
  }
  // The games the profile holds as timed: a save that took in another profile's list would show.
  state.counters["matches"] = static_cast<double>(p.games->games.size());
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
