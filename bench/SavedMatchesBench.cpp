// A start on a profile whose saved games hold many two-player matches: each match as play
// leaves it (a full board, words on the tube, a chat), saved through the game's own objects.
// Measured: the start up to its first screen drawn, in time and in the resident memory of the
// process then (in megabytes, from the kernel's own account).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "BenchGame.h"
#include "NSRunLoop.h"
#include "NSUserDefaults.h"
#include "UIApplication.h"
#include "UIRenderer.h"
#include "UIWindow.h"
#include "menu/MenuScreens.h"
#include "model/gameManager.h"
#include "startup/vorlixAppDelegate.h"

namespace {

constexpr int kMatches = 1301;

// The start as the game makes it, up to its first screen (the main menu, as the matches in play
// are the other players' turns), in a window of the design's size.
void BM_FirstScreenWithSavedMatches(benchmark::State& state) {
  const auto folder = benchgame::scratchFolder("saved-matches");
  if (!benchgame::writeMatchesInChild(folder, kMatches)) {
    state.SkipWithError("the profile could not be written");
    return;
  }
  setenv("ALSOFT_DRIVERS", "null", 1);
  setContainerDirectory(folder.string());
  NSBundle::setMainBundlePath(VORLIX_BUNDLE_DIR);
  Clock::install(std::make_shared<ManualClock>(1000));
  RandomSource::seed(7);
  registerMenuScreens();
  const auto window = UIWindow::create(CGRectMake(0, 0, 1440, 810));
  window->makeKeyAndVisible();
  const auto delegate = std::make_shared<vorlixAppDelegate>();
  delegate->setWindow(window);
  delegate->setViewController(UIViewController::create());
  UIRenderer renderer(1440, 810);
  std::size_t matches = 0;
  for (auto _ : state) {
    delegate->application_didFinishLaunchingWithOptions(UIApplication::sharedApplication().get(), {});
    NSRunLoop::mainRunLoop().advanceBy(1.0);
    renderer.renderAll(*window);
    matches = gameManager::instance()->games.size();
  }
  const auto preferences = std::filesystem::path(NSUserDefaults::standardUserDefaults()->plistPath());
  state.counters["preferences_MB"] = static_cast<double>(std::filesystem::file_size(preferences)) / (1 << 20);
  state.counters["matches"] = static_cast<double>(matches);
  state.counters["resident_MB"] = benchgame::residentMegabytes();
  state.SetLabel(window->rootViewController() ? window->rootViewController()->className() : "no screen");
  benchgame::removeScratchFolder(folder);
}
BENCHMARK(BM_FirstScreenWithSavedMatches)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
