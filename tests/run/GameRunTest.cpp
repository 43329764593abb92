// Runs the real game under a private X server: the window opens, the intro shows and moves on,
// and the game saves when it is told to quit. Screenshots of the X screen are judged by their
// pixels and kept in the build's review folder.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "ScreenShot.h"
#include "PropertyListFile.h"

extern char** environ;

namespace {
pid_t spawn(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  return pid;
}

// A private X server for the test; -displayfd makes it pick a free display.
class Xvfb {
 public:
  bool start() {
    int fds[2];
    if (pipe(fds) != 0) return false;
    pid_ = spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x800x24", "-nolisten", "tcp"});
    close(fds[1]);
    if (pid_ <= 0) {
      close(fds[0]);
      return false;
    }
    char buf[16] = {};
    const ssize_t n = read(fds[0], buf, sizeof buf - 1);
    close(fds[0]);
    if (n <= 0) return false;
    display_ = ":" + std::string(buf, static_cast<std::size_t>(n - (buf[n - 1] == '\n' ? 1 : 0)));
    return true;
  }
  ~Xvfb() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

bool waitForExit(pid_t pid, int seconds, int* status) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < limit) {
    if (waitpid(pid, status, WNOHANG) == pid) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

void sleepFor(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

// The first screenshot that shows anything, taken within `seconds`; the last (dark) one if none.
Shot waitForLight(const std::string& display, const std::string& png, double seconds) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  Shot shot = screenshot(display, png);
  while (shot.lit <= 0.02 && std::chrono::steady_clock::now() < limit) {
    sleepFor(0.2);
    shot = screenshot(display, png);
  }
  return shot;
}
}  // namespace

TEST(GameRun, OpensTheWindowShowsTheIntroMovesOnAndSavesOnQuit) {
  Xvfb xvfb;
  if (!xvfb.start()) GTEST_SKIP() << "Xvfb is not installed";
  const std::filesystem::path container =
      std::filesystem::temp_directory_path() / ("vorlix-run-test-" + std::to_string(getpid()));
  std::filesystem::remove_all(container);
  std::filesystem::create_directories(container);
  setenv("DISPLAY", xvfb.display().c_str(), 1);
  setenv("VORLIX_CONTAINER", container.c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("ALSOFT_DRIVERS", "null", 1);
  const auto review = std::filesystem::path(VORLIX_BUNDLE_DIR).parent_path() / "review";
  std::filesystem::create_directories(review);

  const pid_t game = spawn({VORLIX_GAME_BINARY});
  ASSERT_GT(game, 0);
  // 3 s to the launch, then 2.5 s of the maker's logo, then the animation and the menu.
  // A loaded machine starts the game late, so the timeline is taken from the logo's arrival.
  const Shot logo = waitForLight(xvfb.display(), (review / "run-logo.png").string(), 20.0);
  sleepFor(5.0);
  const Shot intro = screenshot(xvfb.display(), (review / "run-intro.png").string());
  sleepFor(4.0);
  const Shot menu = screenshot(xvfb.display(), (review / "run-menu.png").string());
  EXPECT_GT(logo.lit, 0.02) << "the logo shows on black";
  EXPECT_LT(logo.lit, 0.5);
  EXPECT_GT(intro.lit, 0.5) << "the intro's background fills the screen";
  // Full screen on a 16:10 screen: the design surface takes the screen's height and loses its
  // sides, so the picture reaches every edge.
  EXPECT_GT(intro.edges, 0.7) << "no black band at an edge";
  EXPECT_GT(menu.edges, 0.7);
  EXPECT_NE(intro.rgb, logo.rgb) << "the picture changes over time";
  EXPECT_NE(menu.rgb, intro.rgb) << "the intro moved on to the main menu";

  kill(game, SIGTERM);
  int status = -1;
  ASSERT_TRUE(waitForExit(game, 10, &status)) << "the game quits on SIGTERM";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const std::string prefs = (container / "Library/Preferences/net.vorlix.mac.plist").string();
  const Value saved = PropertyListFile::dictionaryWithContentsOfFile(prefs);
  // A first start wipes the defaults at its launch; what the game holds afterwards is saved.
  EXPECT_FALSE(saved["savedGames"].isNull()) << "the games in progress were saved on quit";
  EXPECT_FALSE(saved["currentVersion"].isNull());

  // A second start finds the saved state and runs as well.
  const pid_t again = spawn({VORLIX_GAME_BINARY});
  ASSERT_GT(again, 0);
  const Shot second = waitForLight(xvfb.display(), (review / "run-second-start.png").string(), 20.0);
  EXPECT_GT(second.lit, 0.02);
  kill(again, SIGTERM);
  ASSERT_TRUE(waitForExit(again, 10, &status));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const Value kept = PropertyListFile::dictionaryWithContentsOfFile(prefs);
  EXPECT_EQ(kept["currentVersion"], saved["currentVersion"]) << "the second start found the first one's defaults";
  EXPECT_TRUE(kept["FullScreen"].isBool()) << "the window's mode is recorded once the defaults are kept";
  std::filesystem::remove_all(container);
}

// `cmake --install` puts the game in bin/, its library in lib/ and the bundle in share/vorlix/;
// started from there, with no bundle beside it, the game finds that bundle: the maker's logo,
// a picture of the bundle, lights the screen.
TEST(GameRun, TheInstalledGameFindsItsLibraryAndBundle) {
  namespace fs = std::filesystem;
  const fs::path prefix = fs::temp_directory_path() / ("vorlix-install-test-" + std::to_string(getpid()));
  fs::remove_all(prefix);
  const fs::path build = fs::path(VORLIX_BUNDLE_DIR).parent_path();
  const std::string install =
      "'" VORLIX_CMAKE_COMMAND "' --install '" + build.string() + "' --prefix '" + prefix.string() + "' > /dev/null";
  ASSERT_EQ(std::system(install.c_str()), 0) << install;
  const fs::path game = prefix / "bin/vorlix-mac", bundle = prefix / "share/vorlix/vorlix-mac.resources";
  ASSERT_TRUE(fs::exists(game));
  EXPECT_TRUE(fs::exists(prefix / "lib/libChimebox.so.1"));
  EXPECT_FALSE(fs::exists(prefix / "bin/vorlix-mac.resources"));
  for (const auto& e : fs::recursive_directory_iterator(VORLIX_BUNDLE_DIR)) {
    if (!e.is_regular_file()) continue;
    EXPECT_TRUE(fs::exists(bundle / fs::relative(e.path(), VORLIX_BUNDLE_DIR))) << e.path().filename() << " not installed";
  }

  Xvfb xvfb;
  if (!xvfb.start()) GTEST_SKIP() << "Xvfb is not installed";
  const fs::path container = prefix / "container";
  fs::create_directories(container);
  setenv("DISPLAY", xvfb.display().c_str(), 1);
  setenv("VORLIX_CONTAINER", container.c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("ALSOFT_DRIVERS", "null", 1);
  unsetenv("VORLIX_BUNDLE");
  const pid_t pid = spawn({game.string()});
  ASSERT_GT(pid, 0);
  const fs::path review = build / "review";
  fs::create_directories(review);
  const Shot logo = waitForLight(xvfb.display(), (review / "run-installed-logo.png").string(), 20.0);
  kill(pid, SIGTERM);
  int status = -1;
  ASSERT_TRUE(waitForExit(pid, 10, &status)) << "the installed game quits on SIGTERM";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the installed game ran (its library was found)";
  EXPECT_GT(logo.lit, 0.02) << "the logo from the installed bundle shows";
  fs::remove_all(prefix);
}
