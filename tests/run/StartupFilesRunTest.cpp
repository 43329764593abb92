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
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "../ScopedEnvironment.h"
#include "GKService.h"
#include "NSKeyedArchiver.h"
#include "NSPathUtilities.h"
#include "NSUserDefaults.h"
#include "PropertyListFile.h"
#include "StartRun.h"
#include "startup/StartupFiles.h"

namespace {

using namespace startrun;

const fs::path kReview = fs::path(VORLIX_BUNDLE_DIR).parent_path() / "review";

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

class StartupFilesRun : public StartRun, public ::testing::WithParamInterface<std::size_t> {
 protected:
  void SetUp() override {
    StartRun::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    program_ = programFor(user_, scratch_ / "program");
    locations_ = relativeLocations(scratch_ / "paths");
    readsTheConfiguration_ = StartupFiles::all()[GetParam()].path == &GKService::configurationPath;
  }
  std::string scratchName() const override { return "vorlix startup files"; }

  xsupport::GameProcess::Environment environment(const fs::path& row) const override {
    xsupport::GameProcess::Environment environment = StartRun::environment(row);
    // A form of a folder in the game's folder (the identity's below a looping link) does not
    // take the player's account with it, the store being outside it; the configuration's own
    // case leaves the store to it (a named store is not looked up there), the default one in
    // the game's folder.
    if (readsTheConfiguration_)
      for (auto& [name, value] : environment)
        if (name == "VORLIX_GC_STORE") value = "";
    return environment;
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

  // A start with `form` timed again beside a clean start made just before it.
  std::pair<Run, Run> timedAgain(const fs::path& profile, Form form, const fs::path& location) {
    const fs::path again = scratch_ / "again";
    copyOf(profile, again / "clean", std::nullopt, location);
    copyOf(profile, again / "form", form, location);
    std::pair<Run, Run> runs{run(again / "clean"), run(again / "form")};
    removeRow(again / "clean", location);
    removeRow(again / "form", location);
    return runs;
  }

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
      EXPECT_TRUE(startsAsSoonAsACleanStart(*clean.secondsToMenu, *start.secondsToMenu,
                                            [&] { return timedAgain(profile, form.form, location); }));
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
