#pragma once
// What the window flows share: a private X server, the real game started at its main menu,
// synthesized clicks at design-surface points, and screenshots judged by the colours at
// design-surface points and kept in the build's review folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <cstdlib>
#include <string>

#include "GameInput.h"
#include "GameProcess.h"
#include "ScreenShot.h"
#include "ViewTree.h"
#include "Xvfb.h"

namespace runflow {

inline const std::filesystem::path kReview = std::filesystem::path(VORLIX_BUNDLE_DIR).parent_path() / "review";

struct Rgb {
  int r = 0, g = 0, b = 0;
};
inline Rgb rgb(unsigned colour) {
  return {static_cast<int>(colour >> 16 & 0xff), static_cast<int>(colour >> 8 & 0xff), static_cast<int>(colour & 0xff)};
}
// The menus' red buttons (play, HOME, BACK, OKAY) and the store's green BUY buttons.
inline bool isRed(unsigned colour) {
  const Rgb c = rgb(colour);
  return c.r > 110 && c.r > 2 * c.g && c.r > 2 * c.b;
}
inline bool isGreen(unsigned colour) {
  const Rgb c = rgb(colour);
  return c.g > 100 && c.g > 2 * c.r && c.g > 2 * c.b;
}
// The steel grey of our alerts' buttons, (102, 110, 120), away from their titles.
inline bool isAlertButton(unsigned colour) {
  const Rgb c = rgb(colour);
  return std::abs(c.r - 102) < 12 && std::abs(c.g - 110) < 12 && std::abs(c.b - 120) < 12;
}
inline int brightness(unsigned colour) {
  const Rgb c = rgb(colour);
  return (c.r + c.g + c.b) / 3;
}

// A point of the design surface.
struct Point {
  double x = 0, y = 0;
};

// A red part of the main menu's 1 PLAYER button, beside its title.
inline constexpr Point kPlayButton{690, 265};

// Waits until the main menu shows, however late a loaded machine brings it: its 1 PLAYER button
// shown in the game's view tree, then red on the screen where it stands. The last screenshot
// taken goes to `last`.
inline bool waitForTheMenu(xsupport::GameProcess& game, const xsupport::GameInput& input, const std::string& display,
                           Shot* last = nullptr) {
  const auto playShown = [&] {
    const xsupport::ViewTree tree = xsupport::ViewTree::parse(game.viewTree());
    return tree.shown(tree.withImage("shared-og-uni-btn-red-1player.png"));
  };
  const xsupport::ScreenPoint play = input.toScreen(kPlayButton.x, kPlayButton.y);
  Shot shot;
  const auto playRed = [&] { return isRed((shot = screenshot(display, "")).pixel(play.x, play.y)); };
  const bool shown = xsupport::waitUntil(playShown) && xsupport::waitUntil(playRed);
  if (last) *last = std::move(shot);
  return shown;
}

// A view the game frames in the window's pixels (what stands over the screen: Game Center's
// panels, alerts) moved onto the design surface.
inline xsupport::ViewTree::View windowViewOnSurface(const xsupport::GameInput& input, xsupport::ViewTree::View v) {
  const auto origin = input.toScreen(0, 0), end = input.toScreen(1440, 810);
  const double scale = (end.y - origin.y) / 810.0;
  v.x = (v.x - origin.x) / scale;
  v.y = (v.y - origin.y) / scale;
  v.width /= scale;
  v.height /= scale;
  return v;
}

class GameWindowFlow : public ::testing::Test {
 protected:
  // False without Xvfb; else the game is at its main menu, its play button in place. The game
  // keeps its data in `container` when one is given (the test removes it), else in one of its own.
  // By default a 16:9 screen smaller than the usual: screenshots, taken often here, cost less.
  bool startAtMenu(const xsupport::GameProcess::Environment& extra = {}, const std::filesystem::path& container = {},
                   const std::string& screen = "1024x576x24") {
    xvfb_ = std::make_unique<xsupport::Xvfb>();
    if (!xvfb_->start(screen)) return false;
    input_ = std::make_unique<xsupport::GameInput>(xvfb_->display());
    EXPECT_TRUE(input_->ok()) << "the X server has the test extension";
    std::filesystem::create_directories(kReview);
    game_ = std::make_unique<xsupport::GameProcess>(VORLIX_GAME_BINARY, xvfb_->display(), extra, container);
    EXPECT_TRUE(game_->started());
    EXPECT_TRUE(waitForTheMenu(*game_, *input_, xvfb_->display())) << "the main menu shows";
    return true;
  }

  Shot shot(const std::string& name = {}) const {
    return screenshot(xvfb_->display(), name.empty() ? "" : (kReview / (name + ".png")).string());
  }
  unsigned pixel(const Shot& s, Point at) const {
    const xsupport::ScreenPoint p = input_->toScreen(at.x, at.y);
    return s.pixel(p.x, p.y);
  }
  // Polls until the colour at a design point passes `test`; its last answer.
  bool waitForColour(Point at, bool (*test)(unsigned)) const {
    return xsupport::waitUntil([&] { return test(pixel(shot(), at)); });
  }
  // The screen once it has stood still for `quiet` seconds.
  Shot settled(double quiet = 0.5) const { return stillScreenshot(xvfb_->display(), quiet); }
  // Waits until the screen shows just what `expected` showed.
  bool waitForScreen(const Shot& expected) const {
    return xsupport::waitUntil([&] { return shot().rgb == expected.rgb; });
  }
  // The design point under a screen pixel given from the screen's centre.
  Point fromScreenCentre(double dx, double dy) const {
    const xsupport::ScreenPoint origin = input_->toScreen(0, 0), end = input_->toScreen(1440, 810);
    const double scale = (end.y - origin.y) / 810.0;
    return {((end.x + origin.x) / 2.0 + dx - origin.x) / scale, ((end.y + origin.y) / 2.0 + dy - origin.y) / scale};
  }
  // The design point at an offset in design points from the surface's centre: alerts and Game
  // Center's panels stand there, drawn at the surface's scale in the middle of the window.
  static Point fromSurfaceCentre(double dx, double dy) { return {1440 / 2.0 + dx, 810 / 2.0 + dy}; }
  void click(Point at) { input_->click(at.x, at.y); }
  // Clicks, waits for the screen to change and to stand still for a second on what the click
  // brought (a loaded machine may draw a slide's frames far apart); written as `name`.
  Shot clickAndSettle(Point at, const std::string& name = {}) {
    const Shot before = shot();
    click(at);
    xsupport::waitUntil([&] { return shot().rgb != before.rgb; });
    settled(1.0);
    return shot(name);
  }

  std::unique_ptr<xsupport::Xvfb> xvfb_;
  std::unique_ptr<xsupport::GameInput> input_;
  std::unique_ptr<xsupport::GameProcess> game_;
};

}  // namespace runflow
