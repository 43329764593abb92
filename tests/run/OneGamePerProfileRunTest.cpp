// One game at a time on a player's files. A second start on a profile a running game holds
// tells the player (its alert, with one button to quit, and a line on its standard error) and
// ends with status 1, the profile's files and folders, bytes and times, as they were; a game
// killed leaves no hold behind, so the next start plays; and a second profile runs beside the
// first. The games run on one X server; each run's Game Center store and view dumps lie outside
// the profile, so that the profile holds the game's own files only.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>

#include "../ScratchFolder.h"
#include "GameInput.h"
#include "GameProcess.h"
#include "GameWindowFlow.h"
#include "Patience.h"
#include "ScreenShot.h"
#include "ViewTree.h"
#include "Xvfb.h"

namespace {

namespace fs = std::filesystem;
using xsupport::GameProcess;
using xsupport::ViewTree;
using xsupport::waitUntil;

const fs::path kReview = fs::path(VORLIX_BUNDLE_DIR).parent_path() / "review";

std::string contentsOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Everything below `root` and the root itself, as the disk has it: each entry's kind, mode,
// size, modification and change times, and a file's bytes or a link's target. A file made and
// removed again shows in its folder's times.
std::map<fs::path, std::string> treeOf(const fs::path& root) {
  std::map<fs::path, std::string> tree;
  const auto add = [&](const fs::path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return;
    std::string entry = std::to_string(info.st_mode) + " " + std::to_string(info.st_size) + " " +
                        std::to_string(info.st_mtim.tv_sec) + "." + std::to_string(info.st_mtim.tv_nsec) + " " +
                        std::to_string(info.st_ctim.tv_sec) + "." + std::to_string(info.st_ctim.tv_nsec) + " ";
    if (S_ISREG(info.st_mode)) entry += contentsOf(path);
    if (S_ISLNK(info.st_mode)) entry += fs::read_symlink(path).string();
    tree[path] = entry;
  };
  add(root);
  for (const auto& entry : fs::recursive_directory_iterator(root)) add(entry.path());
  return tree;
}

// The entries made, removed or changed from one tree to the other, a line each.
std::string changesBetween(const std::map<fs::path, std::string>& before, const std::map<fs::path, std::string>& after) {
  std::string changes;
  for (const auto& [path, entry] : after)
    if (!before.contains(path) || before.at(path) != entry) changes += path.string() + "\n";
  for (const auto& [path, entry] : before)
    if (!after.contains(path)) changes += path.string() + " (removed)\n";
  return changes;
}

bool atTheMenu(GameProcess& game) {
  const ViewTree tree = ViewTree::parse(game.viewTree());
  return tree.shown(tree.withImage("shared-og-uni-btn-red-1player.png"));
}

class OneGamePerProfileRun : public ::testing::Test {
 protected:
  // A game on the profile `name` (its folder in the scratch folder); the run's own folder
  // beside it (`run`) holds its view dumps, its Game Center store and its standard error.
  std::unique_ptr<GameProcess> start(const std::string& name, const std::string& run) {
    fs::create_directories(scratch_ / run);
    return std::make_unique<GameProcess>(VORLIX_GAME_BINARY, xvfb_.display(),
                                         GameProcess::Environment{{"VORLIX_CONTAINER", (scratch_ / name).string()}},
                                         scratch_ / run, scratch_ / run / "log.txt");
  }
  std::string logOf(const std::string& run) const { return contentsOf(scratch_ / run / "log.txt"); }

  xsupport::Xvfb xvfb_;
  testsupport::ScratchFolder scratch_{"vorlix one game per profile"};
};

}  // namespace

TEST_F(OneGamePerProfileRun, ASecondStartTellsAndEndsUntouchedAKillLeavesNoHoldAndProfilesRunSideBySide) {
  // The screen's size is the window's design size: the second copy's window, which never goes
  // full screen, stands at the screen's corner with its points on the screen's pixels.
  VORLIX_REQUIRE_XVFB(xvfb_.start("1440x810x24"));
  xsupport::GameInput input(xvfb_.display());
  ASSERT_TRUE(input.ok());

  auto first = start("one", "first");
  ASSERT_TRUE(waitUntil([&] { return atTheMenu(*first); })) << "the first game plays:\n" << logOf("first");

  {
    auto beside = start("two", "beside");
    EXPECT_TRUE(waitUntil([&] { return atTheMenu(*beside); })) << "another profile plays beside:\n" << logOf("beside");
    EXPECT_TRUE(beside->stop()) << logOf("beside");
  }

  // The first game is held still while the second starts, so that whatever changes in the
  // profile meanwhile is the second's doing. It keeps its hold.
  {
    ASSERT_EQ(::kill(first->pid(), SIGSTOP), 0);
    const struct Resume {
      pid_t pid;
      ~Resume() { ::kill(pid, SIGCONT); }
    } resume{first->pid()};
    const auto before = treeOf(scratch_ / "one");
    auto second = start("one", "second");
    ViewTree told;
    ASSERT_TRUE(waitUntil([&] {
      told = ViewTree::parse(second->viewTree());
      return !told.ofClass("UIAlertView").empty();
    })) << "the second copy tells:\n" << logOf("second");
    std::string texts;
    for (const auto& v : told.views) texts += v.text + "\n";
    EXPECT_NE(texts.find("The game is already running"), std::string::npos) << texts;
    EXPECT_NE(texts.find((scratch_ / "one").string()), std::string::npos) << "names the files:\n" << texts;
    const auto buttons = told.ofClass("UIButton");
    ASSERT_EQ(buttons.size(), 1u) << texts;
    EXPECT_EQ(buttons[0].text, "Quit");
    EXPECT_NE(logOf("second").find("The game is already running with the files in " + (scratch_ / "one").string()),
              std::string::npos)
        << "the standard error tells:\n" << logOf("second");
    // On the screen, over the first game: the window comes out with the alert in it (its
    // button's steel grey beside the title).
    const ViewTree::View& quit = buttons[0];
    fs::create_directories(kReview);
    stillScreenshot(xvfb_.display());
    const Shot shot = screenshot(xvfb_.display(), (kReview / "second-copy-told.png").string());
    const xsupport::ScreenPoint side = input.toScreen(quit.x + 10, quit.y + quit.height / 2);
    EXPECT_TRUE(runflow::isAlertButton(shot.pixel(side.x, side.y))) << "the alert is not on the screen";

    // Its end is looked at without taking its status, which the wait after it takes.
    const auto ended = [&] {
      siginfo_t info{};
      return ::waitid(P_PID, static_cast<id_t>(second->pid()), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
             info.si_pid == second->pid();
    };
    ASSERT_TRUE(xsupport::repeatUntil([&] { input.click(quit.x + quit.width / 2, quit.y + quit.height / 2); }, ended))
        << "the Quit button ends the second copy";
    int status = -1;
    ASSERT_TRUE(second->waitForExit(&status));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "status " << status;
    EXPECT_EQ(changesBetween(before, treeOf(scratch_ / "one")), "") << "the second copy changed the profile";
  }

  // The first is killed as a crash would end it: its hold goes with it.
  ::kill(first->pid(), SIGKILL);
  ASSERT_TRUE(first->waitForExit());
  first.reset();
  auto again = start("one", "again");
  EXPECT_TRUE(waitUntil([&] { return atTheMenu(*again); })) << "a start after the kill plays:\n" << logOf("again");
  EXPECT_EQ(logOf("again").find("already running"), std::string::npos) << logOf("again");
  EXPECT_TRUE(again->stop()) << logOf("again");
}

// Where no lock can be kept (here a folder stands where the lock file goes; a read-only folder
// or a file system without locks are the same to the game), the game plays as it did before
// there was one, and says on its standard error that a second copy would go unnoticed.
TEST_F(OneGamePerProfileRun, AProfileThatCannotBeLockedStillPlays) {
  VORLIX_REQUIRE_XVFB(xvfb_.start("1024x576x24"));
  fs::create_directories(scratch_ / "unlockable" / ".vorlix.lock");
  auto game = start("unlockable", "unlockable");
  EXPECT_TRUE(waitUntil([&] { return atTheMenu(*game); })) << "the game plays:\n" << logOf("unlockable");
  EXPECT_NE(logOf("unlockable").find("cannot be locked"), std::string::npos) << logOf("unlockable");
  EXPECT_TRUE(game->stop()) << logOf("unlockable");
}
