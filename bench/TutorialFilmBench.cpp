// One frame of the tutorial's first film (131 pictures of 260 by 190 points, 15 a second) in a
// window of 1440 by 900 (the design surface scaled by 900/810, as the shell scales it there):
// the next picture put up and the frame drawn. `/0` reads each picture from its file as it
// shows and lets it go with the next, as the film plays; `/1` keeps every picture once read, as
// a cache of the film's frames would. After one whole loop of the film, the bytes its pictures
// hold (decoded pixels and the copies at their drawn size) are reported as `pictures_MB`.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "CGImage.h"
#include "FullScreenBlit.h"
#include "NSBundle.h"
#include "NSStringFormat.h"
#include "UIImageView.h"
#include "UIRenderer.h"
#include "UIWindow.h"
#include "common/ImageCache.h"

namespace {
constexpr int kFrames = 131;
constexpr double kScale = 900.0 / 810;

struct Film {
  Ref<UIWindow> window = UIWindow::create(CGRectMake(0, 0, 1440, 900));
  Ref<UIImageView> frame;
  std::vector<Ref<UIImage>> kept;
  bool keep;
  int next = 0;

  explicit Film(bool keepFrames) : keep(keepFrames) {
    NSBundle::setMainBundlePath(VORLIX_BUNDLE_DIR);
    // The film's place on the tutorial's first page, on the scaled design surface.
    auto surface = UIView::create(CGRectMake(0, 0, 1440, 810));
    surface->setTransform(CGAffineTransformMakeScale(kScale, kScale));
    surface->setFrame(CGRectMake((1440 - 1440 * kScale) / 2, 0, 1440 * kScale, 900));
    surface->setBackgroundColor(UIColor::whiteColor());
    window->addSubview(surface);
    frame = UIImageView::create(CGRectMake(352 + 405, 313, 260, 190));
    surface->addSubview(frame);
    window->makeKeyAndVisible();
  }
  // The next picture of the film on its view, read or taken from those kept.
  void advance() {
    const int i = next;
    next = (next + 1) % kFrames;
    if (keep && static_cast<int>(kept.size()) > i) {
      frame->setImage(kept[i]);
      return;
    }
    auto picture = ReadUIImageNamed(NSString::stringWithFormat("tutorial-anim-basic%04d.png", i + 1));
    if (keep) kept.push_back(picture);
    frame->setImage(picture);
  }
};

void BM_TutorialFilmFrame(benchmark::State& state) {
  Film film(state.range(0) != 0);
  UIRenderer renderer(1440, 900);
  renderer.render(*film.window);
  // One whole loop first: every picture read once, kept or let go.
  for (int i = 0; i < kFrames; ++i) {
    film.advance();
    renderer.render(*film.window);
  }
  state.counters["pictures_MB"] =
      static_cast<double>(CGImage::pixelBytesHeld() + UIImage::drawnCopyBytesHeld()) / (1024.0 * 1024.0);
  for (auto _ : state) {
    film.advance();
    renderer.render(*film.window);
  }
}
}  // namespace

BENCHMARK(BM_TutorialFilmFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_RenderFullScreenBlit)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
