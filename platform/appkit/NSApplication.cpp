#include "NSApplication.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <cstdio>
#include <utility>

#include "Clock.h"
#include "MacKeyCodes.h"
#include "NSBundle.h"
#include "NSCursor.h"
#include "NSImage.h"
#include "NSRunLoop.h"
#include "UIViewController.h"

namespace {
// The frame drawn on the resize and one more.
constexpr int kFullPresentsAfterResize = 2;

// The video drivers that show nothing: SDL falls back to them when no display answers (its
// off-screen one without being asked, up to 2.26 at least), and the game would run on unseen.
constexpr const char* kInvisibleVideoDrivers[] = {"offscreen", "dummy"};

// A window on a driver that shows nothing is kept only when that driver was named
// (SDL_VIDEODRIVER): tests and benchmarks ask for one on purpose.
bool hasVisibleVideo() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return false;
  const bool invisible = std::any_of(std::begin(kInvisibleVideoDrivers), std::end(kInvisibleVideoDrivers),
                                     [&](const char* name) { return SDL_strcasecmp(driver, name) == 0; });
  const char* requested = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  return !invisible || (requested && SDL_strcasecmp(requested, driver) == 0);
}

int& screenUpdatesDisabled() {
  static int count = 0;
  return count;
}

struct DisplayCallback {
  CGDisplayReconfigurationCallBack callback;
  void* userInfo;
};
// Never destroyed: the application's delegate, a static's, takes its callback out of the list
// at the very end of the process.
std::vector<DisplayCallback>& displayCallbacks() {
  static auto* callbacks = new std::vector<DisplayCallback>;
  return *callbacks;
}
}  // namespace

void NSDisableScreenUpdates() { ++screenUpdatesDisabled(); }
void NSEnableScreenUpdates() {
  if (screenUpdatesDisabled() > 0) --screenUpdatesDisabled();
}
bool NSScreenUpdatesEnabled() { return screenUpdatesDisabled() == 0; }

void CGDisplayRegisterReconfigurationCallback(CGDisplayReconfigurationCallBack callback, void* userInfo) {
  if (callback) displayCallbacks().push_back({callback, userInfo});
}

void CGDisplayRemoveReconfigurationCallback(CGDisplayReconfigurationCallBack callback, void* userInfo) {
  std::erase_if(displayCallbacks(),
                [&](const DisplayCallback& c) { return c.callback == callback && c.userInfo == userInfo; });
}

Ref<NSApplication> NSApplication::sharedApplication() {
  static const Ref<NSApplication> app = std::make_shared<NSApplication>();
  return app;
}

NSApplication::~NSApplication() { shutdown(); }

bool NSApplication::finishLaunching(const std::string& title, int width, int height) {
  const auto bundle = NSBundle::mainBundle();
  // The desktop knows the game by its bundle identifier (its launcher entry and icon carry that
  // name) and matches a window to its entry by the window's class, which the video system reads
  // from these variables when it starts. A class the user set is kept.
  const std::string identifier = bundle->objectForInfoDictionaryKey("CFBundleIdentifier").stringValue();
  if (!identifier.empty()) {
    setenv("SDL_VIDEO_X11_WMCLASS", identifier.c_str(), 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", identifier.c_str(), 0);
  }
  // Text being composed comes whole in one event, however long (a name in kanji is soon more
  // than the 32 bytes of the plain event, which would cut it).
  SDL_SetHintWithPriority(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1", SDL_HINT_DEFAULT);
  if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "vorlix: no display: %s\n", SDL_GetError());
    return false;
  }
  if (!hasVisibleVideo()) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    std::fprintf(stderr,
                 "vorlix: no display: neither an X server (DISPLAY) nor a Wayland compositor (WAYLAND_DISPLAY) "
                 "answered; start the game from a desktop session\n");
    return false;
  }
  window_ = NSWindow::create(CGRectMake(SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height),
                             NSTitledWindowMask | NSClosableWindowMask | NSMiniaturizableWindowMask, title);
  if (!window_) {
    std::fprintf(stderr, "vorlix: no window: %s\n", SDL_GetError());
    return false;
  }
  window_->setIcon(NSImage::imageNamed(bundle->objectForInfoDictionaryKey("CFBundleIconFile").stringValue()));
  presenter_ = std::make_unique<WindowPresenter>(window_->sdlWindow());
  hostView_ = std::make_shared<UIKitView>(width, height);
  window_->setContentView(hostView_);
  displayIndex_ = SDL_GetWindowDisplayIndex(window_->sdlWindow());
  // Calls posted from other threads wake the loop: on X11 through the loop's own wait, which
  // sends nothing to the server; elsewhere through an SDL event.
  eventWait_ = WindowEventWait::forWindow(window_->sdlWindow());
  wakeEvent_ = SDL_RegisterEvents(1);
  if (eventWait_)
    NSRunLoop::mainRunLoop().setWakeUpHandler([wait = eventWait_] { wait->wake(); });
  else
    NSRunLoop::mainRunLoop().setWakeUpHandler([type = wakeEvent_] {
      SDL_Event e{};
      e.type = type;
      SDL_PushEvent(&e);
    });
  followTextInput();
  running_ = true;
  if (delegate_) {
    delegate_->setWindow(window_);
    delegate_->setUiKitView(hostView_);
    delegate_->applicationDidFinishLaunching(this);
  }
  return true;
}

void NSApplication::run() {
  while (running_) runOnce(1.0);
}

void NSApplication::runOnce(double maxWait) {
  if (!running_) return;
  double wait = maxWait;
  if (auto next = NSRunLoop::mainRunLoop().nextFireDate())
    wait = std::clamp(next->timeIntervalSinceReferenceDate() - Clock::current().now(), 0.0, maxWait);
  // A whole frame still owed after a resize is drawn on this turn, not after the next event.
  if (fullPresentsAfterResize_ > 0 && NSScreenUpdatesEnabled()) wait = 0;
  const int milliseconds = static_cast<int>(std::ceil(Clock::systemSeconds(wait) * 1000));
  SDL_Event event;
  bool received = SDL_PollEvent(&event);
  if (!received && milliseconds > 0) {
    if (eventWait_) {
      eventWait_->wait(milliseconds);
      received = SDL_PollEvent(&event);
    } else {
      received = SDL_WaitEventTimeout(&event, milliseconds);
    }
  }
  if (received) {
    handleEvent(event);
    while (running_ && SDL_PollEvent(&event)) handleEvent(event);
  }
  NSRunLoop::mainRunLoop().runDue();
  followTextInput();
  if (running_) present();
}

void NSApplication::terminate(NSObject*) {
  if (terminated_) return;
  terminated_ = true;
  // The game saves on the way out; then the loop ends.
  if (delegate_) delegate_->applicationWillTerminate(this);
  const auto app = UIApplication::sharedApplication();
  if (auto d = app->delegate()) d->applicationWillTerminate(app.get());
  running_ = false;
}

void NSApplication::displaysChanged() {
  const auto callbacks = displayCallbacks();
  NSRunLoop::mainRunLoop().scheduleAt(Clock::current().now(), [callbacks] {
    for (const auto& c : callbacks) c.callback(0, 0, c.userInfo);
  });
}

void NSApplication::handleEvent(const SDL_Event& event) {
  if (!hostView_) return;
  const Ref<UIWindow>& ui = hostView_->window();
  const double now = Clock::current().now();
  switch (event.type) {
    case SDL_QUIT:
      terminate(nullptr);
      break;
    case SDL_DISPLAYEVENT:
      displaysChanged();
      break;
    case SDL_WINDOWEVENT:
      if (window_) window_->handleWindowEvent(event);
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: terminate(nullptr); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          if (delegate_) delegate_->applicationWillBecomeActive(this);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          // A press in progress ends: the board otherwise waits for its end for ever.
          ui->cancelTouches(now);
          mouseDown_ = false;
          if (delegate_) delegate_->applicationWillResignActive(this);
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          hostView_->resize(event.window.data1, event.window.data2);
          needsFullPresent_ = true;
          fullPresentsAfterResize_ = kFullPresentsAfterResize;
          break;
        case SDL_WINDOWEVENT_EXPOSED: needsFullPresent_ = true; break;
        case SDL_WINDOWEVENT_MINIMIZED:
          if (!minimized_) {
            minimized_ = true;
            // Put away, the game may be ended without a word: it saves as it does on quitting.
            const auto app = UIApplication::sharedApplication();
            if (auto d = app->delegate()) d->applicationDidEnterBackground(app.get());
          }
          break;
        case SDL_WINDOWEVENT_RESTORED:
          if (minimized_) {
            minimized_ = false;
            const auto app = UIApplication::sharedApplication();
            if (auto d = app->delegate()) d->applicationWillEnterForeground(app.get());
          }
          break;
        case SDL_WINDOWEVENT_MOVED:
          if (window_ && SDL_GetWindowDisplayIndex(window_->sdlWindow()) != displayIndex_) {
            displayIndex_ = SDL_GetWindowDisplayIndex(window_->sdlWindow());
            displaysChanged();
          }
          break;
        default: break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button != SDL_BUTTON_LEFT) break;
      mouseDown_ = true;
      ui->sendMouseDown(CGPointMake(event.button.x, event.button.y), event.button.clicks, now);
      break;
    case SDL_MOUSEMOTION:
      updateCursor(CGPointMake(event.motion.x, event.motion.y));
      if (mouseDown_) ui->sendMouseDragged(CGPointMake(event.motion.x, event.motion.y), now);
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
      mouseDown_ = false;
      ui->sendMouseUp(CGPointMake(event.button.x, event.button.y), now);
      break;
    case SDL_MOUSEWHEEL: {
      int x = 0, y = 0;
      SDL_GetMouseState(&x, &y);
      // Wheel away from the user shows earlier content: the offset goes down.
      ui->sendScrollWheel(CGPointMake(x, y), -event.wheel.x, -event.wheel.y);
      break;
    }
    case SDL_KEYDOWN: {
      const int code = macKeyCodeForScancode(event.key.keysym.scancode);
      if (code >= 0) ui->sendKey(static_cast<unsigned short>(code), isCommandModifier(event.key.keysym.mod));
      break;
    }
    case SDL_TEXTINPUT:
      // Text typed with Command held is a shortcut, not text.
      if (!isCommandModifier(SDL_GetModState())) ui->sendText(event.text.text);
      break;
    // What the input method is composing, and where its cursor is; empty when it cancels or
    // commits the composition.
    case SDL_TEXTEDITING:
      ui->sendMarkedText(event.edit.text, static_cast<std::size_t>(std::max(0, event.edit.start)));
      break;
    case SDL_TEXTEDITING_EXT:
      ui->sendMarkedText(event.editExt.text ? event.editExt.text : "",
                         static_cast<std::size_t>(std::max(0, event.editExt.start)));
      SDL_free(event.editExt.text);
      break;
    default: break;
  }
  followTextInput();
}

// Typed text, and with it the desktop's input method, is on only while a text field takes the
// keys (SDL turns it on for every window). While it is on, the input method sees each key
// first and the game hears only those it declines: one that takes them all (composing, in
// another mode, or stuck) leaves every key dead, Quit's too, while clicks still work. Followed
// after each event and each turn's timers, so a field focused by either gets the next key's text.
// While it is on, the input method is told where the field is, so that its list of candidates
// opens beside the field rather than in a corner of the screen.
void NSApplication::followTextInput() {
  const bool wanted = hostView_ && hostView_->window()->takesText();
  if (wanted) {
    const CGRect field = hostView_->window()->textInputRect();
    if (field != textInputRect_ || !SDL_IsTextInputActive()) {
      textInputRect_ = field;
      SDL_Rect rect{static_cast<int>(std::lround(field.origin.x)), static_cast<int>(std::lround(field.origin.y)),
                    static_cast<int>(std::lround(field.size.width)), static_cast<int>(std::lround(field.size.height))};
      SDL_SetTextInputRect(&rect);
    }
  }
  if (wanted == static_cast<bool>(SDL_IsTextInputActive())) return;
  if (wanted)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
}

void NSApplication::updateCursor(CGPoint p) {
  const Ref<UIWindow>& ui = hostView_->window();
  Ref<NSObject> cursor;
  for (Ref<UIResponder> r = ui->hitTest_withEvent(p, nullptr); r; r = r->nextResponder())
    if (auto controller = std::dynamic_pointer_cast<UIViewController>(r)) {
      cursor = controller->mouseCursorForEvent(nullptr);
      break;
    }
  if (auto c = std::dynamic_pointer_cast<NSCursor>(cursor))
    c->set();
  else
    NSCursor::arrowCursor()->set();
}

void NSApplication::present() {
  if (!presenter_ || !NSScreenUpdatesEnabled()) return;
  UIRenderer& r = hostView_->renderer();
  // The frame is drawn into the window's own surface where it has one: one full-window buffer.
  if (const WindowPresenter::Canvas c = presenter_->canvas(); c.pixels) r.drawInto(c.pixels, c.width, c.height, c.stride);
  const std::vector<CGRect> areas = r.render(*hostView_->window());
  // The first frame presented after a resize may still go to a drawable of the old size (the
  // X server's window surfaces catch up a frame late), which leaves the picture shifted with a
  // black band until something moves. The whole frame goes out again after it.
  if (fullPresentsAfterResize_ > 0) {
    --fullPresentsAfterResize_;
    needsFullPresent_ = true;
  }
  if (areas.empty() && !needsFullPresent_) return;
  if (!presenter_->present(r.surface(), areas, needsFullPresent_)) {
    // The areas drawn are not on the screen yet: the next frame sends everything.
    needsFullPresent_ = true;
    return;
  }
  needsFullPresent_ = false;
  ++frames_;
  for (const auto& then : std::exchange(afterPresent_, {})) then();
}

void NSApplication::shutdown() {
  running_ = false;
  // Posts after this wake no loop: none runs any more.
  NSRunLoop::mainRunLoop().setWakeUpHandler({});
  eventWait_.reset();
  presenter_.reset();
  if (window_) window_->setContentView(nullptr);
  window_.reset();
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int NSApplicationMain(int, char**, std::shared_ptr<NSApplicationDelegate> delegate) {
  const auto app = NSApplication::sharedApplication();
  app->setDelegate(std::move(delegate));
  // The window opens at the design size until the shell scales it.
  if (!app->finishLaunching("Vorlix", 1440, 810)) return 1;
  app->run();
  app->shutdown();
  return 0;
}
