#pragma once
// A screenshot of a whole X screen, kept apart from the tests because Xlib's macros clash with
// the game's names.
#include <functional>
#include <string>
#include <vector>

struct Shot {
  double lit = 0;  // share of pixels that are not black
  double edges = 0;  // the same share on the screen's least lit edge (top, bottom, left or right row)
  std::vector<unsigned char> rgb;  // every 8th pixel of every 8th row
  int width = 0, height = 0;
  std::vector<unsigned char> pixels;  // every pixel, 3 bytes each, row by row

  // The colour at a screen point as 0xRRGGBB; 0 outside the screen.
  unsigned pixel(int x, int y) const;
};

// A rectangle of screen pixels.
struct ScreenArea {
  int x = 0, y = 0, width = 0, height = 0;
};

// The screen of the display, also written as a PNG (none when `png` is empty).
Shot screenshot(const std::string& display, const std::string& png);

// Polls screenshots until the screen has stood still for `quiet` seconds (a loaded machine may
// draw a slide's frames far apart, so two alike are not enough), or the deadline of every wait
// (xsupport::kPatience) has passed; the last one. Taken before a screenshot that a test keeps or
// compares, so that no slide or fade is caught half way. What changes inside the `moving` areas
// is not looked at: there the game shows something that never stands still (the low-swap
// lights pulse for as long as few swaps are left, under the game-over panel too). With `enough`,
// the wait also ends as soon as it answers true (a screen that shows a film never stands still).
Shot stillScreenshot(const std::string& display, double quiet = 0.5, const std::vector<ScreenArea>& moving = {},
                     const std::function<bool()>& enough = {});
// The same, with the moving areas asked of `moving` at the start and again whenever the screen
// changes: a screen may start something that never stands still (a film, the low-swap lights)
// while the wait runs, and areas read before it came would leave the wait to its deadline.
Shot stillScreenshotBeside(const std::string& display, double quiet, const std::function<std::vector<ScreenArea>()>& moving,
                           const std::function<bool()>& enough = {});
