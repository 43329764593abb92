// Cost of drawing a full game-like frame against painting one screen-sized image, and of a
// frame in which one tile changed.
#include <benchmark/benchmark.h>

#include "FullScreenBlit.h"
#include "UIButton.h"
#include "UIImageView.h"
#include "UILabel.h"
#include "UIRenderer.h"
#include "UIWindow.h"

namespace {
// About 150 views: a full-screen background, 64 tiles, labels in several fonts, buttons.
struct Scene {
  Ref<UIWindow> window = UIWindow::create(CGRectMake(0, 0, 1440, 810));
  // Kept in index order so that a benchmark can reach one tile by its number.
  std::vector<Ref<UIImageView>> tiles;
  Ref<UIImage> tileA = solidImage(80, 80, 0.5, 0.5, 0.55);
  Ref<UIImage> tileB = solidImage(80, 80, 0.8, 0.4, 0.1);

  Scene() {
    // Added first, so the board, labels and buttons added after it draw over it.
    auto background = UIImageView::createWithImage(solidImage(1440, 810, 0.1, 0.12, 0.2));
    window->addSubview(background);
    auto board = UIView::create(CGRectMake(400, 60, 640, 640));
    window->addSubview(board);
    for (int i = 0; i < 64; ++i) {
      // Row by row, eight to a row: tile 27 has column 3 and row 3, so it sits at (240, 240) on
      // the board.
      auto tile = UIImageView::create(CGRectMake((i % 8) * 80, (i / 8) * 80, 80, 80));
      tile->setImage(tileA);
      board->addSubview(tile);
      tiles.push_back(tile);
    }
    const char* fonts[] = {"Interstate-Bold", "Helvetica", "CopperplateLT-ThirtyAB", "Helvetica Neue Bold"};
    for (int i = 0; i < 50; ++i) {
      // Two columns of 25, either side of the board: label 30 starts the sixth row of the right
      // one, at y 170.
      auto label = UILabel::create(CGRectMake(i < 25 ? 20 : 1080, 20 + (i % 25) * 30, 320, 28));
      label->setText("Label number " + std::to_string(i));
      // Four fonts against ten sizes, 14 to 23, repeat together after 20 labels, so the text uses
      // 20 different pairs.
      label->setFont(UIFont::fontWithName_size(fonts[i % 4], 14 + i % 10));
      label->setTextColor(UIColor::whiteColor());
      window->addSubview(label);
    }
    const auto buttonImage = solidImage(40, 40, 0.6, 0.1, 0.1)->stretchableImageWithLeftCapWidth_topCapHeight(20, 20);
    for (int i = 0; i < 10; ++i) {
      auto b = UIButton::buttonWithType(UIButtonTypeCustom);
      // Five buttons above the board and five below: the upper row ends at y 52, the board spans
      // 60 to 700.
      b->setFrame(CGRectMake(400 + (i % 5) * 130, i < 5 ? 8 : 712, 120, 44));
      b->setBackgroundImage_forState(buttonImage, UIControlStateNormal);
      b->setTitle_forState("BUTTON", UIControlStateNormal);
      window->addSubview(b);
    }
  }
};
}  // namespace

static void BM_RenderFullFrame(benchmark::State& state) {
  Scene scene;
  UIRenderer renderer(1440, 810);
  renderer.renderAll(*scene.window);  // layout and text caches warm, as in a running game
  for (auto _ : state) renderer.renderAll(*scene.window);
}
BENCHMARK(BM_RenderFullFrame)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_RenderFullScreenBlit)->Unit(benchmark::kMillisecond);

static void BM_RenderOneViewChanged(benchmark::State& state) {
  Scene scene;
  UIRenderer renderer(1440, 810);
  // The first draw is made here, outside the timed loop, so the loop times only the redraws after
  // a change.
  renderer.render(*scene.window);
  bool flip = false;
  for (auto _ : state) {
    flip = !flip;
    // The flip starts false and turns before use, so the first pass sets tileB over tileA and each
    // later pass swaps the picture again.
    scene.tiles[27]->setImage(flip ? scene.tileB : scene.tileA);
    renderer.render(*scene.window);
  }
}
BENCHMARK(BM_RenderOneViewChanged)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
