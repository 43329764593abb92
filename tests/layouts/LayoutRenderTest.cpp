// Golden renders: a few screens built on the real dialog (layout, then the font step), shown
// over a stand-in board in the 1440 by 810 window and written to the build's review folder, with
// pixel probes for the dimmer, hidden views and the order of adding; and the same screens in the
// real window on a private X server, read back from the screen.
#include <cstdlib>
#include <filesystem>

#include "../dialogs/DialogTestFixture.h"
#include "NSApplication.h"
#include "ScreenShot.h"
#include "UIKitView.h"
#include "UIRenderer.h"
#include "Xvfb.h"
#include "layouts/DialogLayoutHost.h"

namespace layouts {
namespace {

class LayoutRenderTest : public dialogtest::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    installDialogLayouts();
    // A board of grey tiles on a blue-grey ground, so that panels and the dimmer show against it.
    game->view()->setBackgroundColor(UIColor::colorWithRed_green_blue_alpha(0.33, 0.4, 0.47, 1));
    for (int row = 0; row < 8; ++row)
      for (int col = 0; col < 8; ++col) {
        auto tile = UIView::create(CGRectMake(430 + col * 76, 100 + row * 76, 70, 70));
        tile->setBackgroundColor(UIColor::colorWithWhite_alpha(0.75, 1));
        game->view()->insertSubview_atIndex(tile, 0);
      }
  }

  // Opens the screen without its slide, with what the game sends it: the power-up column (89)
  // gets the usual offer (the first card free, the next two priced, the last two not offered),
  // without which its cards would stack on one another.
  bool show(unsigned screen) {
    Value p;
    if (screen == 89)
      p = dialogtest::params({{"powerupAvailability", Value(Dictionary{{Value("0"), Value(2)},
                                                                        {Value("1"), Value(1)},
                                                                        {Value("2"), Value(1)},
                                                                        {Value("3"), Value(0)},
                                                                        {Value("4"), Value(0)}})}});
    return manager->showScreen_withParams_onOpen_onClose_animate(screen, p, nullptr, closeOnGame(), false);
  }

  // Opens the screen without its slide and renders the window's design space.
  Ref<dialog> openAndRender(unsigned screen, bool withGame, UIRenderer& r) {
    if (!withGame) manager->registerGame(nullptr);
    EXPECT_TRUE(show(screen)) << screen;
    UIViewAnimator::shared().finishAll();
    const Ref<dialog> d = manager->currentDialog();
    r.renderAll(*game->view());
    const auto review = std::filesystem::path(VORLIX_BUNDLE_DIR).parent_path() / "review";
    std::filesystem::create_directories(review);
    EXPECT_TRUE(r.writePNG((review / ("layout-" + std::to_string(screen) + ".png")).string()));
    return d;
  }
  static double brightness(const CGColor& c) { return (c.red + c.green + c.blue) / 3; }
};

TEST_F(LayoutRenderTest, PopupsAndPanelsOverTheBoard) {
  UIRenderer r(1440, 810);
  const CGColor ground = [&] {
    r.renderAll(*game->view());
    return r.pixelAt(100, 400);
  }();

  {
    auto d = openAndRender(1, /*withGame=*/false, r);
    ASSERT_TRUE(d && d->subview());
    EXPECT_EQ(d->subview()->frame().origin.x, 336) << "outside a game the popup centres";
    // The card covers the middle of the window, the ground shows at the sides.
    EXPECT_NE(r.pixelAt(720, 420), ground);
    EXPECT_EQ(r.pixelAt(100, 400), ground);
    d->closeDialog();
    UIViewAnimator::shared().finishAll();
    advance(1);
    manager->registerGame(game);
  }
  for (unsigned screen : {31u, 33u, 63u, 89u, 115u}) {
    auto d = openAndRender(screen, /*withGame=*/true, r);
    ASSERT_TRUE(d && d->subview()) << screen;
    d->closeDialog();
    UIViewAnimator::shared().finishAll();
    advance(1);
  }
}

// The seven golden renders in the game's SDL window, on an X screen of the design size: what the
// screen shows is what the renderer drew headless, pixel for pixel but for rounding.
TEST_F(LayoutRenderTest, TheGoldenRendersShowTheSameInTheRealWindow) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the window's system libraries (SDL, D-Bus, the GL driver) keep memory to the end";
#endif
  xsupport::Xvfb xvfb;
  VORLIX_REQUIRE_XVFB(xvfb.start("1440x810x24"));
  setenv("SDL_VIDEODRIVER", "x11", 1);
  const auto app = NSApplication::sharedApplication();
  ASSERT_TRUE(app->finishLaunching("Vorlix layouts", 1440, 810));
  app->keyWindow()->makeKeyAndOrderFront(nullptr);
  // The stand-in game moves into the real window, which is the key window from now on.
  const Ref<UIWindow> window = app->uiKitView()->window();
  window->setRootViewController(game);
  const auto review = std::filesystem::path(VORLIX_BUNDLE_DIR).parent_path() / "review";
  // Pixels the screen shows otherwise than the headless render (beyond rounding).
  const auto pixelsOff = [](const Shot& shown, const UIRenderer& headless) {
    long off = 0;
    for (int y = 0; y < shown.height; ++y)
      for (int x = 0; x < shown.width; ++x) {
        const CGColor c = headless.pixelAt(x, y);
        const unsigned p = shown.pixel(x, y);
        const double seen[] = {(p >> 16 & 0xff) / 255.0, (p >> 8 & 0xff) / 255.0, (p & 0xff) / 255.0};
        off += std::abs(seen[0] - c.red) + std::abs(seen[1] - c.green) + std::abs(seen[2] - c.blue) > 6 / 255.0;
      }
    return off;
  };

  for (unsigned screen : {1u, 31u, 33u, 63u, 89u, 91u, 115u}) {
    SCOPED_TRACE(screen);
    manager->registerGame(screen == 1 ? nullptr : game);
    ASSERT_TRUE(show(screen));
    UIViewAnimator::shared().finishAll();
    // The window draws what changed on the loop's next turn. It goes first: a headless render
    // takes the views' changes with it.
    const int frames = app->framesPresented();
    for (int turn = 0; turn < 50 && app->framesPresented() == frames; ++turn) app->runOnce(0.02);
    const Shot shown =
        screenshot(xvfb.display(), (review / ("layout-window-" + std::to_string(screen) + ".png")).string());
    ASSERT_EQ(shown.width, 1440);
    ASSERT_EQ(shown.height, 810);
    UIRenderer headless(1440, 810);
    headless.renderAll(*window);
    const long off = pixelsOff(shown, headless);
    EXPECT_LT(off, 1440 * 810 / 1000) << "pixels the window shows otherwise than the headless render";
    manager->currentDialog()->closeDialog();
    UIViewAnimator::shared().finishAll();
    advance(1);
  }
  manager->registerGame(game);
  app->shutdown();
  window_->setRootViewController(game);
}

// The dimmer darkens the whole window around the turn-begin card, at 0.4 alpha black.
TEST_F(LayoutRenderTest, TurnBeginDimsTheWholeWindow) {
  UIRenderer r(1440, 810);
  r.renderAll(*game->view());
  const CGColor before = r.pixelAt(50, 780);
  auto d = openAndRender(91, true, r);
  ASSERT_TRUE(d && d->subview());
  const CGColor after = r.pixelAt(50, 780);
  EXPECT_NEAR(after.red, before.red * 0.6, 0.02);
  EXPECT_NEAR(after.blue, before.blue * 0.6, 0.02);
}

// Hidden views draw nothing: the new-level badges appear only once shown, and over the panel.
TEST_F(LayoutRenderTest, HiddenViewsDrawNothingUntilShown) {
  UIRenderer r(1440, 810);
  auto d = openAndRender(31, true, r);
  ASSERT_TRUE(d && d->subview());
  const CGPoint badge = d->subview()->convertPoint_toView(CGPointMake(484 + 103, 550 + 80), game->view().get());
  const CGColor hidden = r.pixelAt(static_cast<int>(badge.x), static_cast<int>(badge.y));
  d->newLevelLabel_bonusBadge1()->setHidden(false);
  r.renderAll(*game->view());
  EXPECT_NE(r.pixelAt(static_cast<int>(badge.x), static_cast<int>(badge.y)), hidden);
}

}  // namespace
}  // namespace layouts
