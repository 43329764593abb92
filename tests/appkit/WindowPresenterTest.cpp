// The window's presenter under a private X server: what reaches the screen is the image's
// areas that were presented, at their places, and nothing else; a whole present shows it all.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <cairo.h>

#include <string>
#include <vector>

#include "GameProcess.h"
#include "ScreenShot.h"
#include "WindowPresenter.h"
#include "../xsupport/Xvfb.h"

namespace {
constexpr int kWidth = 200, kHeight = 120;

void paint(cairo_surface_t* image, double r, double g, double b) {
  cairo_t* cr = cairo_create(image);
  cairo_set_source_rgb(cr, r, g, b);
  cairo_paint(cr);
  cairo_destroy(cr);
}

// The screen, once its pixel at (x, y) has the colour (the server may show it a moment late).
Shot screenWhen(const std::string& display, int x, int y, unsigned rgb) {
  Shot shot;
  xsupport::waitUntil([&] { return (shot = screenshot(display, "")).pixel(x, y) == rgb; });
  return shot;
}

struct Probe {
  const char* where;
  int x, y;
  unsigned rgb;
};
}  // namespace

TEST(WindowPresenter, ShowsThePresentedAreasOfTheImageAndLeavesTheRestAsItWas) {
  xsupport::Xvfb xvfb;
  VORLIX_REQUIRE_XVFB(xvfb.start("320x240x24"));
  setenv("SDL_VIDEODRIVER", "x11", 1);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("presenter", 0, 0, kWidth, kHeight, SDL_WINDOW_SHOWN | SDL_WINDOW_BORDERLESS);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  int left = 0, top = 0;
  SDL_GetWindowPosition(window, &left, &top);
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
  {
    WindowPresenter presenter(window);
    // A server without a GPU draws GL in software: the frames go through the window's surface.
    EXPECT_TRUE(presenter.usesWindowSurface());

    paint(image, 1, 0, 0);
    ASSERT_TRUE(presenter.present(image, {}, true));
    Shot shot = screenWhen(xvfb.display(), left + kWidth - 1, top + kHeight - 1, 0xff0000);
    for (const Probe& p : {Probe{"top left", 0, 0, 0xff0000}, Probe{"bottom right", kWidth - 1, kHeight - 1, 0xff0000},
                           Probe{"right of the window", kWidth + 5, 10, 0x000000}})
      EXPECT_EQ(shot.pixel(left + p.x, top + p.y), p.rgb) << "whole present, " << p.where;

    // The image turns blue all over, but only two areas of it are presented: a box, and a
    // row whose edges lie between pixels (the pixels it touches go out).
    paint(image, 0, 0, 1);
    EXPECT_FALSE(presenter.present(image, {}, false)) << "no area, nothing to show";
    ASSERT_TRUE(presenter.present(image, {CGRectMake(20, 30, 40, 10), CGRectMake(100.5, 90.5, 50, 1)}, false));
    shot = screenWhen(xvfb.display(), left + 100, top + 91, 0x0000ff);
    const Probe probes[] = {
        {"box, top left", 20, 30, 0x0000ff},    {"box, bottom right", 59, 39, 0x0000ff},
        {"left of the box", 19, 30, 0xff0000},  {"right of the box", 60, 35, 0xff0000},
        {"above the box", 40, 29, 0xff0000},    {"below the box", 40, 40, 0xff0000},
        {"row, first pixel", 100, 90, 0x0000ff}, {"row, last pixel", 150, 91, 0x0000ff},
        {"after the row", 151, 91, 0xff0000},   {"below the row", 120, 92, 0xff0000},
        {"untouched corner", 0, 0, 0xff0000},   {"untouched corner", kWidth - 1, kHeight - 1, 0xff0000},
    };
    for (const Probe& p : probes) EXPECT_EQ(shot.pixel(left + p.x, top + p.y), p.rgb) << p.where;

    // Areas reaching past the image are cut to it.
    paint(image, 0, 1, 0);
    ASSERT_TRUE(presenter.present(image, {CGRectMake(kWidth - 10, -5, 40, 20)}, false));
    shot = screenWhen(xvfb.display(), left + kWidth - 1, top, 0x00ff00);
    EXPECT_EQ(shot.pixel(left + kWidth - 10, top + 14), 0x00ff00u);
    EXPECT_EQ(shot.pixel(left + kWidth - 11, top), 0xff0000u);
    EXPECT_EQ(shot.pixel(left + kWidth + 5, top), 0x000000u) << "nothing beyond the window";
  }
  cairo_surface_destroy(image);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
