// The lock a process holds on a file for as long as it lives: made where missing (empty, 0600,
// nothing written), found taken by a second holder, made afresh where something else stood in its
// way, and Unavailable, with a reason, only where the folder refuses (the game then plays
// unguarded). That a killed
// holder leaves no lock behind is seen with the real game (run_tests.OneGamePerProfileRun).
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "../ScratchFolder.h"
#include "../SecondProcess.h"
#include "ProcessLock.h"

namespace {
namespace fs = std::filesystem;
using Outcome = ProcessLock::Outcome;
}  // namespace

TEST(ProcessLock, AMissingFileIsMadeAndHeldAndASecondHolderFindsItTaken) {
  const testsupport::ScratchFolder scratch("vorlix process lock");
  const fs::path path = scratch / ".vorlix.lock";
  EXPECT_EQ(ProcessLock::take(path.string()).outcome, Outcome::Held);
  struct stat info {};
  ASSERT_EQ(::lstat(path.c_str(), &info), 0);
  EXPECT_TRUE(S_ISREG(info.st_mode));
  EXPECT_EQ(info.st_mode & 07777, 0600u);
  EXPECT_EQ(info.st_size, 0);
  // Another descriptor is another holder, as another process is.
  EXPECT_EQ(ProcessLock::take(path.string()).outcome, Outcome::HeldElsewhere);
}

// Whatever stands at the path that no lock can be kept on is kept aside and a fresh file locked,
// so that nothing left there turns the guard off; only a folder that refuses leaves it off.
// The player without the right to open a file for writing is "nobody" when the tests run as
// root (a forked copy takes that user), the tests' own user with the file made read-only
// otherwise.
TEST(ProcessLock, WhatStandsInTheLocksWayIsKeptAsideAndOnlyAFolderThatRefusesLeavesItUnavailable) {
  constexpr uid_t kNobody = 65534;
  const bool root = ::geteuid() == 0;
  const struct {
    const char* what;
    std::function<void(const fs::path&)> put;
    bool folderWritable;  // by the player
    Outcome outcome;
  } cases[] = {
      {"a folder in its place", [](const fs::path& p) { fs::create_directory(p); }, true, Outcome::Held},
      {"a link to a file in its place (not followed)",
       [](const fs::path& p) {
         std::ofstream(p.string() + "-target").put('x');
         fs::create_symlink(p.string() + "-target", p);
       },
       true, Outcome::Held},
      {"a pipe in its place", [](const fs::path& p) {
         ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0);
         fs::permissions(p, fs::perms::all);  // opened: not a regular file
       },
       true, Outcome::Held},
      {"a file the player may not open for writing",
       [](const fs::path& p) {
         std::ofstream(p).put('x');
         fs::permissions(p, fs::perms::owner_read);
       },
       true, Outcome::Held},
      {"its folder missing", [](const fs::path& p) { fs::remove(p.parent_path()); }, true, Outcome::Unavailable},
      {"a file the player may not open in a folder it may not write",
       [](const fs::path& p) {
         std::ofstream(p).put('x');
         fs::permissions(p, fs::perms::owner_read);
       },
       false, Outcome::Unavailable},
  };
  const testsupport::ScratchFolder scratch("vorlix process lock");
  if (root) fs::permissions(scratch.path(), fs::perms::others_exec, fs::perm_options::add);
  int row = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path folder = scratch / std::to_string(++row);
    const fs::path path = folder / ".vorlix.lock";
    fs::create_directory(folder);
    c.put(path);
    if (fs::exists(folder)) {
      if (root && c.folderWritable) {
        ASSERT_EQ(::chown(folder.c_str(), kNobody, kNobody), 0);
      } else if (!c.folderWritable) {
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                    fs::perms::others_exec);
      }
    }
    // In a copy of this process, as the player, so that the lock it takes goes with it.
    const int status = testsupport::exitStatusOfFork([&] {
      if (root && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) std::_Exit(10);
      const ProcessLock::Result result = ProcessLock::take(path.string());
      if (result.outcome != c.outcome) std::_Exit(11);
      if (c.outcome == Outcome::Unavailable) std::_Exit(result.reason.empty() ? 12 : 0);
      if (result.keptAs.empty() || ::access(result.keptAs.c_str(), F_OK) != 0) std::_Exit(13);
      struct stat info {};
      if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) std::_Exit(14);
      if (ProcessLock::take(path.string()).outcome != Outcome::HeldElsewhere) std::_Exit(15);
      std::_Exit(0);
    });
    EXPECT_EQ(status, 0) << "10 user, 11 outcome, 12 reason, 13 kept aside, 14 fresh file, 15 guard";
    if (fs::exists(folder)) fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
  }
}
