// Every file the game reads as it starts (StartupFiles), in every form a path can take: a
// folder, a pipe, a link that loops, a link to /dev/zero, a sparse file of 100 GB, one the
// player may not read, one the player may not write, in a folder the player may not write, and
// below a folder that is a looping link. Each start shows its first screen about as soon as a
// clean start does, ends with status 0 at the quit, tells what it refused (its standard error
// names the file, or the folder that loops), keeps the other files as they were, and makes no
// file open to anyone but its player.
//
// The permissions only hold for an ordinary user: run as root, the game runs as nobody (65534)
// in folders given to it (in the system's temporary folder when root's own is private). One
// case per file runs its forms one after the other, on one X server.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "../ScopedEnvironment.h"
#include "../ScratchFolder.h"
#include "GKService.h"
#include "GameProcess.h"
#include "ScreenShot.h"
#include "NSKeyedArchiver.h"
#include "NSPathUtilities.h"
#include "NSUserDefaults.h"
#include "PropertyListFile.h"
#include "ViewTree.h"
#include "Xvfb.h"
#include "startup/StartupFiles.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr uid_t kNobody = 65534;
const fs::path kReview = fs::path(VORLIX_BUNDLE_DIR).parent_path() / "review";

enum class Form { Folder, Pipe, LoopingLink, LinkToZero, HugeSparseFile, NoRead, NoWrite, ReadOnlyFolder, ParentLoops };

const struct {
  const char* name;
  Form form;
  bool refused;  // the game cannot take the file as it is, and says so
} kForms[] = {
    {"a folder", Form::Folder, true},
    {"a pipe", Form::Pipe, true},
    {"a link that loops", Form::LoopingLink, true},
    {"a link to /dev/zero", Form::LinkToZero, true},
    {"a sparse file of 100 GB", Form::HugeSparseFile, true},
    {"no read permission", Form::NoRead, true},
    {"no write permission", Form::NoWrite, false},
    {"in a folder that may not be written", Form::ReadOnlyFolder, false},
    {"below a folder that is a looping link", Form::ParentLoops, true},
};

std::string contentsOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Where each file of the table lies, relative to the game's folder: the game's own rules, asked
// in this process for a folder of the test's (the configuration folder inside it, as the runs
// below have theirs).
std::vector<fs::path> relativeLocations(const fs::path& folder) {
  const ScopedEnvironment config("XDG_CONFIG_HOME", (folder / "config").c_str());
  setContainerDirectory(folder.string());
  NSUserDefaults::resetStandardUserDefaults();
  std::vector<fs::path> locations;
  for (const StartupFiles::File& file : StartupFiles::all())
    locations.push_back(fs::path(file.path()).lexically_relative(folder));
  NSUserDefaults::resetStandardUserDefaults();
  setContainerDirectory("");
  return locations;
}

// A small file of the kind the name says, as the game would write it, for a file one start does
// not make (the payment queue, the achievement cache, the configuration).
void seed(const fs::path& file) {
  fs::create_directories(file.parent_path());
  if (file.extension() == ".archive")
    ASSERT_TRUE(NSKeyedArchiver::archiveRootObject_toFile(Value(Dictionary{}), file.string())) << file;
  else if (file.extension() == ".conf")
    std::ofstream(file) << "# the store is the default one\n";
  else
    ASSERT_TRUE(PropertyListFile::writeToFile_atomically(Value(Dictionary{{Value("kept"), Value(true)}}), file.string(), true))
        << file;
}

// Gives a tree to the game's user, links themselves and not what they lead to.
void giveTo(const fs::path& root, uid_t user) {
  if (::geteuid() != 0) return;
  EXPECT_EQ(::lchown(root.c_str(), user, user), 0) << root;
  std::error_code failure;
  for (fs::recursive_directory_iterator it(root, failure), end; !failure && it != end; it.increment(failure))
    EXPECT_EQ(::lchown(it->path().c_str(), user, user), 0) << it->path();
}

struct Entry {
  bool regular = false;
  mode_t mode = 0;
};
std::map<fs::path, Entry> entriesBelow(const fs::path& root) {
  std::map<fs::path, Entry> found;
  std::error_code failure;
  for (fs::recursive_directory_iterator it(root, failure), end; !failure && it != end; it.increment(failure)) {
    struct stat info {};
    if (::lstat(it->path().c_str(), &info) == 0) found[it->path()] = {S_ISREG(info.st_mode) != 0, info.st_mode & 07777};
  }
  return found;
}

// Puts the form at `file` (every file of the profile is there to begin with).
void shape(Form form, const fs::path& file) {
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
std::optional<double> secondsToTheMenu(xsupport::GameProcess& game, Clock::time_point started) {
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

// Whether `user` may reach `path` for `access` (X_OK: run a program, or enter a folder).
bool reaches(uid_t user, const fs::path& path, int access) {
  const pid_t child = ::fork();
  if (child == 0) _exit(::setgid(user) == 0 && ::setuid(user) == 0 && ::access(path.c_str(), access) == 0 ? 0 : 1);
  int status = 0;
  return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The game as `user` reaches it: the build's own program where that user may enter the build
// (a clone in root's 0700 home is not such a place), else links to its program, library and
// bundle (a copy where the temporary folder lies on another file system) in `folder`, whose
// program finds the library and the bundle beside it as it does in the build.
fs::path programFor(std::optional<uid_t> user, const fs::path& folder) {
  const fs::path built(VORLIX_GAME_BINARY);
  if (!user || reaches(*user, built, X_OK)) return built;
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

class StartupFilesRun : public ::testing::TestWithParam<std::size_t> {
 protected:
  void SetUp() override {
    VORLIX_REQUIRE_XVFB(xvfb_.start("1024x576x24"));
    scratch_ = testsupport::makeScratchFolder("vorlix startup files");
    if (::geteuid() == 0) {
      // The game must reach its own program and bundle as that user, and its scratch folder.
      user_ = kNobody;
      ::chmod(scratch_.c_str(), 0755);
      // A temporary folder private to root (libpam-tmpdir makes it inside a 0700 folder) is
      // out of that user's reach: the folder goes to the system's, open to every user.
      if (!reaches(*user_, scratch_, X_OK)) {
        fs::remove_all(scratch_);
        scratch_ = testsupport::makeScratchFolder("vorlix startup files", P_tmpdir);
        ::chmod(scratch_.c_str(), 0755);
      }
    }
    program_ = programFor(user_, scratch_ / "program");
    locations_ = relativeLocations(scratch_ / "paths");
    readsTheConfiguration_ = StartupFiles::all()[GetParam()].path == &GKService::configurationPath;
  }
  void TearDown() override {
    std::error_code ignored;
    if (!scratch_.empty()) fs::remove_all(scratch_, ignored);
  }

  // The game's environment for a run in `row`: its folder, its configuration, a home of its own.
  xsupport::GameProcess::Environment environment(const fs::path& row) const {
    return {{"VORLIX_CONTAINER", (row / "game").string()},
            {"XDG_CONFIG_HOME", (row / "game" / "config").string()},
            {"XDG_DATA_HOME", (row / "data").string()},
            {"HOME", (row / "home").string()},
            // Game Center's store outside the game's folder, so that a form of a folder in it
            // (the identity's below a looping link) does not take the player's account with it;
            // the configuration's own case leaves the store to it (a named store is not looked
            // up there), the default one in the game's folder. The network as it is, so that
            // Game Center opens its store at the start (offline, it is not opened then).
            {"VORLIX_GC_STORE", readsTheConfiguration_ ? "" : (row / "gamecenter.sqlite").string()},
            {"VORLIX_OFFLINE", ""}};
  }

  struct Run {
    std::optional<double> secondsToMenu;
    bool exitedWithZero = false;
    std::string log;
  };
  // Starts the game in `row`, waits for its menu (keeping a picture of it at `review`, if
  // given), quits it.
  Run run(const fs::path& row, const fs::path& review = {}) {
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
      xsupport::GameProcess game(program_.string(), xvfb_.display(), environment(row), row / "out",
                                 row / "log.txt", user_);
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

  // A copy of the returning player's folder at `row`, with `form` in the place of the file at
  // `location`, given to the game's user.
  void copyOf(const fs::path& profile, const fs::path& row, std::optional<Form> form, const fs::path& location) const {
    fs::create_directories(row.parent_path());
    fs::copy(profile, row, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    if (form) shape(*form, row / "game" / location);
    giveTo(row, user_.value_or(::geteuid()));
  }
  // A row goes with its folders made writable again (a form takes that right from the file's).
  static void removeRow(const fs::path& row, const fs::path& location) {
    ::chmod((row / "game" / location).parent_path().c_str(), 0700);
    std::error_code ignored;
    fs::remove_all(row, ignored);
  }

  // Whether a start with `form` showed its menu within twice the time of a clean start, 2 s at
  // least. One start is one sample of a machine whose other work comes and goes (a package
  // built beside it, a disk flushing): a start slower than that is timed again, up to three
  // times in all, each beside a clean start made just before it, and one pair in time is enough;
  // a start that reads the file whole or waits on it is slow at every try.
  ::testing::AssertionResult startsAsSoonAsACleanStart(const fs::path& profile, Form form, const fs::path& location,
                                                       double cleanSeconds, double seconds) {
    std::ostringstream tries;
    for (int attempt = 1;; ++attempt) {
      tries << "\n  " << seconds << " s, a clean start " << cleanSeconds << " s";
      if (seconds < std::max(2.0, 2 * cleanSeconds)) return ::testing::AssertionSuccess();
      if (attempt == 3) return ::testing::AssertionFailure() << "slower than twice a clean start at every try:" << tries.str();
      const fs::path again = scratch_ / "again";
      copyOf(profile, again / "clean", std::nullopt, location);
      copyOf(profile, again / "form", form, location);
      const Run cleanRun = run(again / "clean");
      const Run formRun = run(again / "form");
      removeRow(again / "clean", location);
      removeRow(again / "form", location);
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
  std::vector<fs::path> locations_;
  bool readsTheConfiguration_ = false;
};

TEST_P(StartupFilesRun, EachFormStartsQuitsTellsAndLosesNothing) {
  const std::size_t index = GetParam();
  const StartupFiles::File& file = StartupFiles::all()[index];
  const fs::path location = locations_[index];

  // A returning player's folder: one start made it (the files it does not make are seeded), a
  // second settled it and gives the time a clean start takes on this machine, however loaded.
  const fs::path profile = scratch_ / "profile";
  fs::create_directories(profile / "game");
  giveTo(profile, user_.value_or(::geteuid()));
  const Run first = run(profile);
  ASSERT_TRUE(first.secondsToMenu && first.exitedWithZero) << "a fresh start:\n" << first.log;
  for (const fs::path& l : locations_)
    if (!fs::exists(profile / "game" / l)) seed(profile / "game" / l);
  giveTo(profile, user_.value_or(::geteuid()));
  const Run clean = run(profile);
  ASSERT_TRUE(clean.secondsToMenu && clean.exitedWithZero) << "a clean start:\n" << clean.log;
  std::map<fs::path, std::string> kept;
  for (const fs::path& l : locations_) kept[l] = contentsOf(profile / "game" / l);
  fs::remove_all(profile / "out");
  fs::remove(profile / "log.txt");

  for (const auto& form : kForms) {
    SCOPED_TRACE(std::string(file.what) + " (" + location.string() + ") as " + form.name);
    const fs::path row = scratch_ / ("row " + std::to_string(static_cast<int>(form.form)));
    const fs::path game = row / "game";
    const fs::path path = game / location;
    copyOf(profile, row, form.form, location);
    const std::map<fs::path, Entry> before = entriesBelow(row);

    const Run start = run(row, form.form == Form::Pipe ? kReview / ("startup-files-" + std::to_string(index) + "-pipe.png")
                                                       : fs::path());
    // Every form is tried: a start that never showed its menu is one failure, and the next form
    // goes on.
    EXPECT_TRUE(start.secondsToMenu) << "the menu never came:\n" << start.log;
    if (start.secondsToMenu) {
      EXPECT_TRUE(startsAsSoonAsACleanStart(profile, form.form, location, *clean.secondsToMenu, *start.secondsToMenu));
    }
    EXPECT_TRUE(start.exitedWithZero) << start.log;
    if (form.refused) {
      const fs::path named = form.form == Form::ParentLoops ? path.parent_path() : path;
      EXPECT_NE(start.log.find(named.string()), std::string::npos) << "the refusal is told:\n" << start.log;
    }
    // The other files hold what they held (those below a folder the row made a loop are gone).
    for (const fs::path& other : locations_) {
      if (other == location || (form.form == Form::ParentLoops && (game / other).string().starts_with(path.parent_path().string() + "/")))
        continue;
      EXPECT_EQ(contentsOf(game / other), kept[other]) << other << " kept";
    }
    // What the game made is its player's alone; a moved-aside file is the one that stood there.
    for (const auto& [made, entry] : entriesBelow(row)) {
      if (!entry.regular || before.contains(made) || made.string().find(".damaged") != std::string::npos ||
          !(made.string().starts_with(game.string() + "/") || made.string().starts_with((row / "data").string() + "/")))
        continue;
      EXPECT_EQ(entry.mode, 0600u) << made << " was made open to others";
    }
    removeRow(row, location);
  }
}

INSTANTIATE_TEST_SUITE_P(File, StartupFilesRun, ::testing::Range<std::size_t>(0, StartupFiles::all().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                           std::string name;
                           bool upper = true;
                           for (const char c : std::string(StartupFiles::all()[info.param].what)) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) {
                               upper = true;
                               continue;
                             }
                             name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
                             upper = false;
                           }
                           return name;
                         });

}  // namespace
