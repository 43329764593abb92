// The main menu as a player goes through it, in the real game under a private X server: every
// menu reached by clicks and back home, an option changed, the social overlay, the two-player
// matchmaker, the quit alert cancelled and then confirmed. Screenshots go to the review folder.
#include <string>
#include <vector>

#include "GameWindowFlow.h"
#include "StoredDefaults.h"

namespace {
using namespace runflow;

// Design-surface points of the home menu.
constexpr Point kPlay = kPlayButton, kTwoPlayer{476.5, 347};
constexpr Point kShare{795, 665}, kStats{878, 665}, kOptions{1046, 665};
constexpr Point kHelp{461, 753}, kAbout{811, 754}, kQuit{1161, 753};
// The HOME button every other menu shows at the bottom right.
constexpr Point kHome{1260, 744};
// The options' effects slider (its thumb in the middle) and Game Center box.
constexpr Point kSfxThumb{720, 275}, kSfxRightEnd{940, 275}, kGameCenterBox{640, 441};
// The social overlay's red header, and a point outside the overlay that closes it.
constexpr Point kShareHeader{800, 340}, kOutsideOverlay{720, 100};
// The matchmaker's Cancel, in design points from the surface's centre: its panel is 560 by 460
// with five buttons in a row at its foot, drawn at the surface's scale.
constexpr double kMatchmakerCancel[] = {560 / 2.0 - 16 - (560 - 72) / 10.0, 460 / 2.0 - 36};
// The quit alert's two buttons, in design points from the surface's centre, and a part of
// Cancel away from its title.
constexpr double kAlertCancel[] = {-98, 32}, kAlertOK[] = {97, 32}, kAlertCancelPlain[] = {-150, 32};

// How long the screen must stand still before a picture of it is compared whole: a loaded
// machine may draw a slide's frames far apart.
constexpr double kStill = 1.0;

bool isNotRed(unsigned colour) { return !isRed(colour); }

class MainMenuFlow : public GameWindowFlow {
 protected:
  // The colours of the placard, the sign naming the menu, every 16 points.
  std::vector<unsigned> placardOf(const Shot& s) const {
    std::vector<unsigned> colours;
    for (double y = 20; y < 170; y += 16)
      for (double x = 530; x < 910; x += 16) colours.push_back(pixel(s, {x, y}));
    return colours;
  }
};

TEST_F(MainMenuFlow, EveryMenuByClicksAnOptionKeptTheQuitAlertCancelledThenConfirmed) {
  VORLIX_REQUIRE_XVFB(startAtMenu());
  // Each step waits for what it checks to show, as late as a loaded machine brings it; the
  // pictures compared whole are taken once the screen has stood still after its slides.
  const Shot home = settled(kStill);
  shot("menu-flow-home");
  // The first frame the window showed was once left shifted down with a black band on top.
  EXPECT_GT(home.edges, 0.7) << "the menu's background reaches every edge of the screen";
  const std::vector<unsigned> homePlacard = placardOf(home);

  // The share button opens the social overlay over the menu; a click outside closes it.
  click(kShare);
  EXPECT_TRUE(waitForColour(kShareHeader, isRed)) << "the overlay's SHARE header";
  settled(kStill);
  shot("menu-flow-social");
  click(kOutsideOverlay);
  EXPECT_TRUE(waitForScreen(home)) << "the overlay closed: the menu as it was";

  // The two-player button opens the matchmaker; Cancel leaves the menu as it was.
  const Shot matchmaker = clickAndSettle(kTwoPlayer, "menu-flow-matchmaker");
  EXPECT_NE(matchmaker.rgb, home.rgb);
  click(fromSurfaceCentre(kMatchmakerCancel[0], kMatchmakerCancel[1]));
  EXPECT_TRUE(waitForScreen(home)) << "the matchmaker cancelled";
  // Escape closes it as Cancel does.
  EXPECT_NE(clickAndSettle(kTwoPlayer).rgb, home.rgb) << "the matchmaker again";
  input_->key("Escape");
  EXPECT_TRUE(waitForScreen(home)) << "Escape closed the matchmaker";

  // Each menu slides in with its own placard and a HOME button; HOME slides the home menu back.
  struct Menu {
    std::string name;
    Point button;
  };
  const Menu menus[] = {{"statistics", kStats}, {"options", kOptions}, {"help", kHelp}, {"about", kAbout}};
  std::vector<std::vector<unsigned>> placards = {homePlacard};
  for (const Menu& m : menus) {
    click(m.button);
    EXPECT_TRUE(waitForColour(kHome, isRed)) << m.name << ": the HOME button shows";
    EXPECT_TRUE(waitForColour(kPlay, isNotRed)) << m.name << ": the home menu's buttons slid away";
    const Shot s = settled(kStill);
    shot("menu-flow-" + m.name);
    for (const auto& seen : placards) EXPECT_NE(placardOf(s), seen) << m.name << ": a placard of its own";
    placards.push_back(placardOf(s));
    if (m.name == "options") {
      // The effects volume all the way up, and Game Center turned off.
      input_->drag(kSfxThumb.x, kSfxThumb.y, kSfxRightEnd.x, kSfxRightEnd.y);
      const Shot changed = clickAndSettle(kGameCenterBox, "menu-flow-options-changed");
      EXPECT_NE(changed.rgb, s.rgb) << "the slider and the box show their new state";
    }
    click(kHome);
    EXPECT_TRUE(waitForColour(kPlay, isRed)) << m.name << ": HOME brings the home menu back";
    EXPECT_TRUE(xsupport::waitUntil([&] { return placardOf(shot()) == homePlacard; })) << m.name;
  }

  // The quit alert: Cancel keeps the game, OK ends it with the settings saved.
  const Point alertCancelPlain = fromSurfaceCentre(kAlertCancelPlain[0], kAlertCancelPlain[1]);
  click(kQuit);
  EXPECT_TRUE(waitForColour(alertCancelPlain, isAlertButton)) << "the alert's Cancel button";
  settled(kStill);
  shot("menu-flow-quit-alert");
  click(fromSurfaceCentre(kAlertCancel[0], kAlertCancel[1]));
  EXPECT_TRUE(waitForScreen(home)) << "the alert closed";
  EXPECT_TRUE(game_->running());
  click(kQuit);
  ASSERT_TRUE(waitForColour(alertCancelPlain, isAlertButton)) << "the alert again";
  settled(kStill);
  click(fromSurfaceCentre(kAlertOK[0], kAlertOK[1]));
  int status = -1;
  ASSERT_TRUE(game_->waitForExit(&status)) << "OK on the quit alert ends the game";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const Value saved = storedDefaults(game_->container());
  EXPECT_GT(saved["sfxVolume"].doubleValue(), 0.95) << "the effects volume set on the slider was saved";
  EXPECT_TRUE(saved["wantsGameCenter"].isBool());
  EXPECT_FALSE(saved["wantsGameCenter"].boolValue()) << "the Game Center box was ticked";
}

// Ctrl-Q on the main menu asks the quit question; Return confirms it, and the game saves on the
// way out.
TEST_F(MainMenuFlow, ControlQQuitsFromTheMainMenu) {
  VORLIX_REQUIRE_XVFB(startAtMenu());
  settled();
  input_->key("q", true);
  const Point alertCancelPlain = fromSurfaceCentre(kAlertCancelPlain[0], kAlertCancelPlain[1]);
  ASSERT_TRUE(waitForColour(alertCancelPlain, isAlertButton)) << "Ctrl-Q asked the quit question";
  input_->key("Return");
  int status = -1;
  ASSERT_TRUE(game_->waitForExit(&status)) << "Return on the question ended the game";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_FALSE(storedDefaults(game_->container())["currentVersion"].isNull()) << "the settings were saved";
}

}  // namespace

// 1 PLAYER starts a one-player game: the board screen comes with its start panel, whose green
// NEW GAME button stands on the panel's row at y 300 (where the panel sits depends on the board
// screen's layout, so the row is searched).
TEST_F(MainMenuFlow, OnePlayerOpensTheBoardWithItsStartPanel) {
  VORLIX_REQUIRE_XVFB(startAtMenu());
  settled();
  click(kPlay);
  const auto newGameShows = [&] {
    const Shot s = shot();
    int green = 0;
    for (double x = 0; x < 1440; x += 4) green += isGreen(pixel(s, {x, 300}));
    return green > 20;
  };
  EXPECT_TRUE(xsupport::waitUntil(newGameShows)) << "the start panel's NEW GAME";
  shot("menu-flow-one-player");
  EXPECT_TRUE(game_->running());
}
