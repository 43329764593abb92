// One game at a time on a player's files. A second start on a profile a running game holds
// tells the player (its alert, with one button to quit, and a line on its standard error) and
// ends with status 1 and no error of the X server (nor a wake-up sent to its window over another
// connection, which such an error came from), the profile's files and folders, bytes and
// times, as they were; a game
// killed leaves no hold behind, so the next start plays; and a second profile runs beside the
// first. The games run on one X server; each run's Game Center store and view dumps lie outside
// the profile, so that the profile holds the game's own files only.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>

#include "../ScratchFolder.h"
#include "CrossClientEvents.h"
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
  xsupport::CrossClientEvents wakeUps(xvfb_.display());
  ASSERT_TRUE(wakeUps.ok()) << "the X server records requests";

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
    // The Quit clicked in several second copies: an error of the X server as the window went
    // was seen at some clicks only.
    for (const std::string run : {"second", "second-again", "second-third"}) {
      SCOPED_TRACE(run);
      auto second = start("one", run);
      ViewTree told;
      ASSERT_TRUE(waitUntil([&] {
        told = ViewTree::parse(second->viewTree());
        return !told.ofClass("UIAlertView").empty();
      })) << "the second copy tells:\n" << logOf(run);
      std::string texts;
      for (const auto& v : told.views) texts += v.text + "\n";
      EXPECT_NE(texts.find("The game is already running"), std::string::npos) << texts;
      EXPECT_NE(texts.find((scratch_ / "one").string()), std::string::npos) << "names the files:\n" << texts;
      const auto buttons = told.ofClass("UIButton");
      ASSERT_EQ(buttons.size(), 1u) << texts;
      EXPECT_EQ(buttons[0].text, "Quit");
      EXPECT_NE(logOf(run).find("The game is already running with the files in " + (scratch_ / "one").string()),
                std::string::npos)
          << "the standard error tells:\n" << logOf(run);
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
      // The window goes without an error of the X server (which would end the game by itself,
      // with the same status).
      for (const char* xError : {"BadWindow", "X Error"})
        EXPECT_EQ(logOf(run).find(xError), std::string::npos) << "the Quit ends cleanly:\n" << logOf(run);
      // That error came at some quits only, under a window manager: a wake-up the game sent to
      // its own window over a second connection, still on its way as the window went. No game
      // here sends its window anything that way, so no quit can race one.
      EXPECT_EQ(wakeUps.sent(), "") << "events sent to a window of another connection";
      EXPECT_EQ(changesBetween(before, treeOf(scratch_ / "one")), "") << "the second copy changed the profile";
    }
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

// Whatever stands where the lock file goes and takes no lock (a folder, a pipe, a link, a file
// the game may not open for writing: one of another user's, mode 0600, when the tests run as
// root, a read-only one otherwise) is kept aside and told, and the game plays guarded: a second
// copy is refused. (Only a folder that itself refuses leaves the game unguarded:
// foundation_tests.ProcessLock.)
TEST_F(OneGamePerProfileRun, WhatStandsInTheLocksWayIsKeptAsideAndASecondCopyIsStillRefused) {
  VORLIX_REQUIRE_XVFB(xvfb_.start("1024x576x24"));
  const bool root = ::geteuid() == 0;
  const struct {
    const char* profile;
    std::function<void(const fs::path&)> put;
    bool keptAside;  // root opens another user's file: nothing is in its way
  } cases[] = {
      {"folder", [](const fs::path& p) { fs::create_directories(p); }, true},
      {"pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, true},
      {"link", [](const fs::path& p) {
         std::ofstream(p.string() + "-target").put('x');
         fs::create_symlink(p.string() + "-target", p);
       }, true},
      {"unwritable", [root](const fs::path& p) {
         std::ofstream(p).put('x');
         fs::permissions(p, root ? fs::perms::owner_read | fs::perms::owner_write : fs::perms::owner_read);
         if (root) {
           ASSERT_EQ(::chown(p.c_str(), 65534, 65534), 0);
         }
       }, !root},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.profile);
    const fs::path lock = scratch_ / c.profile / ".vorlix.lock";
    fs::create_directories(lock.parent_path());
    c.put(lock);
    auto game = start(c.profile, std::string(c.profile) + "-first");
    EXPECT_TRUE(waitUntil([&] { return atTheMenu(*game); })) << "the game plays:\n" << logOf(std::string(c.profile) + "-first");
    EXPECT_EQ(logOf(std::string(c.profile) + "-first").find("kept as " + lock.string() + ".damaged") != std::string::npos,
              c.keptAside)
        << logOf(std::string(c.profile) + "-first");
    const std::string second = std::string(c.profile) + "-second";
    auto refused = start(c.profile, second);
    EXPECT_TRUE(waitUntil([&] {
      return logOf(second).find("The game is already running with the files in") != std::string::npos;
    })) << "the second copy is refused:\n" << logOf(second);
    // Ended from outside as the player's Quit would: a refused start ends with status 1.
    ::kill(refused->pid(), SIGTERM);
    int status = -1;
    EXPECT_TRUE(refused->waitForExit(&status));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "status " << status;
    EXPECT_TRUE(game->stop()) << logOf(std::string(c.profile) + "-first");
  }
}

// Two copies of the game started at one instant on a profile whose lock's path holds a link
// (one that leads nowhere, one to a large file, sparse here): each finds it in its way, and yet
// exactly one plays and the other is refused as a second start is, pair after pair.
TEST_F(OneGamePerProfileRun, TwoCopiesStartedAtOneInstantOverALinkOnePlaysAndTheOtherIsRefused) {
  VORLIX_REQUIRE_XVFB(xvfb_.start("1024x576x24"));
  constexpr int kPairs = 4;
  const fs::path large = scratch_ / "large";
  std::ofstream(large).put('x');
  fs::resize_file(large, 60u * 1024 * 1024);
  for (int pair = 0; pair < kPairs; ++pair) {
    SCOPED_TRACE("pair " + std::to_string(pair));
    const std::string profile = "pair-" + std::to_string(pair);
    const fs::path lock = scratch_ / profile / ".vorlix.lock";
    fs::create_directories(lock.parent_path());
    fs::create_symlink(pair % 2 ? large : scratch_ / "nowhere", lock);
    const std::string runs[2] = {profile + "-a", profile + "-b"};
    for (const std::string& run : runs) fs::create_directories(scratch_ / run);
    std::unique_ptr<GameProcess> games[2] = {start(profile, runs[0]), start(profile, runs[1])};
    const auto refused = [&](int i) {
      return logOf(runs[i]).find("The game is already running with the files in") != std::string::npos;
    };
    const auto plays = [&](int i) { return atTheMenu(*games[i]); };
    ASSERT_TRUE(waitUntil([&] {
      return ((refused(0) || refused(1)) && (plays(0) || plays(1))) || (plays(0) && plays(1));
    })) << "one plays, one is refused:\n" << logOf(runs[0]) << "\n" << logOf(runs[1]);
    ASSERT_FALSE(plays(0) && plays(1)) << "both copies play:\n" << logOf(runs[0]) << "\n" << logOf(runs[1]);
    const int loser = refused(0) ? 0 : 1;
    EXPECT_FALSE(refused(1 - loser)) << "both are refused";
    // Ended from outside as the player's Quit would: a refused start ends with status 1.
    ::kill(games[loser]->pid(), SIGTERM);
    int status = -1;
    EXPECT_TRUE(games[loser]->waitForExit(&status));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "status " << status;
    EXPECT_TRUE(games[1 - loser]->stop()) << logOf(runs[1 - loser]);
  }
}
