// Runs the real game under a private X server: the window opens, the intro shows and moves on,
// and the game saves when it is told to quit. Screenshots of the X screen are judged by their
// pixels and kept in the build's review folder.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "GameInput.h"
#include "GameWindowFlow.h"
#include "GameProcess.h"
#include "HeadlessRun.h"
#include "../ScratchFolder.h"
#include "ScreenShot.h"
#include "StoredDefaults.h"
#include "Xvfb.h"

namespace {
using xsupport::GameProcess;

const std::filesystem::path kReview = std::filesystem::path(VORLIX_BUNDLE_DIR).parent_path() / "review";

// The first screenshot that shows anything; the last (dark) one if none came.
Shot waitForLight(const std::string& display, const std::string& png) {
  Shot shot;
  xsupport::waitUntil([&] { return (shot = screenshot(display, "")).lit > 0.02; });
  if (!png.empty()) screenshot(display, png);
  return shot;
}

// The intro belongs to these runs, so the test hook that skips it is removed.
const GameProcess::Environment kWithIntro = {{"VORLIX_FAST_START", ""}};
}  // namespace

TEST(GameRun, OpensTheWindowShowsTheIntroMovesOnAndSavesOnQuit) {
  xsupport::Xvfb xvfb;
  VORLIX_REQUIRE_XVFB(xvfb.start());
  const testsupport::ScratchFolder scratch("vorlix-run-test");
  const std::filesystem::path& container = scratch.path();
  const auto review = kReview;
  std::filesystem::create_directories(review);

  auto game = std::make_unique<GameProcess>(VORLIX_GAME_BINARY, xvfb.display(), kWithIntro, container);
  ASSERT_TRUE(game->started());
  xsupport::GameInput input(xvfb.display());
  ASSERT_TRUE(input.ok());
  // After the launch pause, the maker's logo on black, then the intro's background over the
  // whole surface, then the main menu: each waited for until it shows, however late a loaded
  // machine brings it, so the three pictures are known to differ.
  const Shot logo = waitForLight(xvfb.display(), (review / "run-logo.png").string());
  Shot intro;
  EXPECT_TRUE(xsupport::waitUntil([&] { return (intro = screenshot(xvfb.display(), "")).lit > 0.5; }))
      << "the intro's background fills the screen";
  screenshot(xvfb.display(), (review / "run-intro.png").string());
  Shot menu;
  EXPECT_TRUE(runflow::waitForTheMenu(*game, input, xvfb.display(), &menu)) << "the intro hands over to the main menu";
  screenshot(xvfb.display(), (review / "run-menu.png").string());
  EXPECT_GT(logo.lit, 0.02) << "the logo shows on black";
  EXPECT_LT(logo.lit, 0.5);
  // Full screen on a 16:10 screen: the whole design surface shows, as wide as the screen, with a
  // black band above and below it (40 pixels each on 1280 by 800); nothing of its sides is cut.
  auto brightness = [](unsigned rgb) { return (rgb >> 16 & 0xff) + (rgb >> 8 & 0xff) + (rgb & 0xff); };
  for (const Shot* shot : {&intro, &menu}) {
    EXPECT_LT(brightness(shot->pixel(shot->width / 2, 10)), 10u) << "a black band above";
    EXPECT_LT(brightness(shot->pixel(shot->width / 2, shot->height - 10)), 10u) << "a black band below";
    EXPECT_GT(brightness(shot->pixel(2, shot->height / 2)), 10u) << "the picture reaches the left edge";
    EXPECT_GT(brightness(shot->pixel(shot->width - 3, shot->height / 2)), 10u) << "and the right edge";
  }
  EXPECT_NE(intro.rgb, logo.rgb) << "the picture changes over time";
  EXPECT_NE(menu.rgb, intro.rgb) << "the intro moved on to the main menu";

  EXPECT_TRUE(game->stop()) << "the game saves and quits on SIGTERM";
  game.reset();
  const Value saved = storedDefaults(container);
  // A first start wipes the defaults at its launch; what the game holds afterwards is saved,
  // and only that: no game was begun, so the quit stores no list of games it never changed
  // (another copy's games would be lost to it).
  EXPECT_TRUE(saved["savedGames"].isNull()) << "no list of games stored that this copy did not change";
  EXPECT_FALSE(saved["currentVersion"].isNull());

  // A second start finds the saved state and runs as well.
  GameProcess again(VORLIX_GAME_BINARY, xvfb.display(), kWithIntro, container);
  ASSERT_TRUE(again.started());
  const Shot second = waitForLight(xvfb.display(), (review / "run-second-start.png").string());
  EXPECT_GT(second.lit, 0.02);
  EXPECT_TRUE(again.stop());
  const Value kept = storedDefaults(container);
  EXPECT_EQ(kept["currentVersion"], saved["currentVersion"]) << "the second start found the first one's defaults";
  EXPECT_TRUE(kept["FullScreen"].isBool()) << "the window's mode is recorded once the defaults are kept";
}

// `cmake --install` puts the game in games/, its library in lib/vorlix/ and the bundle in
// share/games/vorlix/; started from there, with no bundle beside it, the game finds that
// bundle: the maker's logo, a picture of the bundle, lights the screen.
TEST(GameRun, TheInstalledGameFindsItsLibraryAndBundle) {
  namespace fs = std::filesystem;
  const testsupport::ScratchFolder scratch("vorlix-install-test");
  const fs::path& prefix = scratch.path();
  const fs::path build = fs::path(VORLIX_BUNDLE_DIR).parent_path();
  const std::string install =
      "'" VORLIX_CMAKE_COMMAND "' --install '" + build.string() + "' --prefix '" + prefix.string() + "' > /dev/null";
  ASSERT_EQ(std::system(install.c_str()), 0) << install;
  const fs::path game = prefix / "games/vorlix-mac", bundle = prefix / "share/games/vorlix/vorlix-mac.resources";
  ASSERT_TRUE(fs::exists(game));
  EXPECT_TRUE(fs::exists(prefix / "lib/vorlix/libChimebox.so.1"));
  EXPECT_FALSE(fs::exists(prefix / "games/vorlix-mac.resources"));
  for (const auto& e : fs::recursive_directory_iterator(VORLIX_BUNDLE_DIR)) {
    if (!e.is_regular_file()) continue;
    EXPECT_TRUE(fs::exists(bundle / fs::relative(e.path(), VORLIX_BUNDLE_DIR))) << e.path().filename() << " not installed";
  }

  xsupport::Xvfb xvfb;
  VORLIX_REQUIRE_XVFB(xvfb.start());
  const fs::path container = prefix / "container";
  fs::create_directories(container);
  fs::create_directories(kReview);
  GameProcess installed(game.string(), xvfb.display(), {{"VORLIX_FAST_START", ""}, {"VORLIX_BUNDLE", ""}}, container);
  ASSERT_TRUE(installed.started());
  const Shot logo = waitForLight(xvfb.display(), (kReview / "run-installed-logo.png").string());
  EXPECT_TRUE(installed.stop()) << "the installed game ran (its library was found) and quit on SIGTERM";
  EXPECT_GT(logo.lit, 0.02) << "the logo from the installed bundle shows";
}

// A first start with no data folder at all makes every folder of the player's files, the data
// home above them included, readable by the player alone (0700), and every file in them (0600),
// under the usual umask; it puts nothing in the data home beside its own folder.
TEST(GameRun, AFreshStartMakesItsFilesAndFoldersThePlayersAlone) {
  namespace fs = std::filesystem;
  xsupport::Xvfb xvfb;
  VORLIX_REQUIRE_XVFB(xvfb.start());
  const testsupport::ScratchFolder scratch("vorlix fresh start");
  fs::create_directories(scratch / "home");
  const fs::path dataHome = scratch / "data home";
  const mode_t oldMask = ::umask(022);  // the game inherits it
  {
    GameProcess game(VORLIX_GAME_BINARY, xvfb.display(),
                     {{"VORLIX_CONTAINER", ""}, {"HOME", (scratch / "home").string()},
                      {"XDG_DATA_HOME", dataHome.string()}, {"XDG_CONFIG_HOME", (scratch / "config").string()}});
    ::umask(oldMask);
    ASSERT_TRUE(game.started());
    EXPECT_TRUE(xsupport::waitUntil([&] { return screenshot(xvfb.display(), "").lit > 0.5; }))
        << "the menu shows";
    EXPECT_TRUE(game.stop()) << "saves and quits";
  }
  const fs::path folder = dataHome / "vorlix";
  EXPECT_TRUE(fs::exists(folder / "Library/Preferences/net.vorlix.mac.plist")) << "the settings were saved there";
  std::vector<fs::path> made = {dataHome};
  for (const auto& e : fs::recursive_directory_iterator(dataHome))
    if (e.is_directory()) made.push_back(e.path());
  for (const char* expected : {"", "Documents", "Library", "Library/Application Support", "Library/Preferences"})
    EXPECT_NE(std::find(made.begin(), made.end(), *expected ? folder / expected : folder), made.end()) << expected;
  for (const fs::path& f : made)
    EXPECT_EQ(fs::status(f).permissions() & fs::perms::all, fs::perms::owner_all) << f;
  for (const auto& e : fs::recursive_directory_iterator(dataHome)) {
    if (!e.is_regular_file()) continue;
    EXPECT_EQ(fs::status(e.path()).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write)
        << e.path();
  }
  std::vector<fs::path> inDataHome;
  for (const auto& e : fs::directory_iterator(dataHome)) inDataHome.push_back(e.path());
  EXPECT_EQ(inDataHome, std::vector<fs::path>{folder});
}

// A hook's refused value is told in one line, however many parts of the program read it (the
// sound library carries its own copy of the platform), and taken as none: one row for each kind
// of hook, a number and a switch. A switch set to 0 is off, so the game saves and quits as on
// any start (VORLIX_WRITES_FAIL=0 made every write fail).
TEST(GameRun, ARefusedHookValueIsToldInOneLineAndTakenAsNone) {
  xsupport::Xvfb xvfb;
  VORLIX_REQUIRE_XVFB(xvfb.start());
  const testsupport::ScratchFolder scratch("vorlix refused hooks");
  const std::filesystem::path container = scratch / "container", log = scratch / "log";
  std::filesystem::create_directories(container);
  const GameProcess::Environment refused = {{"VORLIX_SYNC_DELAY", "2s"}, {"VORLIX_WRITES_FAIL", "0"}};
  {
    GameProcess game(VORLIX_GAME_BINARY, xvfb.display(), refused, container, log);
    ASSERT_TRUE(game.started());
    EXPECT_TRUE(xsupport::waitUntil([&] { return screenshot(xvfb.display(), "").lit > 0.5; })) << "the menu shows";
    EXPECT_TRUE(game.stop()) << "saved and quit with status 0: no write failed";
  }
  EXPECT_FALSE(storedDefaults(container)["currentVersion"].isNull()) << "the settings were saved";
  std::ifstream in(log);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  for (const auto& [name, value] : refused) {
    const std::string said = name + "=" + value;
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(said) != std::string::npos; }), 1)
        << said << " told once, in one line";
  }
}

// The window tests' way in: with the intro skipped the main menu shows at once, and a
// synthesized click on its play button (at the design surface's coordinates) reaches the game:
// the one-player game's board comes with its start panel (its green NEW GAME on the row at y 300).
TEST(GameRun, AFastStartShowsTheMenuAndTakesSynthesizedClicks) {
  xsupport::Xvfb xvfb;
  VORLIX_REQUIRE_XVFB(xvfb.start());
  xsupport::GameInput input(xvfb.display());
  ASSERT_TRUE(input.ok()) << "the X server has the test extension";
  std::filesystem::create_directories(kReview);
  GameProcess game(VORLIX_GAME_BINARY, xvfb.display());
  ASSERT_TRUE(game.started());
  // The first picture is the menu's, not the maker's logo on black.
  EXPECT_GT(waitForLight(xvfb.display(), "").lit, 0.5) << "the menu shows without the intro";
  Shot menu;
  ASSERT_TRUE(runflow::waitForTheMenu(game, input, xvfb.display(), &menu)) << "the menu's play button";
  screenshot(xvfb.display(), (kReview / "run-fast-menu.png").string());
  input.click(245 + 463 / 2.0, 185 + 40 + 78 / 2.0);  // the play button
  const auto newGameShows = [&] {
    const Shot s = screenshot(xvfb.display(), "");
    int green = 0;
    for (double x = 0; x < 1440; x += 4) {
      const xsupport::ScreenPoint p = input.toScreen(x, 300);
      green += runflow::isGreen(s.pixel(p.x, p.y));
    }
    return green > 20;
  };
  EXPECT_TRUE(xsupport::waitUntil(newGameShows)) << "the click on the play button started a game";
  screenshot(xvfb.display(), (kReview / "run-fast-after-play.png").string());
  EXPECT_TRUE(game.running());
  EXPECT_TRUE(game.stop());
}

// Started where no display answers (no X server, no Wayland compositor, no driver named), the
// game says so on the standard error and ends with status 1 at once, instead of running on
// with a window nobody sees.
TEST(GameRun, WithoutADisplayItSaysSoAndEndsWithStatusOne) {
  namespace fs = std::filesystem;
  const testsupport::ScratchFolder scratch("vorlix-no-display");
  fs::create_directories(scratch / "runtime");
  // An empty runtime folder: the Wayland library would otherwise find a desktop's own socket.
  fs::permissions(scratch / "runtime", fs::perms::owner_all, fs::perm_options::replace);
  const xsupport::HeadlessRun run = xsupport::runHeadless(
      VORLIX_GAME_BINARY, {}, {"XDG_RUNTIME_DIR=", "VORLIX_"},
      {"XDG_RUNTIME_DIR=" + (scratch / "runtime").string(), "VORLIX_CONTAINER=" + (scratch / "container").string(),
       "VORLIX_FAST_START=1", "VORLIX_OFFLINE=1", "SDL_AUDIODRIVER=dummy", "ALSOFT_DRIVERS=null"},
      scratch.path());
  EXPECT_TRUE(run.ended) << "still running after " << run.seconds << " s";
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("no display"), std::string::npos) << run.err;
}
