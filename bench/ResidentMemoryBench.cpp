// The resident memory of the game's process, as counters (in megabytes, from the kernel's own
// account): with only a 1440 by 900 window and its drawing surface (the baseline), once the
// main menu is up and drawn, and once a normal game has replaced it, as the screen manager
// does, with its pictures of the closed menu let go, and in a game after a long session of menus
// and games. Each runs after the one before it in the same process, as the game goes from one to
// the next; the time measured is a redraw.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "BenchGame.h"
#include "Clock.h"
#include "NSBundle.h"
#include "NSPathUtilities.h"
#include "NSRunLoop.h"
#include "NSTimer.h"
#include "RandomSource.h"
#include "UIRenderer.h"
#include "UIWindow.h"
#include "../tests/board/BoardBot.h"
#include "board/gameViewController.h"
#include "board/normalGameController.h"
#include "common/ImageCache.h"
#include "common/ScreenClass.h"
#include "dialogs/dialogManager.h"
#include "gamecenter/GameCenterManager.h"
#include "menu/MenuScreens.h"
#include "model/ResourceManager.h"
#include "model/gameManager.h"
#include "model/gameStateModel.h"
#include "sound/SoundFacade.h"

namespace {
// One window for the whole run, shown at 1440 by 900 with the design surface scaled to its
// height as the shell scales it, and the screen it holds.
struct Game {
  static constexpr double kScale = 900.0 / 810;
  std::filesystem::path folder = benchgame::scratchFolder("resident");
  Ref<UIWindow> window;
  Ref<UIView> surface;
  Ref<UIViewController> screen;
  UIRenderer renderer{1440, 900};

  Game() {
    // This object goes at exit, and its board stops its sound loops on the way out: the shared
    // sound engine must be made first, so that it goes after (statics go in the reverse order
    // of their making).
    SoundFacade::sharedEngine();
    // As the game's entry sets it: each picture in a mapping of its own.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    registerMenuScreens();
    benchgame::startFreshGame(folder);
    window = UIWindow::create(CGRectMake(0, 0, 1440, 900));
    window->makeKeyAndVisible();
    renderer.renderAll(*window);
  }
  // Runs at exit, after the picture caches may have gone: it lets the screen go without trimming
  // them.
  ~Game() {
    if (surface) surface->removeFromSuperview();
    if (auto board = std::dynamic_pointer_cast<gameViewController>(screen)) board->cleanUp();
    NSRunLoop::mainRunLoop().cancelAll();
    benchgame::removeScratchFolder(folder);
  }
  // The controller's view on the scaled surface in place of the screen before, whose pictures
  // then go as the screen manager lets them go.
  void show(const Ref<UIViewController>& next) {
    if (surface) surface->removeFromSuperview();
    if (auto board = std::dynamic_pointer_cast<gameViewController>(screen)) board->cleanUp();
    surface.reset();
    screen = next;
    NSRunLoop::mainRunLoop().advanceBy(1.0);
    trimImageCaches();
    if (!screen) return;
    surface = screen->view();
    surface->setTransform(CGAffineTransformMakeScale(kScale, kScale));
    surface->setFrame(CGRectMake((1440 - 1440 * kScale) / 2, 0, 1440 * kScale, 900));
    window->addSubview(surface);
    NSRunLoop::mainRunLoop().advanceBy(2.0);
    renderer.renderAll(*window);
  }
};

Game& game() {
  static Game g;
  return g;
}

void redraws(benchmark::State& state) {
  state.counters["resident_MB"] = benchgame::residentMegabytes();
  for (auto _ : state) game().renderer.renderAll(*game().window);
}
}  // namespace

static void BM_ResidentBaseline(benchmark::State& state) {
  game();
  redraws(state);
}
BENCHMARK(BM_ResidentBaseline)->Unit(benchmark::kMillisecond)->Iterations(20);

static void BM_ResidentMainMenu(benchmark::State& state) {
  if (const ScreenClass* menu = ScreenClass::named("mainMenuViewController"); menu && menu->makeController)
    game().show(menu->makeController());
  redraws(state);
}
BENCHMARK(BM_ResidentMainMenu)->Unit(benchmark::kMillisecond)->Iterations(20);

static void BM_ResidentNormalGame(benchmark::State& state) {
  auto board = std::make_shared<gameViewController>();
  board->init();
  game().show(board);
  board->setDefaults();
  board->loadBoard(gameManager::instance()->createGameOfType(gameStateModel::kNormal));
  if (board->theTimer) board->theTimer->invalidate();
  NSRunLoop::mainRunLoop().advanceBy(2.0);
  game().renderer.renderAll(*game().window);
  redraws(state);
}
BENCHMARK(BM_ResidentNormalGame)->Unit(benchmark::kMillisecond)->Iterations(20);

// A long session in the same process: the menu and a normal game in turn, the game played by
// the board bot through its first four levels each round (the levels made short, three words
// each), each game ended before the next, as a player plays on for hours. What no screen shows
// any more must be let go: the resident memory in the last game is the figure, which stays
// where one round leaves it however many rounds are played.
static void BM_ResidentPlayingOn(benchmark::State& state) {
  constexpr int kRounds = 8;
  constexpr int kLevels = 4;
  game();
  // The board's panels, as start-up wires them.
  dialogManager::installAsBoardDialogs();
  g_ResManager->buildDictionary();
  int levelReached = 0;
  for (int round = 0; round < kRounds; ++round) {
    if (const ScreenClass* menu = ScreenClass::named("mainMenuViewController"); menu && menu->makeController)
      game().show(menu->makeController());
    auto board = std::make_shared<normalGameController>();
    board->init();
    game().show(board);
    board->setDefaults();
    for (const auto& level : g_ResManager->tuning.levelList) level->numWordsNextLevel = 3;
    board->loadBoard(gameManager::instance()->createGameOfType(gameStateModel::kNormal));
    board->launchGame();
    BoardBot bot(*game().window, board);
    for (int move = 0; move < 60 && board->gsm->curLevel < kLevels; ++move) bot.play(BoardBot::Aim::kFormWords, 1);
    levelReached = board->gsm->curLevel + 1;
    if (round + 1 < kRounds) {
      board->gsm->gameStatus = gameStateModel::kExited;
      gameManager::instance()->endGame(board->gsm);
    }
  }
  game().renderer.renderAll(*game().window);
  state.counters["level"] = levelReached;
  redraws(state);
}
BENCHMARK(BM_ResidentPlayingOn)->Unit(benchmark::kMillisecond)->Iterations(20);

BENCHMARK_MAIN();
