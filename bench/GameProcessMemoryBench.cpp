// The resident memory of the real game process over a player's session: the program itself
// under a private X server, with its window, its sound engine (on OpenAL's null device) and its
// fonts, driven through its window. Each round goes from the main menu to a new normal game,
// plays it (each level's panels and tutorials answered as they come) and leaves through the
// game menu for the main menu again: the first game through its first five levels, a second
// game through its first. The test hook VORLIX_LEVEL_WORDS makes each level ask for three
// words, so a level takes a few moves instead of a dozen or more.
//
// The figures, in megabytes from the kernel's account of the child process: at the first main
// menu (`menu_MB`), at the end of each level of the first game (`level1_MB` to `level5_MB`,
// taken once the next level's board stands still), the highest after any move of either game
// (`resident_MB`), the highest at the main menu after a game (`menu_after_MB`) and how far that
// lies above the first main menu (`menu_growth_MB`); the log splits each figure into its kinds
// of pages. Each move waits for the board to stand still, so the session takes three to six
// minutes of the clock, more on a busier machine, whatever the machine's speed. A run that goes
// wrong keeps a screenshot of it in the review folder.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "../tests/run/NormalGame.h"

namespace {
using namespace normalgame;
using xsupport::kPatience;

// The levels each game is played through: the first to its sixth level, the second, after the
// main menu, through its first.
constexpr int kLevels = 5;
constexpr int kGames = 2;
constexpr int kLevelsOfGame[kGames] = {kLevels, 1};
// Moves allowed for a level of three words: a swap the bot reads as welding may weld nothing (a
// word the game does not take, tiles still settling), but seldom many times over.
constexpr int kMovesPerLevel = 20;

// The board's game menu and its quit button, on the design surface (the board's dialogs stand on
// its container, 405 points right of the surface's edge).
constexpr double kQuitX = 405 + 122 + 161 / 2.0, kQuitY = 643 + 62 / 2.0;
// The start panel's choice of a new game from the first level.
constexpr const char* kFromBeginning = "ui-btn-play-from-beginning.png";
// The level's two digits on the score plate, on the design surface.
constexpr double kLevelTensX = 227, kLevelUnitsX = 251, kLevelY = 116;

// The kernel's account of the process's resident memory, in megabytes: all of it, and its
// anonymous (heap and mapped blocks), file-backed and shared parts.
struct Resident {
  double total = 0, anonymous = 0, file = 0, shared = 0;
};

Resident residentOf(pid_t pid) {
  Resident r;
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    const double mb = line.size() > 8 ? std::atof(line.c_str() + line.find(':') + 1) / 1024 : 0;
    if (line.rfind("VmRSS:", 0) == 0) r.total = mb;
    if (line.rfind("RssAnon:", 0) == 0) r.anonymous = mb;
    if (line.rfind("RssFile:", 0) == 0) r.file = mb;
    if (line.rfind("RssShmem:", 0) == 0) r.shared = mb;
  }
  return r;
}

class Session : public NormalGameFixture {
 public:
  Session() {
    container_ = std::filesystem::temp_directory_path() / ("vorlix-process-bench-" + std::to_string(getpid()));
    // The bot takes the first weld it finds and has no answer to a board without one: the
    // source of chance is seeded so that its games reach their levels (with seeds 7 and 21 a
    // board of the first game ran out of welds; with 3 and 14, the second game's second level).
    environment_ = {{"VORLIX_SEED", "3"}, {"VORLIX_LEVEL_WORDS", "3"}};
  }
  void TestBody() override {}
  bool start() {
    SetUp();
    return game_ && game_->started() && input_->ok();
  }
  void end() {
    if (game_) game_->stop();
    TearDown();
  }
  // The resident memory now, written to the log with what it is made of.
  double resident(const std::string& where) {
    const Resident r = residentOf(game_->pid());
    std::fprintf(stderr, "%s: %.1f MB (anonymous %.1f, files %.1f, shared %.1f)\n", where.c_str(), r.total, r.anonymous,
                 r.file, r.shared);
    return r.total;
  }
  bool atMenu() { return waitUntil([&] { return tree().views.size() > 50; }); }

  // From the main menu to a new normal game's board, its opening panels answered.
  bool newGame() {
    level_ = 0;
    if (!openNewGame("")) return false;
    // After a game that passed a level the start panel asks where to begin: at the beginning.
    ViewTree t;
    const auto shows = [&](const std::string& image) { return t.withImage(image) < t.views.size() && t.shown(t.withImage(image)); };
    if (!waitUntil([&] { t = tree(); return shows(kFromBeginning) || showsText(t, "LEVEL"); })) return false;
    if (shows(kFromBeginning)) {
      waitStill();
      clickView(t.views[t.withImage(kFromBeginning)]);
      if (!confirmStartAgain()) return false;
    }
    answerPanels();
    return waitUntil([&] { return boardFull(tree()) && level() == 1; });
  }

  // Welds words until the game reaches the level after `level`, answering the panels on the
  // way; false when the board offers no weld or the level does not come.
  bool finishLevel(int level, const std::unordered_set<std::string>& words, double& highest) {
    for (int move = 0; move < kMovesPerLevel; ++move) {
      answerPanels();
      if (level_ > level) return true;
      // Tiles still falling read as gaps, and a level's panels come a moment after its last
      // word: the board is read again once it stands still and its panels are answered.
      Swap s = findSwap(boardOf(tree()), words, true);
      for (int look = 0; look < 3 && !s.found(); ++look) {
        waitStill();
        answerPanels();
        if (level_ > level) return true;
        s = findSwap(boardOf(tree()), words, true);
      }
      if (!s.found()) {
        std::fprintf(stderr, "no weld on the board at level %d\n", level);
        return false;
      }
      clickCell(s.r, s.c);
      clickCell(s.r2, s.c2);
      waitStill();
      highest = std::max(highest, resident("  move"));
    }
    answerPanels();
    return level_ > level;
  }

  // The game menu (Command-O, refused while the board is busy or a panel stands) and its quit
  // button, back to the main menu.
  bool leaveForMenu() {
    const auto press = [&] {
      answerPanels();
      input_->key("o", true);
    };
    if (!xsupport::repeatUntil(press, [&] { return showsText(tree(), "WORDS WELDED:"); })) return false;
    waitStill();
    input_->click(kQuitX, kQuitY);
    return waitUntil([&] { return tree().ofClass("shapeBlock").empty() && tree().views.size() > 50; });
  }

  // A screenshot in the review folder, for a run that went wrong.
  void keepScreen(const std::string& name) { shot(name); }
  // The screen stands still for a second, so what a change of screen lets go has gone.
  void settle() { stillScreenshot(xvfb_.display(), 1.0); }

 private:
  void waitStill() { stillScreenshot(xvfb_.display()); }
  // Starting again from level 1 throws the last game's levels away: its question takes only a
  // click on OK (Return answers Cancel there).
  bool confirmStartAgain() {
    constexpr const char* kQuestion = "START AGAIN FROM LEVEL 1?";
    if (!waitUntil([&] { return showsText(tree(), kQuestion); })) return false;
    const auto clickOK = [&] {
      const ViewTree t = tree();
      for (std::size_t i = 0; i < t.views.size(); ++i)
        if (t.views[i].text == "OK" && t.shown(i)) return clickView(t.views[i]);
    };
    return xsupport::repeatUntil(clickOK, [&] { return !showsText(tree(), kQuestion); });
  }
  // The level the score plate shows; 0 when it shows none.
  int level() {
    const int shown = counterValue(tree(), {kLevelTensX, kLevelUnitsX}, kLevelY);
    return shown > 0 ? shown : 0;
  }
  // Answers every panel that stands (a level's panels, the tutorials, the notices) with Return,
  // as a player reads and closes them, each after its slide; then notes the level shown.
  void answerPanels() {
    for (int i = 0; i < 8 && dialogOpen(tree()); ++i) {
      waitStill();
      // A tutorial's guide closes by its CLOSE button only; every other panel takes Return.
      ViewTree t = tree();
      const auto close = std::find_if(t.views.begin(), t.views.end(), [&](const ViewTree::View& v) {
        return v.text == "CLOSE" && t.shown(static_cast<std::size_t>(&v - t.views.data()));
      });
      if (close != t.views.end())
        clickView(*close);
      else
        input_->key("Return");
      waitStill();
    }
    level_ = std::max(level_, level());
  }
  // The highest level the score plate has shown in this game.
  int level_ = 0;
};
}  // namespace

static void BM_GameProcessPlayingOn(benchmark::State& state) {
  const auto began = std::chrono::steady_clock::now();
  Session session;
  if (!session.start()) {
    session.end();
    state.SkipWithError("the game did not start under Xvfb");
    return;
  }
  const auto words = wordList();
  double menu = 0, menuAfter = 0, highest = 0;
  double levelEnds[kLevels] = {};
  const char* failure = nullptr;
  for (int game = 0; game < kGames && !failure; ++game) {
    if (!session.atMenu()) {
      failure = "the main menu did not show";
      break;
    }
    if (game == 0) menu = session.resident("the first main menu");
    if (!session.newGame()) {
      failure = "no new game came";
      break;
    }
    highest = std::max(highest, session.resident("game " + std::to_string(game + 1) + ", level 1"));
    for (int level = 1; level <= kLevelsOfGame[game] && !failure; ++level) {
      if (!session.finishLevel(level, words, highest)) {
        session.keepScreen("process-bench-failure");
        failure = "a level did not end";
        break;
      }
      const double end = session.resident("game " + std::to_string(game + 1) + ", end of level " + std::to_string(level));
      highest = std::max(highest, end);
      if (game == 0) levelEnds[level - 1] = end;
    }
    if (failure) break;
    if (!session.leaveForMenu()) {
      failure = "the game menu did not lead back to the main menu";
      break;
    }
    session.settle();
    menuAfter = std::max(menuAfter, session.resident("the main menu after game " + std::to_string(game + 1)));
  }
  session.end();
  if (failure) {
    state.SkipWithError(failure);
    return;
  }
  for (auto _ : state) {
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  std::fprintf(stderr, "the session took %.0f s\n", seconds);
  state.counters["menu_MB"] = menu;
  for (int level = 0; level < kLevels; ++level) state.counters["level" + std::to_string(level + 1) + "_MB"] = levelEnds[level];
  state.counters["resident_MB"] = highest;
  state.counters["menu_after_MB"] = menuAfter;
  state.counters["menu_growth_MB"] = menuAfter - menu;
  state.counters["session_s"] = seconds;
}
BENCHMARK(BM_GameProcessPlayingOn)->Unit(benchmark::kSecond)->Iterations(1);

BENCHMARK_MAIN();
