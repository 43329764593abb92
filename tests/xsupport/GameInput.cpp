/*
 * Plays mouse and keyboard input into an X display through the XTEST extension. Callers give
 * points in a 1440 by 810 design space, which toScreen() maps to pixels. Clicks and drags are
 * built from press(), moveTo() and release(), and each of these ends in sync(), so the program
 * under test sees the steps one by one. Without a display or the extension display_ stays null and
 * no input is sent.
 */
#include "GameInput.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace xsupport {
namespace {
constexpr double kDesignWidth = 1440, kDesignHeight = 810;

Display* dpy(void* d) { return static_cast<Display*>(d); }

// Long enough for the game's event loop to see a press and its release as two events, short
// enough for two clicks to make a double click.
void pause() { std::this_thread::sleep_for(std::chrono::milliseconds(30)); }

// Beyond the half second within which the game's windowing library counts a second click as a
// double click.
constexpr auto kDoubleClickTime = std::chrono::milliseconds(600);
}  // namespace

GameInput::GameInput(const std::string& display) {
  Display* d = XOpenDisplay(display.c_str());
  if (!d) return;
  int event = 0, error = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(d, &event, &error, &major, &minor)) {
    XCloseDisplay(d);
    return;
  }
  display_ = d;
  // The screen size is read once, so a later change of resolution isn't followed.
  width_ = DisplayWidth(d, DefaultScreen(d));
  height_ = DisplayHeight(d, DefaultScreen(d));
}

GameInput::~GameInput() {
  if (display_) XCloseDisplay(dpy(display_));
}

// Scales by the tighter side and centres the rest. On a 1920×1200 screen the scale is min(1.48,
// 1.33) = 1.33 and the top margin (1200 - 1080) / 2 = 60, so (720, 405) lands on (960, 600).
ScreenPoint GameInput::toScreen(double x, double y) const {
  const double scale = std::min(height_ / kDesignHeight, width_ / kDesignWidth);
  const double left = (width_ - kDesignWidth * scale) / 2, top = (height_ - kDesignHeight * scale) / 2;
  return {static_cast<int>(std::lround(left + x * scale)), static_cast<int>(std::lround(top + y * scale))};
}

// XSync returns once the server has handled the requests; the pause then gives the game time to
// read them. Callers check display_ first.
void GameInput::sync() const {
  XSync(dpy(display_), False);
  pause();
}

void GameInput::moveTo(double x, double y) {
  if (!display_) return;
  const ScreenPoint p = toScreen(x, y);
  XTestFakeMotionEvent(dpy(display_), DefaultScreen(dpy(display_)), p.x, p.y, CurrentTime);
  sync();
}

void GameInput::press(double x, double y) {
  if (!display_) return;
  // A button event carries no position, so the pointer has to be there already.
  moveTo(x, y);
  XTestFakeButtonEvent(dpy(display_), Button1, True, CurrentTime);
  sync();
}

void GameInput::release(double x, double y) {
  if (!display_) return;
  moveTo(x, y);
  XTestFakeButtonEvent(dpy(display_), Button1, False, CurrentTime);
  sync();
}

// Each click holds four pauses of 30 ms, about 120 ms, so a count of 2 stays well inside the
// double-click time.
void GameInput::click(double x, double y, int count) {
  for (int i = 0; i < count; ++i) {
    press(x, y);
    release(x, y);
  }
}

void GameInput::clickAlone(double x, double y) {
  click(x, y);
  // Waits after the click, so that whatever click comes next counts as a new single one.
  std::this_thread::sleep_for(kDoubleClickTime);
}

void GameInput::wheel(double x, double y, int steps) {
  if (!display_) return;
  moveTo(x, y);
  // X gives the wheel as buttons: 4 a notch up, 5 a notch down.
  const unsigned button = steps < 0 ? Button4 : Button5;
  // The notches go out together with one sync at the end. Zero steps only move the pointer.
  for (int i = 0; i < std::abs(steps); ++i) {
    XTestFakeButtonEvent(dpy(display_), button, True, CurrentTime);
    XTestFakeButtonEvent(dpy(display_), button, False, CurrentTime);
  }
  sync();
}

void GameInput::drag(double x0, double y0, double x1, double y1, int steps) {
  press(x0, y0);
  // The product is taken before the division, in floating point: 0 to 100 in 4 steps gives 25, 50,
  // 75 and 100. With no steps, release() still moves to the end point.
  for (int i = 1; i <= steps; ++i) moveTo(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps);
  release(x1, y1);
}

void GameInput::key(const std::string& keysym, bool command) {
  if (!display_) return;
  Display* d = dpy(display_);
  const KeyCode code = XKeysymToKeycode(d, XStringToKeysym(keysym.c_str()));
  // An unknown key name, or one the keyboard map lacks, gives code 0 and sends nothing.
  if (code == 0) return;
  const KeyCode control = XKeysymToKeycode(d, XK_Control_L);
  // Control goes down before the key and comes up after it, so it is held for the whole stroke.
  if (command) XTestFakeKeyEvent(d, control, True, CurrentTime);
  XTestFakeKeyEvent(d, code, True, CurrentTime);
  sync();
  XTestFakeKeyEvent(d, code, False, CurrentTime);
  if (command) XTestFakeKeyEvent(d, control, False, CurrentTime);
  sync();
}

void GameInput::type(const std::string& text) {
  // Letters and digits are their own keysym names; the space has to be spelled out.
  for (const char c : text) key(c == ' ' ? std::string("space") : std::string(1, c));
}

}  // namespace xsupport
