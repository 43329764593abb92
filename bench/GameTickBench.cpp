// One step of the board's 1/30-second timer while all 64 tiles fall: the tiles' new positions
// and the redraw of what moved, against painting one full-screen picture. The real board
// screen, art and all, runs on a manual clock in a scratch game folder. A cascade frame is the
// same step shown as the game shows it: presented to a window (of SDL's offscreen driver, so
// that no display is needed).
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "BenchGame.h"
#include "Clock.h"
#include "FullScreenBlit.h"
#include "NSBundle.h"
#include "NSPathUtilities.h"
#include "NSTimer.h"
#include "NSUserDefaults.h"
#include "RandomSource.h"
#include "UIRenderer.h"
#include "UIWindow.h"
#include "WindowPresenter.h"
#include "board/gameViewController.h"
#include "model/shapeBlock.h"
#include "dialogs/dialogManager.h"
#include "gamecenter/GameCenterManager.h"
#include "model/ResourceManager.h"
#include "model/gameManager.h"
#include "model/gameStateModel.h"

namespace {

struct FallingBoard {
  std::filesystem::path folder = benchgame::scratchFolder("gametick");
  Ref<UIWindow> window;
  Ref<gameViewController> screen;

  FallingBoard() {
    benchgame::startFreshGame(folder);
    window = UIWindow::create(CGRectMake(0, 0, 1440, 810));
    window->makeKeyAndVisible();
    screen = std::make_shared<gameViewController>();
    screen->init();
    window->setRootViewController(screen);
    screen->view();
    screen->setDefaults();
    screen->loadBoard(gameManager::instance()->createGameOfType(gameStateModel::kNormal));
    // The board's own timer stays out of the way: the benchmark takes its steps itself.
    if (screen->theTimer) screen->theTimer->invalidate();
  }
  ~FallingBoard() {
    screen->cleanUp();
    window.reset();
    screen.reset();
    benchgame::removeScratchFolder(folder);
  }

  // Every tile one board's height above its cell, falling from rest.
  void dropAll() {
    screen->animatedList.clear();
    for (int r = 0; r < gameStateModel::kRows; ++r)
      for (int c = 0; c < gameStateModel::kCols; ++c) {
        const Ref<shapeBlock> tile = screen->gsm->getPieceAtRow_andCol(r, c);
        const CGPoint home = tile->center();
        tile->setCenter(CGPointMake(home.x, home.y - gameViewController::kBoardFrame.size.height));
        tile->animateTile(static_cast<float>(home.y));
        screen->animatedList.push_back(tile);
      }
  }
};

}  // namespace

static void BM_GameTick(benchmark::State& state) {
  FallingBoard board;
  UIRenderer renderer(1440, 810);
  renderer.renderAll(*board.window);
  board.dropAll();
  for (auto _ : state) {
    if (board.screen->animatedList.size() < 64) {
      state.PauseTiming();
      board.dropAll();
      renderer.render(*board.window);
      state.ResumeTiming();
    }
    board.screen->onTimer();
    renderer.render(*board.window);
  }
}
BENCHMARK(BM_GameTick)->Unit(benchmark::kMillisecond);

static void BM_CascadeFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  SDL_Window* window = SDL_CreateWindow("cascade", 0, 0, 1440, 810, 0);
  if (!window) {
    state.SkipWithError(SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return;
  }
  {
    FallingBoard board;
    UIRenderer renderer(1440, 810);
    WindowPresenter presenter(window);
    renderer.renderAll(*board.window);
    presenter.present(renderer.surface(), {}, true);
    board.dropAll();
    for (auto _ : state) {
      if (board.screen->animatedList.size() < 64) {
        state.PauseTiming();
        board.dropAll();
        presenter.present(renderer.surface(), renderer.render(*board.window), false);
        state.ResumeTiming();
      }
      board.screen->onTimer();
      presenter.present(renderer.surface(), renderer.render(*board.window), false);
    }
  }
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_CascadeFrame)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_RenderFullScreenBlit)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
