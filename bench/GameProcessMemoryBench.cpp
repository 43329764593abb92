// The resident memory of the real game process after a long session, as a player has it: the
// program itself under a private X server, with its window, its sound engine (on OpenAL's null
// device) and its fonts, driven through its window. Each round goes from the main menu to a new
// normal game, welds words, and leaves through the game menu for the main menu again. The
// figures, in megabytes from the kernel's account of the child process: at the first main menu,
// in the first game, at the main menu after the last game left, the highest in any game, and in
// the last game after every round before it (`resident_MB`), which stays where the first round
// leaves it when what no screen shows is let go. Each move waits for the board to stand still,
// so a round takes under a minute of the clock whatever the machine.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "../tests/run/NormalGame.h"

namespace {
using namespace normalgame;

// The board's game menu and its quit button, on the design surface (the board's dialogs stand on
// its container, 405 points right of the surface's edge).
constexpr double kQuitX = 405 + 122 + 161 / 2.0, kQuitY = 643 + 62 / 2.0;

double residentMegabytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024;
  return 0;
}

class Session : public NormalGameFixture {
 public:
  Session() { container_ = std::filesystem::temp_directory_path() / ("vorlix-process-bench-" + std::to_string(getpid())); }
  void TestBody() override {}
  bool start() {
    SetUp();
    return game_ && game_->started() && input_->ok();
  }
  void end() {
    if (game_) game_->stop();
    TearDown();
  }
  double resident() { return residentMegabytes(game_->pid()); }
  bool atMenu() { return waitUntil([&] { return tree().views.size() > 50; }); }

  // From the main menu to a new normal game's board, its opening panels answered.
  bool newGame() {
    if (!openNewGame("")) return false;
    if (waitForText("LEVEL") == std::string::npos) return false;
    waitStill();
    input_->key("Return");
    // The tutorial guide follows the level panel in the first game only: looked for once the
    // screen stands still.
    waitStill();
    const ViewTree t = tree();
    for (std::size_t i = 0; i < t.views.size(); ++i)
      if (t.views[i].text.find("CLOSE") != std::string::npos && t.shown(i)) {
        clickView(t.views[i]);
        break;
      }
    return waitUntil([&] { return boardFull(tree()); });
  }
  // Swaps that weld, each waited out and its notices closed; the words welded.
  int weld(int moves, const std::unordered_set<std::string>& words) {
    int welded = 0;
    for (int move = 0; move < moves; ++move) {
      closeNotices();
      const Swap s = findSwap(boardOf(tree()), words, true);
      if (!s.found()) break;
      clickCell(s.r, s.c);
      clickCell(s.r2, s.c2);
      waitStill();
      ++welded;
    }
    closeNotices();
    return welded;
  }
  // The game menu (Command-O, refused while the board is busy or a notice stands) and its quit
  // button, back to the main menu.
  bool leaveForMenu() {
    const auto press = [&] {
      closeNotices();
      input_->key("o", true);
    };
    if (!xsupport::repeatUntil(press, [&] { return showsText(tree(), "WORDS WELDED:"); })) return false;
    waitStill();
    input_->click(kQuitX, kQuitY);
    return waitUntil([&] { return tree().ofClass("shapeBlock").empty() && tree().views.size() > 50; });
  }

  // The screen stands still for a second, so what a change of screen lets go has gone.
  void settle() { stillScreenshot(xvfb_.display(), 1.0); }

 private:
  void waitStill() { stillScreenshot(xvfb_.display()); }
  void closeNotices() {
    for (int i = 0; i < 5 && dialogOpen(tree()); ++i) {
      input_->key("Escape");
      waitStill();
    }
  }
};
}  // namespace

static void BM_GameProcessPlayingOn(benchmark::State& state) {
  constexpr int kRounds = 4;
  constexpr int kWelds = 8;
  Session session;
  if (!session.start()) {
    session.end();
    state.SkipWithError("the game did not start under Xvfb");
    return;
  }
  const auto words = wordList();
  double menu = 0, menuAfter = 0, firstGame = 0, lastGame = 0, peak = 0;
  int welded = 0;
  for (int round = 0; round < kRounds; ++round) {
    if (!session.atMenu()) {
      state.SkipWithError("the main menu did not show");
      break;
    }
    if (round == 0) menu = session.resident();
    if (!session.newGame()) {
      state.SkipWithError("no new game came");
      break;
    }
    welded += session.weld(kWelds, words);
    lastGame = session.resident();
    if (round == 0) firstGame = lastGame;
    peak = std::max(peak, lastGame);
    std::fprintf(stderr, "round %d: %.1f MB in the game\n", round, lastGame);
    if (!session.leaveForMenu()) {
      state.SkipWithError("the game menu did not lead back to the main menu");
      break;
    }
    session.settle();
    menuAfter = session.resident();
    std::fprintf(stderr, "round %d: %.1f MB at the main menu after it\n", round, menuAfter);
  }
  session.end();
  for (auto _ : state) {
  }
  state.counters["menu_MB"] = menu;
  state.counters["first_game_MB"] = firstGame;
  state.counters["menu_after_MB"] = menuAfter;
  state.counters["resident_MB"] = lastGame;
  state.counters["peak_MB"] = peak;
  state.counters["words"] = welded;
}
BENCHMARK(BM_GameProcessPlayingOn)->Unit(benchmark::kSecond)->Iterations(1);

BENCHMARK_MAIN();
