// One frame of the intro while its words fade in, its plaque slides and its counter runs: the
// run loop's 1/30 s step and the redraw, in a window of 1440 by 900 (the design surface scaled
// by 900/810, as the shell scales it there), against painting one full-screen picture. The
// resident memory once the intro is built is reported as a counter.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Clock.h"
#include "FullScreenBlit.h"
#include "NSBundle.h"
#include "NSPathUtilities.h"
#include "NSRunLoop.h"
#include "UIRenderer.h"
#include "UIViewAnimator.h"
#include "BenchGame.h"
#include "UIWindow.h"
#include "menu/MenuScreens.h"
#include "menu/introView.h"

namespace {
// The intro records what it asks of its manager and nothing more.
class QuietManager : public GameStateManager {
 public:
  void doStateChange(const ScreenClass&) override {}
  void displayInstallationNews() override {}
};

struct PlayingIntro {
  static constexpr double kScale = 900.0 / 810;
  std::filesystem::path folder = benchgame::scratchFolder("intro");
  std::shared_ptr<QuietManager> manager = std::make_shared<QuietManager>();
  Ref<UIWindow> window;
  Ref<introView> intro;

  PlayingIntro() {
    setenv("ALSOFT_DRIVERS", "null", 1);
    std::filesystem::create_directories(folder);
    setContainerDirectory(folder.string());
    NSBundle::setMainBundlePath(VORLIX_BUNDLE_DIR);
    Clock::install(std::make_shared<ManualClock>(1000));
    registerMenuScreens();
    window = UIWindow::create(CGRectMake(0, 0, 1440, 900));
    window->makeKeyAndVisible();
    restart();
  }
  ~PlayingIntro() {
    stop();
    NSRunLoop::mainRunLoop().cancelAll();
    benchgame::removeScratchFolder(folder);
  }
  void stop() {
    if (!intro) return;
    if (intro->countDisplay()) intro->countDisplay()->stop();
    intro->removeFromSuperview();
    UIViewAnimator::shared().finishAll();
    NSRunLoop::mainRunLoop().cancelAll();
  }
  // A new intro, past its logo: the counter has started and the first word is due.
  void restart() {
    stop();
    intro = GameState::create<introView>(CGRectMake(0, 0, 768, 1024), manager.get());
    // The shell's scaling of the design surface to the window's height, centred.
    intro->setTransform(CGAffineTransformMakeScale(kScale, kScale));
    intro->setFrame(CGRectMake((1440 - 1440 * kScale) / 2, 0, 1440 * kScale, 900));
    window->addSubview(intro);
    NSRunLoop::mainRunLoop().advanceBy(2.6);
    started = Clock::current().now();
  }
  double started = 0;
};
}  // namespace

static void BM_IntroFrame(benchmark::State& state) {
  PlayingIntro intro;
  UIRenderer renderer(1440, 900);
  renderer.render(*intro.window);
  state.counters["resident_MB"] = benchgame::residentMegabytes();
  for (auto _ : state) {
    // The words and the counter are done 3.9 s after the logo: play it again.
    if (Clock::current().now() - intro.started > 3.9) {
      state.PauseTiming();
      intro.restart();
      renderer.render(*intro.window);
      state.ResumeTiming();
    }
    NSRunLoop::mainRunLoop().advanceBy(1.0 / 30);
    renderer.render(*intro.window);
  }
}
BENCHMARK(BM_IntroFrame)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_RenderFullScreenBlit)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
