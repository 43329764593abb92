#pragma once
// The real game started on its own X server in a folder of the test's, with a file it reads put
// in another form (a folder, a pipe, a looping link, a sparse file of 100 GB ...), timed to its
// main menu and quit: what a start-up file's test (StartupFilesRun) and a bundle file's test
// (SoundFilesRun) share. A form's start is held against a clean start made on the same machine
// just before it, however loaded the machine is.
//
// The permissions only hold for an ordinary user: run as root, the game runs as nobody (65534)
// in folders given to it.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>

#include "../ScratchFolder.h"
#include "GameProcess.h"
#include "ScreenShot.h"
#include "ViewTree.h"
#include "Xvfb.h"

namespace startrun {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr uid_t kNobody = 65534;

enum class Form { Folder, Pipe, LoopingLink, LinkToZero, HugeSparseFile, NoRead, NoWrite, ReadOnlyFolder, ParentLoops };

inline std::string contentsOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Gives a tree to the game's user, links themselves and not what they lead to.
inline void giveTo(const fs::path& root, uid_t user) {
  if (::geteuid() != 0) return;
  EXPECT_EQ(::lchown(root.c_str(), user, user), 0) << root;
  std::error_code failure;
  for (fs::recursive_directory_iterator it(root, failure), end; !failure && it != end; it.increment(failure))
    EXPECT_EQ(::lchown(it->path().c_str(), user, user), 0) << it->path();
}

// Puts the form at `file` (the file is there to begin with).
inline void shape(Form form, const fs::path& file) {
  const fs::path parent = file.parent_path();
  std::error_code ignored;
  switch (form) {
    case Form::NoRead: ::chmod(file.c_str(), 0200); return;
    case Form::NoWrite: ::chmod(file.c_str(), 0400); return;
    case Form::ReadOnlyFolder: ::chmod(parent.c_str(), 0500); return;
    case Form::ParentLoops:
      fs::remove_all(parent, ignored);
      fs::create_symlink(parent, parent);
      return;
    default: break;
  }
  // The other forms stand in the file's place.
  fs::remove_all(file, ignored);
  switch (form) {
    case Form::Folder: fs::create_directory(file); break;
    case Form::Pipe:
      ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
      ::chmod(file.c_str(), 0644);
      break;
    case Form::LoopingLink: fs::create_symlink(file, file); break;
    case Form::LinkToZero: fs::create_symlink("/dev/zero", file); break;
    case Form::HugeSparseFile:
      std::ofstream(file).close();
      ::chmod(file.c_str(), 0600);
      ASSERT_EQ(::truncate(file.c_str(), 100LL << 30), 0) << "no disk space is used";
      break;
    default: break;
  }
}

// Seconds from the start until the main menu is on the screen; none when the game ended first
// or the menu never came.
inline std::optional<double> secondsToTheMenu(xsupport::GameProcess& game, Clock::time_point started) {
  std::optional<double> seconds;
  xsupport::waitUntil([&] {
    if (!game.running()) return true;
    const xsupport::ViewTree tree = xsupport::ViewTree::parse(game.viewTree());
    if (!tree.shown(tree.withImage("shared-og-uni-btn-red-1player.png"))) return false;
    seconds = std::chrono::duration<double>(Clock::now() - started).count();
    return true;
  });
  return seconds;
}

// Links to the build's program, library and bundle (a copy where the folder lies on another file
// system) in `folder`, whose program finds the library and the bundle beside it as it does in
// the build; a file of that bundle can be put in another form without touching the build's.
inline fs::path programCopy(const fs::path& folder) {
  const fs::path built(VORLIX_GAME_BINARY);
  fs::create_directories(folder);
  for (const fs::path& part : {built, built.parent_path() / "libChimebox.so.1", fs::path(VORLIX_BUNDLE_DIR)}) {
    // What a link (the library's versioned name) leads to, under the name the program asks for.
    std::error_code failure;
    const fs::path source = fs::canonical(part);
    fs::copy(source, folder / part.filename(), fs::copy_options::recursive | fs::copy_options::create_hard_links, failure);
    if (failure) fs::copy(source, folder / part.filename(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }
  ::chmod(folder.c_str(), 0755);
  return folder / built.filename();
}

// Whether `user` may reach `path` for `access` (X_OK: run a program, or enter a folder).
inline bool reaches(uid_t user, const fs::path& path, int access) {
  const pid_t child = ::fork();
  if (child == 0) _exit(::setgid(user) == 0 && ::setuid(user) == 0 && ::access(path.c_str(), access) == 0 ? 0 : 1);
  int status = 0;
  return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The game as `user` reaches it: the build's own program where that user may enter the build
// (a clone in root's 0700 home is not such a place), else a copy in `folder`.
inline fs::path programFor(std::optional<uid_t> user, const fs::path& folder) {
  const fs::path built(VORLIX_GAME_BINARY);
  if (!user || reaches(*user, built, X_OK)) return built;
  return programCopy(folder);
}

class StartRun : public ::testing::Test {
 protected:
  void SetUp() override {
    VORLIX_REQUIRE_XVFB(xvfb_.start("1024x576x24"));
    scratch_ = testsupport::makeScratchFolder(scratchName());
    if (::geteuid() == 0) {
      // The game must reach its own program and bundle as that user, and its scratch folder.
      user_ = kNobody;
      ::chmod(scratch_.c_str(), 0755);
      // A temporary folder private to root (libpam-tmpdir makes it inside a 0700 folder) is
      // out of that user's reach: the folder goes to the system's, open to every user.
      if (!reaches(*user_, scratch_, X_OK)) {
        std::error_code ignored;
        fs::remove_all(scratch_, ignored);
        scratch_ = testsupport::makeScratchFolder(scratchName(), P_tmpdir);
        ::chmod(scratch_.c_str(), 0755);
      }
    }
  }
  void TearDown() override {
    std::error_code ignored;
    if (!scratch_.empty()) fs::remove_all(scratch_, ignored);
  }
  virtual std::string scratchName() const = 0;

  // The game's environment for a run in `row`: its folder, its configuration, a home of its own.
  virtual xsupport::GameProcess::Environment environment(const fs::path& row) const {
    return {{"VORLIX_CONTAINER", (row / "game").string()},
            {"XDG_CONFIG_HOME", (row / "game" / "config").string()},
            {"XDG_DATA_HOME", (row / "data").string()},
            {"HOME", (row / "home").string()},
            // Game Center's store outside the game's folder; the network as it is, so that Game
            // Center opens its store at the start (offline, it is not opened then).
            {"VORLIX_GC_STORE", (row / "gamecenter.sqlite").string()},
            {"VORLIX_OFFLINE", ""}};
  }

  struct Run {
    std::optional<double> secondsToMenu;
    bool exitedWithZero = false;
    std::string log;
  };
  // Starts `program` (the fixture's own when none) in `row`, waits for its menu (keeping a
  // picture of it at `review`, if given), quits it.
  Run run(const fs::path& row, const fs::path& review = {}, const fs::path& program = {}) {
    fs::create_directories(row / "out");
    fs::create_directories(row / "home");
    fs::create_directories(row / "data");
    giveTo(row / "out", user_.value_or(::geteuid()));
    giveTo(row / "home", user_.value_or(::geteuid()));
    giveTo(row / "data", user_.value_or(::geteuid()));
    ::chmod(row.c_str(), 0755);
    Run result;
    {
      const auto started = Clock::now();
      // The process's own folder is "out" (its view tree goes there); the game's is set above.
      xsupport::GameProcess game((program.empty() ? program_ : program).string(), xvfb_.display(), environment(row),
                                 row / "out", row / "log.txt", user_);
      result.secondsToMenu = secondsToTheMenu(game, started);
      // The screen as the player finds it, with what the game told, once it stands still.
      if (!review.empty() && result.secondsToMenu) {
        fs::create_directories(review.parent_path());
        stillScreenshot(xvfb_.display());
        screenshot(xvfb_.display(), review.string());
      }
      result.exitedWithZero = game.stop();
    }
    result.log = contentsOf(row / "log.txt");
    return result;
  }

  // Whether a start with a form showed its menu within twice the time of a clean start, 2 s at
  // least. One start is one sample of a machine whose other work comes and goes (a package
  // built beside it, a disk flushing): a start slower than that is timed again, up to three
  // times in all, each beside a clean start made just before it (`again` makes the pair anew),
  // and one pair in time is enough; a start that reads the file whole or waits on it is slow at
  // every try.
  static ::testing::AssertionResult startsAsSoonAsACleanStart(double cleanSeconds, double seconds,
                                                              const std::function<std::pair<Run, Run>()>& again) {
    std::ostringstream tries;
    for (int attempt = 1;; ++attempt) {
      tries << "\n  " << seconds << " s, a clean start " << cleanSeconds << " s";
      if (seconds < std::max(2.0, 2 * cleanSeconds)) return ::testing::AssertionSuccess();
      if (attempt == 3) return ::testing::AssertionFailure() << "slower than twice a clean start at every try:" << tries.str();
      const auto [cleanRun, formRun] = again();
      if (!cleanRun.secondsToMenu || !formRun.secondsToMenu)
        return ::testing::AssertionFailure() << "a start timed again showed no menu:\n" << cleanRun.log << formRun.log;
      cleanSeconds = *cleanRun.secondsToMenu;
      seconds = *formRun.secondsToMenu;
    }
  }

  xsupport::Xvfb xvfb_;
  fs::path scratch_;
  fs::path program_;
  std::optional<uid_t> user_;
};

}  // namespace startrun
