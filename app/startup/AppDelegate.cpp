#include "AppDelegate.h"

#include <cstdio>

#include "NSImage.h"
#include "NSNotificationCenter.h"
#include "NSUserDefaults.h"
#include "TestHookSwitch.h"
#include "common/GameCursor.h"
#include "common/NSApplicationSystemVersion.h"
#include "UIApplication.h"
#include "startup/BundleCheck.h"
#include "startup/ProfileLock.h"
#include "startup/SaveFailures.h"
#include "startup/StartupFiles.h"
#include "common/ViewUtils.h"
#include "board/gameViewController.h"
#include "sound/SoundFacade.h"

namespace {
constexpr const char* kFullScreenKey = "FullScreen";
constexpr const char* kMuteKey = "muteSoundEffects";
constexpr double kDesignWidth = 1440;
constexpr double kDesignHeight = 810;
// 16/9 in single precision, as the window's height is worked out from it.
constexpr float kAspect = 16.0f / 9.0f;
constexpr double kWindowedShare = 0.85;
constexpr unsigned kFlexibleWidthAndHeight = 18;
// A write takes well under a second; a temporary file this old belongs to no write under way
// (another process of the game may be writing in the same folder).
constexpr double kStaleTemporaryAge = 600;
const CGPoint kTorchHotSpot = CGPointMake(24, 10);

Ref<gameViewController> currentBoard() {
  const auto window = UIApplication::sharedApplication()->keyWindow();
  return window ? std::dynamic_pointer_cast<gameViewController>(window->rootViewController()) : nullptr;
}

// The window's mode, for the next start. A player's switch is saved at once, behind the game;
// the start's own switch into the recorded mode (or into full screen on a fresh profile, whose
// unset mode means full screen) waits for the write the first screen makes, or the next one:
// the two writes came within milliseconds of each other at every fresh start.
void recordFullScreen(bool fullScreen, bool startingUp) {
  const auto defaults = NSUserDefaults::standardUserDefaults();
  defaults->setBool_forKey(fullScreen, kFullScreenKey);
  if (!startingUp) defaults->synchronizeBehind();
}

CGRect screenFrameOf(const Ref<NSWindow>& window) {
  const auto screen = window ? window->screen() : nullptr;
  return screen ? screen->frame() : CGRectZero;
}
}  // namespace

// The whole surface stays on the screen: it takes the screen's height on a screen wider than
// 16:9 (bars at the sides) and the screen's width on a narrower one, 16:10 or 4:3 (bars above
// and below), so that no control along an edge is cut off.
AppDelegate::Scaling AppDelegate::fullScreenScalingFor(CGRect screenFrame) {
  const double w = screenFrame.size.width, h = screenFrame.size.height;
  Scaling s{CGRectMake(0, 0, w, h), static_cast<float>(h / kDesignHeight)};
  if (h > 0 && static_cast<float>(w / h) > kAspect) {
    const float content = static_cast<float>(h * 16 / 9);
    const float margin = static_cast<float>((w - content) / 2);
    s.frame = CGRectMake(margin, 0, content, h);
  } else if (h > 0 && static_cast<float>(w / h) < kAspect) {
    const float content = static_cast<float>(w * 9 / 16);
    const float margin = static_cast<float>((h - content) / 2);
    s.frame = CGRectMake(0, margin, w, content);
    s.scale = static_cast<float>(w / kDesignWidth);
  }
  return s;
}

AppDelegate::Scaling AppDelegate::windowedScalingFor(CGRect screenFrame) {
  const double width = kWindowedShare * screenFrame.size.width;
  // The surface's place inside the window: its top-left corner. (Placing it at the screen's
  // own origin, as a first screen allows, would push it out of the window on any other display.)
  return {CGRectMake(0, 0, width, width / static_cast<double>(kAspect)), static_cast<float>(width / kDesignWidth)};
}

AppDelegate::~AppDelegate() {
  CGDisplayRemoveReconfigurationCallback(&DisplayReconfigCallBack, this);
  NSNotificationCenter::defaultCenter().removeObserver(this);
}

void AppDelegate::setWindow(const Ref<NSWindow>& window) {
  fWindow_ = window;
  if (window) window->setDelegate(std::static_pointer_cast<AppDelegate>(shared_from_this()));
}

void AppDelegate::applicationDidFinishLaunching(NSApplication* application) {
  // A copy of the game that finds its player's files held by another writes nothing, the
  // sweep of temporaries below included (they may be the other's writes under way).
  if (ProfileLock::endIfHeldElsewhere()) return;
  // A write killed half-way leaves its temporary file beside the file it was writing; nothing
  // ever reads one. Only those of the files the game writes are swept.
  StartupFiles::sweepTemporaries(kStaleTemporaryAge);
  StartupFiles::makeKeptCopysFolder();
  SaveFailures::watch();
  ProfileLock::tellOfWhatStoodInTheWay();
  if (const auto problems = BundleCheck::problems(); !problems.empty()) {
    BundleCheck::endWith(problems);
    return;
  }
  const auto window = fWindow_.lock();
  CGDisplayRegisterReconfigurationCallback(&DisplayReconfigCallBack, this);
  if (window) window->setBackgroundColor({0, 0, 0, 1});
  fIsStartup_ = true;
  NSNotificationCenter::defaultCenter().addObserver(
      this, [this](const NSNotification& n) { stateChange(n); }, kStateChangeNotification);

  fUiKitAppDelegate_ = std::make_shared<vorlixAppDelegate>();
  if (fUiKitView_) {
    fUiKitAppDelegate_->setWindow(fUiKitView_->window());
    fUiKitAppDelegate_->setViewController(UIViewController::create());
    fCurrView_ = fUiKitView_->launchApplicationWithDelegate_afterDelay(fUiKitAppDelegate_,
                                                                       fastStartForTests() ? 0.0 : kLaunchDelay);
    fUiKitView_->setAutoresizingMask(kFlexibleWidthAndHeight);
  }
  if (application) application->setPresentationOptions(NSApplicationPresentationFullScreen);
  if (window) window->setCollectionBehavior(NSWindowCollectionBehaviorFullScreenPrimary);

  const Value fullScreen = NSUserDefaults::standardUserDefaults()->objectForKey(kFullScreenKey);
  if (fullScreenEnabled() && window && (fullScreen.isNull() || fullScreen.boolValue())) {
    NSDisableScreenUpdates();
    if (NSApplicationSystemVersion::isLion()) window->makeKeyAndOrderFront(nullptr);
    window->toggleFullScreen(nullptr);
  } else {
    windowDidExitFullScreen(window.get());
  }
  fMuteState_ = NSUserDefaults::standardUserDefaults()->integerForKey(kMuteKey) != 0;
  fCursor_ = NSCursor::initWithImage_hotSpot(NSImage::imageNamed("mac-cursor-torch.png"), kTorchHotSpot);
  GameCursor::set(fCursor_);
}

bool AppDelegate::fastStartForTests() {
  return TestHookSwitch::isOn("VORLIX_FAST_START");
}

Ref<NSCursor> AppDelegate::currentCursor() { return GameCursor::current(); }

void AppDelegate::applicationWillBecomeActive(NSApplication*) { SoundFacade::sharedEngine()->setMute(fMuteState_); }

void AppDelegate::applicationWillResignActive(NSApplication*) {
  const auto sound = SoundFacade::sharedEngine();
  fMuteState_ = sound->mute();
  sound->setMute(true);
}

void AppDelegate::stateChange(const NSNotification& notification) {
  if (auto controller = notification.object().objectAs<UIViewController>()) fCurrView_ = controller->view();
  applyScaleAndFrame();
}

void AppDelegate::applyScaleAndFrame() {
  const auto view = fCurrView_.lock();
  if (!view) return;
  ViewUtils::applyScale_toView(fViewScale_, *view);
  view->setFrame(fViewFrame_);
  // Menus wait off the surface to slide in: the bars round a letterboxed surface stay black.
  view->setClipsToBounds(true);
}

void AppDelegate::calcScaleForFullScreen() {
  const Scaling s = fullScreenScalingFor(screenFrameOf(fWindow_.lock()));
  fViewFrame_ = s.frame;
  fViewScale_ = s.scale;
}

void AppDelegate::calcScaleForNonFullScreen() {
  const Scaling s = windowedScalingFor(screenFrameOf(fWindow_.lock()));
  fViewFrame_ = s.frame;
  fViewScale_ = s.scale;
}

void AppDelegate::windowWillEnterFullScreen(NSWindow*) {
  if (auto window = fWindow_.lock()) window->setStyleMask(window->styleMask() ^ NSResizableWindowMask);
}

void AppDelegate::followWindowSize() {
  // The host view takes the window's size from the window's resize event; a window system that
  // sends none (no window manager) would leave the picture stretched, so it is matched here too.
  const auto window = fWindow_.lock();
  if (!window || !fUiKitView_) return;
  const CGRect f = window->frame();
  if (f.size.width >= 1 && f.size.height >= 1) fUiKitView_->resize(static_cast<int>(f.size.width), static_cast<int>(f.size.height));
}

void AppDelegate::windowDidEnterFullScreen(NSWindow*) {
  followWindowSize();
  calcScaleForFullScreen();
  applyScaleAndFrame();
  recordFullScreen(true, fIsStartup_);
  if (fIsStartup_) {
    NSEnableScreenUpdates();
    if (auto window = fWindow_.lock()) window->makeKeyAndOrderFront(nullptr);
    fIsStartup_ = false;
  }
}

void AppDelegate::windowDidExitFullScreen(NSWindow*) {
  const auto window = fWindow_.lock();
  if (window) window->setStyleMask(window->styleMask() & ~static_cast<unsigned>(NSResizableWindowMask));
  calcScaleForNonFullScreen();
  applyScaleAndFrame();
  if (window) {
    const CGRect old = window->frame();
    window->setFrame_display(CGRectMake(old.origin.x, old.origin.y, fViewFrame_.size.width,
                                        fViewFrame_.size.height + ViewUtils::titleBarHeight()),
                             true);
  }
  followWindowSize();
  recordFullScreen(false, fIsStartup_);
  if (fIsStartup_) {
    if (window) window->makeKeyAndOrderFront(nullptr);
    fIsStartup_ = false;
  }
}

void AppDelegate::windowDidFailToEnterFullScreen(NSWindow* window) {
  std::fprintf(stderr, "windowDidFailToEnterFullScreen\n");
  // At launch the screen updates were stopped for the switch; left stopped, the window would
  // stay blank. They come back on and the game goes on windowed.
  if (fIsStartup_) {
    NSEnableScreenUpdates();
    windowDidExitFullScreen(window);
  }
}

void AppDelegate::doMainMenu(NSObject*) {
  if (auto board = currentBoard()) board->doMenu();
}

void AppDelegate::doTutorial(NSObject*) {
  if (auto board = currentBoard()) board->launchTutorialInGame();
}

bool AppDelegate::mainMenuEnabled() const { return currentBoard() != nullptr; }

bool AppDelegate::fullScreenEnabled() const { return NSApplicationSystemVersion::isLionOrGreater(); }

void DisplayReconfigCallBack(unsigned, unsigned, void* userInfo) {
  auto* shell = static_cast<AppDelegate*>(userInfo);
  if (!shell) return;
  if (NSUserDefaults::standardUserDefaults()->boolForKey(kFullScreenKey))
    shell->windowDidEnterFullScreen(nullptr);
  else
    shell->windowDidExitFullScreen(nullptr);
}
