#pragma once
// The application window over an SDL window. Frames are in the desktop's top-down
// coordinates. Window-manager decorations lie outside the content, so a window's content
// rectangle is its frame (a title bar adds no height here).
#include <memory>
#include <string>

#include "CGColor.h"
#include "CGGeometry.h"
#include "NSObject.h"
#include "NSScreen.h"

struct SDL_Window;
union SDL_Event;
class NSImage;
class NSWindow;
class UIKitView;

enum NSWindowStyleMask : unsigned {
  NSTitledWindowMask = 1 << 0,
  NSClosableWindowMask = 1 << 1,
  NSMiniaturizableWindowMask = 1 << 2,
  NSResizableWindowMask = 1 << 3,
};

enum NSWindowCollectionBehavior : unsigned { NSWindowCollectionBehaviorFullScreenPrimary = 1 << 7 };

class NSWindowDelegate {
 public:
  virtual ~NSWindowDelegate() = default;
  virtual void windowWillEnterFullScreen(NSWindow*) {}
  virtual void windowDidEnterFullScreen(NSWindow*) {}
  virtual void windowDidExitFullScreen(NSWindow*) {}
  virtual void windowDidFailToEnterFullScreen(NSWindow*) {}
};

class NSWindow : public NSObject {
 public:
  ~NSWindow() override;
  // Null when the video system can't make a window.
  static Ref<NSWindow> create(CGRect contentRect, unsigned styleMask, const std::string& title);
  static CGRect contentRectForFrameRect_styleMask(CGRect frame, unsigned) { return frame; }

  SDL_Window* sdlWindow() const { return window_; }
  unsigned windowID() const;
  CGRect frame() const;
  void setFrame_display(CGRect frame, bool display);
  // The screen the window is on.
  Ref<NSScreen> screen() const;
  CGColor backgroundColor() const { return background_; }
  void setBackgroundColor(const CGColor& color) { background_ = color; }
  unsigned styleMask() const { return styleMask_; }
  void setStyleMask(unsigned mask);
  unsigned collectionBehavior() const { return collectionBehavior_; }
  void setCollectionBehavior(unsigned behavior) { collectionBehavior_ = behavior; }
  void makeKeyAndOrderFront(NSObject* sender);
  // The picture the task bar and the window switcher show for the window; null keeps the
  // desktop's default.
  void setIcon(const Ref<NSImage>& image);
  bool isVisible() const;

  // Desktop full screen (the window covers its screen at the screen's own resolution). The
  // delegate hears will-enter at once, and did-enter or did-fail once the window has changed.
  void toggleFullScreen(NSObject* sender);
  bool isFullScreen() const { return fullScreen_; }

  std::shared_ptr<NSWindowDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(const std::shared_ptr<NSWindowDelegate>& delegate) { delegate_ = delegate; }
  const Ref<UIKitView>& contentView() const { return contentView_; }
  void setContentView(const Ref<UIKitView>& view) { contentView_ = view; }

  // The host passes the window's events here; full-screen changes made by the window manager
  // arrive as did-exit.
  void handleWindowEvent(const SDL_Event& event);
  std::string className() const override { return "NSWindow"; }

 private:
  SDL_Window* window_ = nullptr;
  unsigned styleMask_ = 0;
  unsigned collectionBehavior_ = 0;
  CGColor background_{0, 0, 0, 1};
  bool fullScreen_ = false;
  std::weak_ptr<NSWindowDelegate> delegate_;
  Ref<UIKitView> contentView_;
};
