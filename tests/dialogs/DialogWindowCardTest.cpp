// The test card in the real window under a private X server, on the real clock: a panel over a
// game placeholder caught mid-slide and landed, written from the image the window shows.
#include <SDL2/SDL.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "../xsupport/Xvfb.h"
#include "DialogTestFixture.h"
#include "NSApplication.h"
#include "NSWindow.h"
#include "UIKitView.h"
#include "UIViewAnimator.h"

using namespace dialogtest;

namespace {
// The UIKit side: the game placeholder, scaled from 1440 × 810 into a 960 × 540 window.
class CardDelegate : public UIApplicationDelegate {
 public:
  Ref<UIWindow> window;
  Ref<StandInGame> game;
  bool application_didFinishLaunchingWithOptions(UIApplication*, const Dictionary&) override {
    game = StandInGame::make();
    window->setRootViewController(game);
    const Ref<UIView> root = game->view();
    root->setBackgroundColor(UIColor::colorWithRed_green_blue_alpha(0.10, 0.12, 0.16, 1));
    root->setTransform(CGAffineTransformMakeScale(2.0 / 3, 2.0 / 3));
    root->setFrame(CGRectMake(0, 0, 960, 540));
    const Ref<UIView> board = UIView::create(CGRectMake(40, 33, 688, 688));
    board->setBackgroundColor(UIColor::colorWithRed_green_blue_alpha(0.45, 0.47, 0.50, 1));
    root->insertSubview_atIndex(board, 0);
    return true;
  }
};

class MacDelegate : public NSApplicationDelegate {
 public:
  std::shared_ptr<CardDelegate> uikit = std::make_shared<CardDelegate>();
  Ref<NSWindow> window;
  Ref<UIKitView> host;
  void setWindow(const Ref<NSWindow>& w) override { window = w; }
  void setUiKitView(const Ref<UIKitView>& v) override { host = v; }
  void applicationDidFinishLaunching(NSApplication*) override {
    uikit->window = host->window();
    host->launchApplicationWithDelegate_afterDelay(uikit, 0.05);
    window->makeKeyAndOrderFront(nullptr);
  }
};

template <class F>
bool runUntil(NSApplication& app, F done, double seconds = 3) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done() && std::chrono::steady_clock::now() < limit) app.runOnce(0.005);
  return done();
}
}  // namespace

TEST(DialogWindow, TheTestCardSlidesInInTheRealWindow) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the window's system libraries (SDL, D-Bus, the GL driver) keep memory to the end";
#endif
  xsupport::Xvfb xvfb;
  VORLIX_REQUIRE_XVFB(xvfb.start());
  setenv("SDL_VIDEODRIVER", "x11", 1);
  Clock::install(nullptr);
  NSBundle::setMainBundlePath(VORLIX_BUNDLE_DIR);
  dialogManager::resetInstanceForTesting();
  dialog::setLayoutBuilder(&buildCardLayout);

  auto mac = std::make_shared<MacDelegate>();
  const auto app = NSApplication::sharedApplication();
  app->setDelegate(mac);
  ASSERT_TRUE(app->finishLaunching("Vorlix dialogs", 960, 540));
  ASSERT_TRUE(runUntil(*app, [&] { return mac->uikit->game != nullptr && app->framesPresented() > 0; }, 10));
  const Ref<dialogManager> manager = dialogManager::instance();
  manager->registerGame(mac->uikit->game);

  const auto review = std::filesystem::path(VORLIX_BUNDLE_DIR).parent_path() / "review";
  std::filesystem::create_directories(review);
  ASSERT_TRUE(manager->showScreen(31));
  const Ref<dialog> panel = manager->currentDialog(0);
  ASSERT_TRUE(panel);
  // Catch the first frame the window shows while the panel is on its way; a loaded machine may
  // show none before the slide ends, and then only the landing is checked.
  const auto presentedY = [&] { return panel->subview()->presentation().center.y - 380; };
  bool caught = false;
  int seen = app->framesPresented();
  runUntil(*app, [&] {
    if (app->framesPresented() == seen) return false;
    seen = app->framesPresented();
    const double y = presentedY();
    if (y > -760 && y < -100 && !caught) {
      caught = true;
      EXPECT_TRUE(mac->host->renderer().writePNG((review / "dialog-window-mid-slide.png").string()));
    }
    return caught || y >= 0;
  });
  if (!caught) std::printf("the window showed no frame mid-slide on this machine\n");

  ASSERT_TRUE(runUntil(*app, [&] { return !UIViewAnimator::shared().hasRunningAnimations(); }, 10));
  runUntil(*app, [] { return false; }, 0.2);  // the landing frame, drawn once; nothing moves after it
  EXPECT_EQ(presentedY(), 0);
  EXPECT_TRUE(mac->host->renderer().writePNG((review / "dialog-window-landed.png").string()));
  // Right of the board, at 2/3 scale: nothing covers the game there; the card is lighter.
  const CGColor beside = mac->host->renderer().pixelAt(800, 500);
  EXPECT_LT(beside.red + beside.green + beside.blue, 0.6) << "the game shows beside the panel";
  const CGColor card = mac->host->renderer().pixelAt(256, 300);
  EXPECT_GT(card.red + card.green + card.blue, beside.red + beside.green + beside.blue);

  panel->closeDialog();
  runUntil(*app, [&] { return !UIViewAnimator::shared().hasRunningAnimations(); }, 10);
  EXPECT_FALSE(panel->subview()->superview());
  manager->registerGame(nullptr);
  dialog::setLayoutBuilder(nullptr);
  dialogManager::resetInstanceForTesting();
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  runUntil(*app, [&] { return !app->isRunning(); });
  app->shutdown();
  NSRunLoop::mainRunLoop().cancelAll();
}
