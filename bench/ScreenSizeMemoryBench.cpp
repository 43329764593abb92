// The resident memory of the real game process on a large screen against a laptop's: the program
// under a private X server whose screen it fills, at 1440 by 900 and at 3840 by 2160, each from a
// fresh profile to the main menu and from there to a normal game's first board (the level panel
// answered, the tutorial guide closed). The figures, in megabytes, are the kernel's high-water
// mark of the process (what a screen's first frame holds for a moment counts too): at the main
// menu standing still (`menu_1440_MB`, `menu_3840_MB`) and at the board standing still
// (`board_1440_MB`, `board_3840_MB`), and the large screen's over the small one's
// (`menu_ratio`, `board_ratio`). The surface is scaled 2.4 times as much on the large screen, so
// its window holds 6.4 times the pixels: what the game holds at a screen's size (the window's
// surface, pictures drawn at the screen's scale) shows in the ratios. Screenshots of both sizes
// stay in the review folder.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "../tests/run/NormalGame.h"

namespace {
using namespace normalgame;

struct Peaks {
  double menu = 0, board = 0;
};

// The kernel's high-water mark of the process's resident memory, in megabytes; the log has it
// with the resident memory now and its shared part (the window's surface).
double peakOf(pid_t pid, const std::string& where) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  double peak = 0, now = 0, shared = 0;
  for (std::string line; std::getline(status, line);) {
    const double mb = std::atof(line.c_str() + line.find(':') + 1) / 1024;
    if (line.rfind("VmHWM:", 0) == 0) peak = mb;
    if (line.rfind("VmRSS:", 0) == 0) now = mb;
    if (line.rfind("RssShmem:", 0) == 0) shared = mb;
  }
  std::fprintf(stderr, "%s: at most %.1f MB, now %.1f MB (shared %.1f)\n", where.c_str(), peak, now, shared);
  return peak;
}

class Screen : public NormalGameFixture {
 public:
  explicit Screen(const std::string& size) {
    screen_ = size + "x24";
    shotPrefix_ = "screen-size-" + size + "-";
    container_ = std::filesystem::temp_directory_path() / ("vorlix-screen-bench-" + std::to_string(getpid()));
  }
  void TestBody() override {}
  // From the start to the board, the peaks on the way; false where a screen did not come.
  bool run(Peaks& peaks) {
    SetUp();
    if (!game_ || !game_->started() || !input_->ok()) return false;
    if (!waitUntil([&] { return tree().views.size() > 50; })) return false;
    stillShot("menu");
    peaks.menu = peakOf(game_->pid(), shotPrefix_ + "menu");
    if (!startNormalGame()) return false;
    stillShot("board");
    peaks.board = peakOf(game_->pid(), shotPrefix_ + "board");
    return true;
  }
  void end() {
    if (game_) game_->stop();
    TearDown();
  }
};

bool measure(const std::string& size, Peaks& peaks) {
  Screen screen(size);
  const bool ran = screen.run(peaks);
  screen.end();
  std::fprintf(stderr, "%s: the main menu %.1f MB, the board %.1f MB\n", size.c_str(), peaks.menu, peaks.board);
  return ran;
}
}  // namespace

static void BM_ResidentAtScreenSize(benchmark::State& state) {
  Peaks small, large;
  if (!measure("1440x900", small) || !measure("3840x2160", large)) {
    state.SkipWithError("the game did not reach its board under Xvfb");
    return;
  }
  for (auto _ : state) {
  }
  state.counters["menu_1440_MB"] = small.menu;
  state.counters["menu_3840_MB"] = large.menu;
  state.counters["board_1440_MB"] = small.board;
  state.counters["board_3840_MB"] = large.board;
  state.counters["menu_ratio"] = large.menu / small.menu;
  state.counters["board_ratio"] = large.board / small.board;
}
BENCHMARK(BM_ResidentAtScreenSize)->Unit(benchmark::kSecond)->Iterations(1);

BENCHMARK_MAIN();
