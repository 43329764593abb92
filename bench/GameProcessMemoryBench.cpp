// The resident memory of the real game process over a newcomer's first session: the program
// itself under a private X server, with its window, its sound engine (on OpenAL's null device)
// and its fonts, driven through its window from a fresh profile, as a newcomer plays it. The
// intro plays to its end and hands over to the main menu; the first game opens with its level
// panel and the tutorial, read page by page (each page's film played through once) and left by
// its PLAY button; the game is played through its first five levels at the game's own lengths
// (12, 8, 14, 11 and 8 words of the levels' count, about 150 as the game menu counts them), each
// level's panels answered as they come, and left through the game menu for the main menu; a
// second game starts from the last level reached (NEW GAME, PLAY FROM LAST LEVEL: level 6), is
// played for 15 moves and left the same way, in the middle of its level; then the start panel
// opens once more, its choice of where to begin standing.
//
// The figures, in megabytes from the kernel's account of the child process: the highest while
// the intro plays (`intro_MB`), at the first main menu (`menu_MB`), the highest while the
// tutorial shows (`tutorial_MB`) and once it has closed (`after_tutorial_MB`), at the end of
// each level of the first game (`level1_MB` to `level5_MB`, taken once the next level's board
// stands still), the second game's first board (`second_start_MB`) and its highest sample
// (`second_game_MB`), the highest sample in either game (`sampled_MB`), the kernel's high-water
// mark from the start to the main menu after the first game (`first_peak_MB`) and from there to
// the main menu after the second (`second_peak_MB`) and at the last start panel
// (`last_start_panel_peak_MB`), the highest of them (`resident_MB`: the session's peak, which
// samples between moves miss: a screen's first frame making its pictures' copies), the highest
// at the main menu after a game (`menu_after_MB`) and how far that lies above the first main
// menu (`menu_growth_MB`); and each change of screen's own rise, the high-water mark over the
// resident memory just before it, the highest of the three from the main menu to the start
// panel (`start_panel_rise_MB`) and of the two quits from the game menu to the main menu
// (`quit_rise_MB`). The log splits each figure into its kinds of pages. The game's clock runs
// sixteen times as fast as real time (VORLIX_CLOCK_RATE): every timer, animation and film
// alike, so the screens are a player's; each move still waits for the
// board to stand still, so the session takes about four and a half minutes of the clock on two
// idle cores (fourteen at the game's own speed on a loaded machine). A run that goes wrong keeps a screenshot of it in
// the review folder.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include "../tests/run/NormalGame.h"
#include "ProcessResident.h"

namespace {
using namespace normalgame;
using xsupport::kPatience;

// The first game is played through its first five levels, to its sixth; the second, started
// from the last level after the main menu, for 15 moves.
constexpr int kLevels = 5;
constexpr int kGames = 2;
constexpr int kMovesOfSecondGame = 15;
// How much faster than real time the game's clock runs (VORLIX_CLOCK_RATE): every timer,
// animation, film and delayed call alike, so the screens are those a player sees, in less of
// CI's time. At 8 the game took about 40 % of a core on a machine at a load of 30, so its 1/30 s
// tick kept up; at 16, the fastest the clock takes, the session took 279 s on two idle cores
// against 345 s at 8 on eight busy ones, and its peak was the same (105.2 MB).
constexpr const char* kClockRate = "16";
// Moves allowed for a level: the longest of the first five asks for 14 words, a swap the bot
// reads as welding may weld nothing (a word the game does not take, tiles still settling), and
// a board without a weld takes a move that only sets one up; a level of level 5's 8 words took
// more than 45 moves in one run.
constexpr int kMovesPerLevel = 100;

// The tutorial's pages in their order, each by a text only it shows and the film it plays (none
// on the last two).
struct TutorialPage {
  const char* text;
  const char* film;
};
constexpr TutorialPage kTutorialPages[] = {{"CLICK ADJACENT TILES", "tutorial-anim-basic"},
                                           {"DOUBLE-CLICK A BLANK", "tutorial-anim-blank"},
                                           {"REARRANGE TILES", "tutorial-anim-four"},
                                           {"WORDS CAN BE FORMED", "tutorial-anim-cross"},
                                           {"YOU CAN UNDO", nullptr},
                                           {"EVERY 250 POINTS", nullptr}};

// The board's game menu and its quit button, on the design surface (the board's dialogs stand on
// its container, 405 points right of the surface's edge).
constexpr double kQuitX = 405 + 122 + 161 / 2.0, kQuitY = 643 + 62 / 2.0;
// The start panel's choices of a new game from the first level and from the last one reached.
constexpr const char* kFromBeginning = "ui-btn-play-from-beginning.png";
constexpr const char* kFromLastLevel = "ui-btn-play-from-last-level.png";
// The level's two digits on the score plate, on the design surface.
constexpr double kLevelTensX = 227, kLevelUnitsX = 251, kLevelY = 116;
// The game menu's count of the words welded in the game, on the design surface.
constexpr double kWordsWeldedX = 405 + 366, kWordsWeldedY = 194;

using Resident = ProcessResident;
Resident residentOf(pid_t pid) { return ProcessResident::of(pid); }

// Starts the process's high-water mark again from its resident memory now.
void resetPeak(pid_t pid) { std::ofstream("/proc/" + std::to_string(pid) + "/clear_refs") << "5"; }

// The frame of the film a shown view plays (1 for its first), 0 when none shows.
int filmFrame(const ViewTree& t, const std::string& film) {
  for (std::size_t i = 0; i < t.views.size(); ++i) {
    const std::string& image = t.views[i].image;
    if (image.rfind(film, 0) == 0 && t.shown(i)) return std::atoi(image.c_str() + film.size());
  }
  return 0;
}

// A swap that welds nothing but leaves a board where the next one welds: what a player does when
// the board offers no word. None found when there is none.
Swap findSetUp(const Board& b, const std::unordered_set<std::string>& words) {
  return firstSwap(b, [&](const Swap&, const Board& after) { return findSwap(after, words, true).found(); });
}

// Any swap of two plain neighbours, the `turn`-th of them (round the board), so that moves in a
// row try different ones: what a player does, short of the wrench or the apocalypse, when the
// board offers neither a word nor a swap that makes one. None found when no swap is possible.
Swap anySwap(const Board& b, int turn) {
  int count = 0;
  firstSwap(b, [&](const Swap&, const Board&) { return ++count, false; });
  if (count == 0) return {};
  int skip = (turn * 37) % count;
  return firstSwap(b, [&](const Swap&, const Board&) { return skip-- == 0; });
}

class Session : public NormalGameFixture {
 public:
  Session() {
    container_ = std::filesystem::temp_directory_path() / ("vorlix-process-bench-" + std::to_string(getpid()));
    // A newcomer's start: the launch pause and the intro, which the window tests skip. The bot
    // takes the first weld it finds, else a swap that makes one, else any swap: the source of
    // chance is seeded so that its games reach their levels. The boards that come depend on the
    // word list as much as on the seed (a word the bot no longer welds changes every later
    // board), and the bot neither stamps blanks nor buys refills: a change of the list can
    // leave a level's swaps spent before its words ("a level did not end", the board kept in
    // the review folder), and then wants another seed. Seed 4 plays through with the present
    // lists; seed 3 spent level 4's swaps on a board of blanks and broken tiles.
    environment_ = {{"VORLIX_FAST_START", ""}, {"VORLIX_SEED", "4"}, {"VORLIX_CLOCK_RATE", kClockRate}};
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
  // The resident memory now, written to the log with what it is made of and when.
  double resident(const std::string& where) {
    const Resident r = residentOf(game_->pid());
    std::fprintf(stderr, "%s: %.1f MB (anonymous %.1f, files %.1f, shared %.1f; at most %.1f) at %.0f s\n", where.c_str(),
                 r.total, r.anonymous, r.file, r.shared, r.peak,
                 std::chrono::duration<double>(std::chrono::steady_clock::now() - began_).count());
    return r.total;
  }
  // The highest resident memory since the start or the last reset.
  double peak() { return residentOf(game_->pid()).peak; }
  void resetPeak() { ::resetPeak(game_->pid()); }
  // Ends a span of the high-water mark: its peak counts for the session's, and the mark starts
  // again from the resident memory now, so that the next span (a change of screen) shows its own.
  void closeSpan() {
    peakSinceTaken_ = std::max(peakSinceTaken_, peak());
    resetPeak();
  }
  // The highest the high-water mark reached since the last call, every span's included.
  double takePeak() {
    closeSpan();
    return std::exchange(peakSinceTaken_, 0);
  }
  // Waits for the main menu; `highest` follows the resident memory on the way (the intro, at
  // the first start).
  bool atMenu(double& highest) {
    return waitUntil([&] {
      highest = std::max(highest, residentOf(game_->pid()).total);
      return tree().views.size() > 50;
    });
  }

  // From the main menu to a new normal game's board, its opening panels answered (the tutorial
  // read through when it comes): after a game that passed a level the start panel asks where
  // to begin, at the beginning or, `fromLastLevel`, at the last level reached.
  bool newGame(bool fromLastLevel, double& highest) {
    level_ = 0;
    ViewTree t;
    const auto shows = [&](const std::string& image) { return t.withImage(image) < t.views.size() && t.shown(t.withImage(image)); };
    if (!openStartPanel(t)) return false;
    if (shows(kFromBeginning)) {
      clickView(t.views[t.withImage(fromLastLevel ? kFromLastLevel : kFromBeginning)]);
      if (!fromLastLevel && !confirmStartAgain()) return false;
    }
    answerPanels(highest);
    return waitUntil([&] { return boardFull(tree()) && level() >= 1; });
  }

  // From the main menu to the game's start panel, and through its new-game button to the
  // choice of where to begin (after a game that passed a level) or the first level's panel,
  // standing still in `t`: the change of screen from the menu to the board, whose rise of the
  // high-water mark over the menu's resident memory is noted in `startPanelRise`.
  bool openStartPanel(ViewTree& t) {
    settle();
    const double before = resident("the main menu, before the start panel");
    closeSpan();
    if (!openNewGame("")) return false;
    const auto shows = [&](const std::string& image) { return t.withImage(image) < t.views.size() && t.shown(t.withImage(image)); };
    if (!waitUntil([&] { t = tree(); return shows(kFromBeginning) || showsText(t, "LEVEL"); })) return false;
    waitStill();
    t = tree();
    startPanelRise = std::max(startPanelRise, peak() - before);
    closeSpan();
    return true;
  }

  // Welds words until the game reaches the level after `level`, answering the panels on the
  // way; false when the board offers no move or the level does not come.
  bool finishLevel(int level, const std::unordered_set<std::string>& words, double& highest) {
    for (int turn = 0; turn < kMovesPerLevel; ++turn)
      if (!move(turn, words, highest, level)) return level_ > level;
    answerPanels(highest);
    return level_ > level;
  }

  // Makes `moves` moves, whatever level they reach; false when the board offers none.
  bool play(int moves, const std::unordered_set<std::string>& words, double& highest) {
    for (int turn = 0; turn < moves; ++turn)
      if (!move(turn, words, highest)) return false;
    answerPanels(highest);
    return true;
  }

  // The level the score plate shows; 0 when it shows none.
  int level() {
    const int shown = counterValue(tree(), {kLevelTensX, kLevelUnitsX}, kLevelY);
    return shown > 0 ? shown : 0;
  }

  // The game menu (Command-O, refused while the board is busy or a panel stands) and its quit
  // button, back to the main menu.
  bool leaveForMenu(double& highest) {
    const auto press = [&] {
      answerPanels(highest);
      input_->key("o", true);
    };
    if (!xsupport::repeatUntil(press, [&] { return showsText(tree(), "WORDS WELDED:"); })) return false;
    waitStill();
    welded = wordsWelded();
    const double before = resident("the game menu, before the quit");
    closeSpan();
    input_->click(kQuitX, kQuitY);
    if (!waitUntil([&] { return tree().ofClass("shapeBlock").empty() && tree().views.size() > 50; })) return false;
    settle();
    quitRise = std::max(quitRise, peak() - before);
    closeSpan();
    return true;
  }

  // A screenshot in the review folder, for a run that went wrong.
  void keepScreen(const std::string& name) { shot(name); }
  // The screen stands still for a second, so what a change of screen lets go has gone.
  void settle() { stillScreenshot(xvfb_.display(), 1.0); }

  // The tutorial's figures: the highest while it showed, and once it had closed.
  double tutorialHighest = 0, afterTutorial = 0;
  bool tutorialRead = false;
  // The words the last game left through the game menu had welded, as the menu counts them.
  int welded = -1;
  // How far the high-water mark rose, at most, over the resident memory before a change of
  // screen: from the main menu to the start panel, and from the game menu's quit to the main menu.
  double startPanelRise = 0, quitRise = 0;

 private:
  // One move: the panels that stand answered, then the first weld the board offers, else a swap
  // that sets one up, else any swap. False when the board offers no swap, or (with `level`)
  // once the game has passed that level.
  bool move(int turn, const std::unordered_set<std::string>& words, double& highest, int level = 0) {
    const auto passed = [&] { return level > 0 && level_ > level; };
    answerPanels(highest);
    if (passed()) return false;
    // Tiles still falling read as gaps, and a level's panels come a moment after its last
    // word: the board is read again once it stands still and its panels are answered.
    Swap s = findSwap(boardOf(tree()), words, true);
    for (int look = 0; look < 3 && !s.found(); ++look) {
      waitStill();
      answerPanels(highest);
      if (passed()) return false;
      s = findSwap(boardOf(tree()), words, true);
    }
    // No weld on the board: a swap that makes one possible (the board holds no word now, so
    // it welds nothing).
    if (!s.found()) s = findSetUp(boardOf(tree()), words);
    if (!s.found()) s = anySwap(boardOf(tree()), turn);
    if (!s.found()) {
      std::fprintf(stderr, "no swap on the board at level %d\n", level_);
      return false;
    }
    clickCell(s.r, s.c);
    clickCell(s.r2, s.c2);
    waitStill();
    highest = std::max(highest, resident("  move"));
    return true;
  }
  // The words the game menu counts as welded in this game; -1 when it does not show them.
  int wordsWelded() {
    for (const auto& v : tree().ofClass("UILabel"))
      if (v.x == kWordsWeldedX && v.y == kWordsWeldedY && !v.text.empty() && std::isdigit(static_cast<unsigned char>(v.text[0])))
        return std::atoi(v.text.c_str());
    return -1;
  }

  void waitStill() { stillScreenshot(xvfb_.display()); }
  // As waitStill, but done as soon as the tutorial shows: the level panel closes into it, and
  // its film never lets the screen stand still.
  void waitStillOrTutorial() {
    stillScreenshot(xvfb_.display(), 0.5, {}, [&] { return showsText(tree(), kTutorialPages[0].text); });
  }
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
  // Clicks the shown view with the text; false when none shows.
  bool clickText(const std::string& text) {
    const ViewTree t = tree();
    for (std::size_t i = 0; i < t.views.size(); ++i)
      if (t.views[i].text == text && t.shown(i)) {
        clickView(t.views[i]);
        return true;
      }
    return false;
  }
  // Reads the tutorial as a newcomer does: each page in turn, its film watched through once
  // (until it starts again), then NEXT, and on the last page PLAY. The screen never stands
  // still while a film plays, so each step waits on the page it brings. False when a page did
  // not come or the tutorial did not close.
  bool readTutorial(double& highest) {
    const auto sample = [&] { tutorialHighest = std::max(tutorialHighest, residentOf(game_->pid()).total); };
    for (std::size_t page = 0; page < std::size(kTutorialPages); ++page) {
      const TutorialPage& p = kTutorialPages[page];
      if (!waitUntil([&] { sample(); return showsText(tree(), p.text); })) return false;
      if (p.film) {
        int last = 0;
        if (!waitUntil([&] {
              sample();
              const int frame = filmFrame(tree(), p.film);
              const bool wrapped = frame > 0 && frame < last;
              last = std::max(last, frame);
              return wrapped;
            }))
          return false;
      }
      resident("  tutorial page " + std::to_string(page + 1));
      const bool lastPage = page + 1 == std::size(kTutorialPages);
      const char* next = lastPage ? nullptr : kTutorialPages[page + 1].text;
      // NEXT keeps its title on the last page, where it shows the PLAY picture.
      const auto turned = [&] {
        sample();
        const ViewTree t = tree();
        return lastPage ? !showsText(t, p.text) : showsText(t, next);
      };
      if (!xsupport::repeatUntil([&] { clickText("NEXT"); }, turned)) return false;
    }
    tutorialRead = true;
    highest = std::max(highest, tutorialHighest);
    if (!waitUntil([&] { return !dialogOpen(tree()); })) return false;
    waitStill();
    afterTutorial = resident("the tutorial closed");
    highest = std::max(highest, afterTutorial);
    return true;
  }
  // Answers every panel that stands (a level's panels, the tutorials, the notices) as a player
  // reads and closes them, each after its slide: the first game's tutorial read through, a
  // guide shown again closed by its CLOSE button, every other panel with Return; then notes the
  // level shown.
  void answerPanels(double& highest) {
    for (int i = 0; i < 8 && dialogOpen(tree()); ++i) {
      // The tutorial opens without a slide, and its film never lets the screen stand still.
      if (showsText(tree(), kTutorialPages[0].text)) {
        if (!tutorialRead) {
          if (!readTutorial(highest)) std::fprintf(stderr, "the tutorial did not run its course\n");
        } else {
          xsupport::repeatUntil([&] { clickText("CLOSE"); }, [&] { return !showsText(tree(), kTutorialPages[0].text); });
        }
        continue;
      }
      waitStill();
      // A guide closes by its CLOSE button only; every other panel takes Return.
      if (!clickText("CLOSE")) input_->key("Return");
      waitStillOrTutorial();
    }
    level_ = std::max(level_, level());
  }
  // The highest level the score plate has shown in this game.
  int level_ = 0;
  // The highest of the spans of the high-water mark closed since the last takePeak.
  double peakSinceTaken_ = 0;
  const std::chrono::steady_clock::time_point began_ = std::chrono::steady_clock::now();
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
  double intro = 0, menu = 0, menuAfter = 0, highest = 0, secondStart = 0, secondHighest = 0;
  // The high-water marks: from the start to the main menu after the first game, and from there
  // to the main menu after the second.
  double peaks[kGames] = {};
  double levelEnds[kLevels] = {};
  int firstWords = -1;
  const char* failure = nullptr;
  for (int game = 0; game < kGames && !failure; ++game) {
    double beforeMenu = 0;
    if (!session.atMenu(beforeMenu)) {
      failure = "the main menu did not show";
      break;
    }
    if (game == 0) {
      intro = beforeMenu;
      std::fprintf(stderr, "the intro: at most %.1f MB\n", intro);
      session.settle();
      menu = session.resident("the first main menu");
    }
    // The second game's own highest: what its start holds beside what the first game left.
    double& gameHighest = game == 0 ? highest : secondHighest;
    if (!session.newGame(game > 0, gameHighest)) {
      session.keepScreen("process-bench-failure");
      failure = "no new game came";
      break;
    }
    const double start = session.resident("game " + std::to_string(game + 1) + ", its first board");
    gameHighest = std::max(gameHighest, start);
    if (game == 0) {
      for (int level = 1; level <= kLevels && !failure; ++level) {
        if (!session.finishLevel(level, words, highest)) {
          session.keepScreen("process-bench-failure");
          failure = "a level did not end";
          break;
        }
        levelEnds[level - 1] = session.resident("game 1, end of level " + std::to_string(level));
        highest = std::max(highest, levelEnds[level - 1]);
      }
    } else {
      secondStart = start;
      if (!session.play(kMovesOfSecondGame, words, secondHighest)) {
        session.keepScreen("process-bench-failure");
        failure = "the second game offered no move";
      }
    }
    if (failure) break;
    if (!session.leaveForMenu(gameHighest)) {
      failure = "the game menu did not lead back to the main menu";
      break;
    }
    if (game == 0) firstWords = session.welded;
    std::fprintf(stderr, "game %d welded %d words\n", game + 1, session.welded);
    menuAfter = std::max(menuAfter, session.resident("the main menu after game " + std::to_string(game + 1)));
    peaks[game] = session.takePeak();
  }
  // The start panel once more, after a game left in progress: the menu's screen gives way to
  // the board's again, with what the games left held.
  double lastPanel = 0;
  if (!failure) {
    ViewTree panel;
    if (!session.openStartPanel(panel)) failure = "the start panel did not open after the second game";
    lastPanel = session.takePeak();
  }
  highest = std::max(highest, secondHighest);
  const double peak = std::max(lastPanel, *std::max_element(std::begin(peaks), std::end(peaks)));
  if (!failure && !session.tutorialRead) failure = "the tutorial did not show or was not read through";
  session.end();
  if (failure) {
    state.SkipWithError(failure);
    return;
  }
  for (auto _ : state) {
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  std::fprintf(stderr, "the session took %.0f s\n", seconds);
  state.counters["intro_MB"] = intro;
  state.counters["menu_MB"] = menu;
  state.counters["tutorial_MB"] = session.tutorialHighest;
  state.counters["after_tutorial_MB"] = session.afterTutorial;
  for (int level = 0; level < kLevels; ++level) state.counters["level" + std::to_string(level + 1) + "_MB"] = levelEnds[level];
  state.counters["first_game_words"] = firstWords;
  state.counters["second_start_MB"] = secondStart;
  state.counters["second_game_MB"] = secondHighest;
  state.counters["sampled_MB"] = highest;
  state.counters["first_peak_MB"] = peaks[0];
  state.counters["second_peak_MB"] = peaks[1];
  state.counters["last_start_panel_peak_MB"] = lastPanel;
  state.counters["resident_MB"] = peak;
  state.counters["start_panel_rise_MB"] = session.startPanelRise;
  state.counters["quit_rise_MB"] = session.quitRise;
  state.counters["menu_after_MB"] = menuAfter;
  state.counters["menu_growth_MB"] = menuAfter - menu;
  state.counters["session_s"] = seconds;
}
BENCHMARK(BM_GameProcessPlayingOn)->Unit(benchmark::kSecond)->Iterations(1);

BENCHMARK_MAIN();
