/*
 * Reads the root window of an X display into plain pixel data, copies it to a cairo surface for
 * the PNG, and builds on that a wait for a screen that has stopped changing. Each screenshot opens
 * and closes its own connection, so nothing is kept between calls. The waits compare the sparse
 * samples of Shot::rgb, not the full pixels, and excuse differences inside the given areas.
 */
#include "ScreenShot.h"

#include "GameProcess.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cstdint>

unsigned Shot::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  // Three bytes a pixel: on a screen 1280 wide the point (2, 1) starts at byte (1280 + 2) * 3 =
  // 3846.
  const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
  return (unsigned(pixels[i]) << 16) | (unsigned(pixels[i + 1]) << 8) | pixels[i + 2];
}

// The whole X screen, also written as a PNG for review.
Shot screenshot(const std::string& display, const std::string& png) {
  Shot shot;
  Display* d = XOpenDisplay(display.c_str());
  // A display that cannot be opened gives an empty Shot of size 0, for which pixel() answers 0
  // everywhere.
  if (!d) return shot;
  const Window root = DefaultRootWindow(d);
  XWindowAttributes a;
  XGetWindowAttributes(d, root, &a);
  XImage* image = XGetImage(d, root, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
  if (image) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, a.width, a.height);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    long litCount = 0;
    long edgeLit[4] = {};  // top, bottom, left, right
    shot.width = a.width;
    shot.height = a.height;
    shot.pixels.reserve(static_cast<std::size_t>(a.width) * a.height * 3);
    for (int y = 0; y < a.height; ++y)
      for (int x = 0; x < a.width; ++x) {
        const unsigned long p = XGetPixel(image, x, y);
        const unsigned char r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
        // Near-black counts as dark: (10, 10, 10) adds up to 30 and is not lit.
        if (r + g + b > 30) {
          ++litCount;
          // A corner pixel counts for both edges it lies on.
          edgeLit[0] += y == 0;
          edgeLit[1] += y == a.height - 1;
          edgeLit[2] += x == 0;
          edgeLit[3] += x == a.width - 1;
        }
        auto* out = reinterpret_cast<std::uint32_t*>(data + y * stride) + x;
        *out = (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | b;
        shot.pixels.insert(shot.pixels.end(), {r, g, b});
        if ((x % 8 == 0) && (y % 8 == 0)) shot.rgb.insert(shot.rgb.end(), {r, g, b});
      }
    // The pixels were written directly into the surface's memory, so cairo must be told before it
    // reads them.
    cairo_surface_mark_dirty(s);
    if (!png.empty()) cairo_surface_write_to_png(s, png.c_str());
    cairo_surface_destroy(s);
    shot.lit = static_cast<double>(litCount) / (static_cast<double>(a.width) * a.height);
    shot.edges = std::min(std::min(edgeLit[0], edgeLit[1]) / static_cast<double>(a.width),
                          std::min(edgeLit[2], edgeLit[3]) / static_cast<double>(a.height));
    XDestroyImage(image);
  }
  XCloseDisplay(d);
  return shot;
}

namespace {
// Whether two screenshots of one screen show the same outside the areas: their samples, every
// 8th pixel of every 8th row, compared where they differ.
bool alike(const Shot& a, const Shot& b, const std::vector<ScreenArea>& moving) {
  // With no areas to excuse, or with samples that do not line up, only exact equality counts.
  if (moving.empty() || a.rgb.size() != b.rgb.size() || a.width != b.width) return a.rgb == b.rgb;
  // Rounded up because column 0 is sampled too: a width of 1281 gives 161 samples a row.
  const std::size_t columns = static_cast<std::size_t>(a.width + 7) / 8;
  for (std::size_t i = 0; i < a.rgb.size(); i += 3) {
    if (a.rgb[i] == b.rgb[i] && a.rgb[i + 1] == b.rgb[i + 1] && a.rgb[i + 2] == b.rgb[i + 2]) continue;
    // From the sample back to its screen point: with 160 columns, i = 495 is sample 165, column 5
    // of row 1, so (40, 8).
    const int x = static_cast<int>(i / 3 % columns) * 8, y = static_cast<int>(i / 3 / columns) * 8;
    const auto inside = [&](const ScreenArea& m) { return x >= m.x && x < m.x + m.width && y >= m.y && y < m.y + m.height; };
    if (std::none_of(moving.begin(), moving.end(), inside)) return false;
  }
  return true;
}
}  // namespace

Shot stillScreenshot(const std::string& display, double quiet, const std::vector<ScreenArea>& moving,
                     const std::function<bool()>& enough) {
  return stillScreenshotBeside(display, quiet, [&] { return moving; }, enough);
}

Shot stillScreenshotBeside(const std::string& display, double quiet, const std::function<std::vector<ScreenArea>()>& moving,
                           const std::function<bool()>& enough) {
  std::vector<ScreenArea> areas = moving();
  Shot last = screenshot(display, "");
  auto since = std::chrono::steady_clock::now();
  xsupport::waitUntil(
      [&] {
        // Asked before the next shot is taken, so the wait then gives back the shot of the poll
        // before.
        if (enough && enough()) return true;
        Shot next = screenshot(display, "");
        const auto now = std::chrono::steady_clock::now();
        if (!alike(next, last, areas)) {
          // What moved may be something that has just begun to move for good: the areas as
          // the screen shows them now decide.
          areas = moving();
          // Only a change outside the fresh areas restarts the quiet time.
          if (!alike(next, last, areas)) since = now;
        }
        last = std::move(next);
        return now - since >= std::chrono::duration<double>(quiet);
      });
  return last;
}
