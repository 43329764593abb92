// Opens the real SDL window under a private X server (Xvfb), shows a scaled scene, drives it
// with synthesized mouse and key events, and wakes its sleeping loop from another thread.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <cairo.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "Clock.h"
#include "NSApplication.h"
#include "NSCursor.h"
#include "NSRunLoop.h"
#include "UIButton.h"
#include "UIEvent.h"
#include "UIViewController.h"
#include "../xsupport/Patience.h"
#include "../xsupport/Xvfb.h"

namespace {
std::vector<std::string> calls;

class Screen : public UIViewController {
 public:
  bool canBecomeFirstResponder() const override { return true; }
  void keyPressed_withEvent(UIEvent* e) override {
    calls.push_back("key:" + std::to_string(e->keyCode()) + (e->isCommandKeyPressed() ? "+cmd" : ""));
  }
  void buttonPressed(UIControl* sender) { calls.push_back("button:" + std::to_string(sender->tag())); }
  // The torch cursor of the shell: a colour image with its tip at (24, 10).
  Ref<NSObject> mouseCursorForEvent(UIEvent*) override {
    if (!cursor) {
      cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 48, 48);
      cursor = NSCursor::initWithImage_hotSpot(std::make_shared<NSImage>(std::make_shared<CGImage>(s)), {24, 10});
      calls.push_back("cursor");
    }
    return cursor;
  }
  Ref<NSCursor> cursor;
};

// The UIKit side: on launch, a scaled 1440 × 810 screen with one button.
class GameDelegate : public UIApplicationDelegate {
 public:
  Ref<UIWindow> window;
  Ref<Screen> screen;
  Ref<UIButton> button;
  bool application_didFinishLaunchingWithOptions(UIApplication*, const Dictionary&) override {
    screen = std::make_shared<Screen>();
    window->setRootViewController(screen);
    const auto root = screen->view();
    root->setBackgroundColor(UIColor::colorWithRed_green_blue_alpha(0, 0.5, 0, 1));
    root->setTransform(CGAffineTransformMakeScale(2.0 / 3, 2.0 / 3));
    root->setFrame(CGRectMake(0, 0, 960, 540));
    button = UIButton::buttonWithType(UIButtonTypeRoundedRect);
    button->setFrame(CGRectMake(600, 300, 240, 90));
    button->setTitle_forState("PLAY", UIControlStateNormal);
    button->setTag(42);
    button->addTarget_action_forControlEvents(screen, &Screen::buttonPressed, UIControlEventTouchUpInside);
    root->addSubview(button);
    screen->becomeFirstResponder();
    calls.push_back("launched");
    return true;
  }
  void applicationWillTerminate(UIApplication*) override { calls.push_back("terminate"); }
};

// The Mac side, as the shell does it: show the window, launch the UIKit delegate.
class MacDelegate : public NSApplicationDelegate, public NSWindowDelegate {
 public:
  std::shared_ptr<GameDelegate> game = std::make_shared<GameDelegate>();
  Ref<NSWindow> window;
  Ref<UIKitView> host;
  void setWindow(const Ref<NSWindow>& w) override { window = w; }
  void setUiKitView(const Ref<UIKitView>& v) override { host = v; }
  // Focus is watched once the scene is up (the window takes focus when it first shows).
  bool watchFocus = false;
  void applicationWillBecomeActive(NSApplication*) override {
    if (watchFocus) calls.push_back("active");
  }
  void applicationWillResignActive(NSApplication*) override {
    if (watchFocus) calls.push_back("resign");
  }
  void windowWillEnterFullScreen(NSWindow*) override { calls.push_back("willEnterFull"); }
  void windowDidEnterFullScreen(NSWindow*) override { calls.push_back("didEnterFull"); }
  void windowDidExitFullScreen(NSWindow*) override { calls.push_back("didExitFull"); }
  void applicationDidFinishLaunching(NSApplication*) override {
    game->window = host->window();
    host->launchApplicationWithDelegate_afterDelay(game, 0.05);
    window->makeKeyAndOrderFront(nullptr);
  }
};

void pushMouse(Uint32 type, int x, int y, Uint8 clicks) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  e.button.clicks = clicks;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  SDL_PushEvent(&e);
}

void pushWindowEvent(Uint8 what, unsigned windowID) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  e.window.windowID = windowID;
  SDL_PushEvent(&e);
}

void displayChanged(unsigned, unsigned, void*) { calls.push_back("display"); }

void pushKey(SDL_Scancode scancode, Uint16 mod) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = scancode;
  e.key.keysym.mod = mod;
  e.key.state = SDL_PRESSED;
  SDL_PushEvent(&e);
}

// Whether the thread `id` of this process sleeps in a wait for its descriptors (poll), where
// the host loop sleeps.
bool threadPolls(pid_t id) {
  std::ifstream syscall("/proc/self/task/" + std::to_string(id) + "/syscall");
  long number = -1;
  syscall >> number;
#ifdef SYS_poll
  if (number == SYS_poll) return true;
#endif
  return number == SYS_ppoll;
}

// Turns of the host loop until the condition holds or two seconds pass.
template <class F>
bool runUntil(NSApplication& app, F done) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (!done() && std::chrono::steady_clock::now() < limit) app.runOnce(0.02);
  return done();
}
}  // namespace

TEST(WindowHost, ShowsTheSceneAndTurnsInputIntoActionsAndKeyCodes) {
  xsupport::Xvfb xvfb;
  VORLIX_REQUIRE_XVFB(xvfb.start());
  setenv("SDL_VIDEODRIVER", "x11", 1);
  Clock::install(nullptr);
  calls.clear();

  auto mac = std::make_shared<MacDelegate>();
  const auto app = NSApplication::sharedApplication();
  app->setDelegate(mac);
  ASSERT_TRUE(app->finishLaunching("Vorlix test", 960, 540));
  ASSERT_TRUE(runUntil(*app, [] { return !calls.empty(); })) << "the UIKit side was launched";
  ASSERT_TRUE(runUntil(*app, [&] { return app->framesPresented() > 0; }));
  EXPECT_TRUE(mac->window->isVisible());

  // The frame is drawn in the window's own surface, not in a second full-window image.
  SDL_Surface* surface = SDL_GetWindowSurface(mac->window->sdlWindow());
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(cairo_image_surface_get_data(mac->host->renderer().surface()), surface->pixels);
  // The scaled screen shows: the window's image has the root's green where no button is.
  const CGColor shown = mac->host->renderer().pixelAt(100, 100);
  EXPECT_NEAR(shown.green, 0.5, 0.02);
  EXPECT_NEAR(shown.red, 0, 0.02);

  // What waits for the next frame runs once that frame is on the screen, and once only.
  int afterFrame = 0;
  const int framesBefore = app->framesPresented();
  app->afterNextPresent([&] { afterFrame = app->framesPresented(); });
  mac->game->button->setTitle_forState("GO", UIControlStateNormal);
  ASSERT_TRUE(runUntil(*app, [&] { return afterFrame != 0; })) << "the next frame came";
  EXPECT_EQ(afterFrame, framesBefore + 1);
  mac->game->button->setTitle_forState("PLAY", UIControlStateNormal);
  ASSERT_TRUE(runUntil(*app, [&] { return app->framesPresented() > framesBefore + 1; }));
  EXPECT_EQ(afterFrame, framesBefore + 1) << "it ran again at a later frame";

  // A click on the button's place in the window (design (720, 345) at 2/3 scale).
  pushMouse(SDL_MOUSEBUTTONDOWN, 480, 230, 1);
  pushMouse(SDL_MOUSEBUTTONUP, 480, 230, 1);
  EXPECT_TRUE(runUntil(*app, [] { return calls.size() >= 2; }));
  // Keys arrive as Mac key codes; Ctrl counts as Command.
  pushKey(SDL_SCANCODE_O, KMOD_LCTRL);
  pushKey(SDL_SCANCODE_RETURN, KMOD_NONE);
  pushKey(SDL_SCANCODE_LEFT, KMOD_NONE);
  EXPECT_TRUE(runUntil(*app, [] { return calls.size() >= 5; }));
  EXPECT_EQ(calls, (std::vector<std::string>{"launched", "button:42", "key:31+cmd", "key:36", "key:123"}));

  // The mouse over the screen asks it for its cursor.
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 100;
  motion.motion.y = 100;
  SDL_PushEvent(&motion);
  EXPECT_TRUE(runUntil(*app, [] { return calls.size() >= 6; }));
  EXPECT_EQ(calls.back(), "cursor");

  // Focus lost and regained; a display change reaches the registered callback.
  calls.clear();
  mac->watchFocus = true;
  const unsigned id = mac->window->windowID();
  pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST, id);
  pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED, id);
  CGDisplayRegisterReconfigurationCallback(displayChanged, nullptr);
  SDL_Event display{};
  display.type = SDL_DISPLAYEVENT;
  SDL_PushEvent(&display);
  EXPECT_TRUE(runUntil(*app, [] { return calls.size() >= 3; }));
  CGDisplayRemoveReconfigurationCallback(displayChanged, nullptr);

  // Full screen covers the screen; leaving it gives the window back its size.
  mac->window->setDelegate(mac);
  mac->window->toggleFullScreen(nullptr);
  EXPECT_TRUE(runUntil(*app, [] { return calls.size() >= 5; }));
  EXPECT_TRUE(mac->window->isFullScreen());
  EXPECT_EQ(mac->window->frame().size, mac->window->screen()->frame().size);
  mac->window->toggleFullScreen(nullptr);
  EXPECT_TRUE(runUntil(*app, [] { return calls.size() >= 6; }));
  EXPECT_FALSE(mac->window->isFullScreen());
  EXPECT_EQ(calls, (std::vector<std::string>{"resign", "active", "display", "willEnterFull", "didEnterFull",
                                             "didExitFull"}));
  calls.clear();

  // A call another thread posts wakes the loop from a turn that would sleep beyond the
  // deadline: posted once the main thread sleeps, it runs at once. Nothing else is due that
  // could end the turn.
  NSRunLoop::mainRunLoop().cancelAll();
  ASSERT_TRUE(runUntil(*app, [] { return !NSRunLoop::mainRunLoop().nextFireDate(); })) << "the loop is idle";
  const auto mainThread = static_cast<pid_t>(::syscall(SYS_gettid));
  std::thread poster([&] {
    xsupport::waitUntil([&] { return threadPolls(mainThread); });
    NSRunLoop::performOnMainThread([] { calls.emplace_back("posted"); });
  });
  const auto start = std::chrono::steady_clock::now();
  const auto patience = std::chrono::duration<double>(xsupport::kPatience);
  while (calls.empty() && std::chrono::steady_clock::now() - start < patience) app->runOnce(2 * xsupport::kPatience);
  poster.join();
  EXPECT_LT(std::chrono::steady_clock::now() - start, patience) << "the post woke the loop";
  EXPECT_EQ(calls, (std::vector<std::string>{"posted"}));
  calls.clear();

  // Closing the window ends the application after the game's last words.
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_TRUE(runUntil(*app, [&] { return !app->isRunning(); }));
  EXPECT_EQ(calls, (std::vector<std::string>{"terminate"}));
  app->shutdown();
  NSRunLoop::mainRunLoop().cancelAll();
}
