#include "NSWindow.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "Clock.h"
#include "NSImage.h"
#include "NSRunLoop.h"

NSWindow::~NSWindow() {
  if (window_) SDL_DestroyWindow(window_);
}

Ref<NSWindow> NSWindow::create(CGRect rect, unsigned styleMask, const std::string& title) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return nullptr;
  Uint32 flags = SDL_WINDOW_HIDDEN;
  if (styleMask & NSResizableWindowMask) flags |= SDL_WINDOW_RESIZABLE;
  SDL_Window* w = SDL_CreateWindow(title.c_str(), static_cast<int>(rect.origin.x), static_cast<int>(rect.origin.y),
                                   std::max(1, static_cast<int>(rect.size.width)),
                                   std::max(1, static_cast<int>(rect.size.height)), flags);
  if (!w) return nullptr;
  auto window = std::make_shared<NSWindow>();
  window->window_ = w;
  window->styleMask_ = styleMask;
  return window;
}

unsigned NSWindow::windowID() const { return SDL_GetWindowID(window_); }

CGRect NSWindow::frame() const {
  int x, y, w, h;
  SDL_GetWindowPosition(window_, &x, &y);
  SDL_GetWindowSize(window_, &w, &h);
  return CGRectMake(x, y, w, h);
}

void NSWindow::setFrame_display(CGRect frame, bool) {
  if (fullScreen_) return;
  SDL_SetWindowSize(window_, std::max(1, static_cast<int>(frame.size.width)),
                    std::max(1, static_cast<int>(frame.size.height)));
  SDL_SetWindowPosition(window_, static_cast<int>(frame.origin.x), static_cast<int>(frame.origin.y));
}

Ref<NSScreen> NSWindow::screen() const {
  const int index = SDL_GetWindowDisplayIndex(window_);
  return index < 0 ? nullptr : std::make_shared<NSScreen>(index);
}

void NSWindow::setStyleMask(unsigned mask) {
  styleMask_ = mask;
  SDL_SetWindowResizable(window_, (mask & NSResizableWindowMask) ? SDL_TRUE : SDL_FALSE);
}

void NSWindow::makeKeyAndOrderFront(NSObject*) {
  SDL_ShowWindow(window_);
  SDL_RaiseWindow(window_);
}

void NSWindow::setIcon(const Ref<NSImage>& image) {
  if (!image) return;
  SDL_Surface* surface = image->createSDLSurface();
  if (!surface) return;
  SDL_SetWindowIcon(window_, surface);
  SDL_FreeSurface(surface);
}

bool NSWindow::isVisible() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_SHOWN) != 0; }

void NSWindow::toggleFullScreen(NSObject*) {
  const auto d = delegate_.lock();
  const WeakRef<NSObject> weak = weak_from_this();
  // The did-calls come on the loop's next turn, after the window has taken its new size.
  auto later = [weak](void (NSWindowDelegate::*call)(NSWindow*)) {
    NSRunLoop::mainRunLoop().scheduleAt(Clock::current().now(), [weak, call] {
      auto self = std::static_pointer_cast<NSWindow>(weak.lock());
      if (!self) return;
      if (auto d = self->delegate_.lock()) (d.get()->*call)(self.get());
    });
  };
  if (!fullScreen_) {
    if (d) d->windowWillEnterFullScreen(this);
    // Desktop full screen is the window manager's job; an X server without one (Xvfb, a bare
    // kiosk) ignores the request while the window reports the screen's size, and the picture
    // then fills only part of a window hanging off the screen. Covering the screen first makes
    // the window right with or without a manager.
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &bounds) == 0) {
      SDL_SetWindowPosition(window_, bounds.x, bounds.y);
      SDL_SetWindowSize(window_, bounds.w, bounds.h);
    }
    SDL_ShowWindow(window_);
    if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
      later(&NSWindowDelegate::windowDidFailToEnterFullScreen);
      return;
    }
    fullScreen_ = true;
    later(&NSWindowDelegate::windowDidEnterFullScreen);
  } else {
    SDL_SetWindowFullscreen(window_, 0);
    fullScreen_ = false;
    later(&NSWindowDelegate::windowDidExitFullScreen);
  }
}

void NSWindow::handleWindowEvent(const SDL_Event& event) {
  if (event.type != SDL_WINDOWEVENT || event.window.windowID != windowID()) return;
  if (event.window.event != SDL_WINDOWEVENT_SIZE_CHANGED && event.window.event != SDL_WINDOWEVENT_RESTORED) return;
  const bool nowFull = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  if (fullScreen_ && !nowFull) {
    // Left by the window manager's own control: recorded like leaving by the menu.
    fullScreen_ = false;
    if (auto d = delegate_.lock()) d->windowDidExitFullScreen(this);
  }
}
