// The lock a process holds on its folder and a file in it for as long as it lives: made where
// missing (empty, 0600, nothing written), found taken by a second holder, made afresh where
// something else stood in its way, held by the folder alone where no file can be made, and
// Unavailable, with a reason, only where the folder is not there (the game then plays
// unguarded). Two takes at one instant over what stands in the way never both hold it, and a
// lock another user's process holds is never taken from it. That a killed holder leaves no lock
// behind is seen with the real game (run_tests.OneGamePerProfileRun).
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <string>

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
// so that nothing left there turns the guard off; where it cannot be, the folder's lock guards,
// and only a folder that is not there leaves it off.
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
    bool keptAside = true;  // and a fresh file locked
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
      // The folder's lock guards where no file can be made.
      {"a file the player may not open in a folder it may not write",
       [](const fs::path& p) {
         std::ofstream(p).put('x');
         fs::permissions(p, fs::perms::owner_read);
       },
       false, Outcome::Held, false},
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
      if (c.keptAside != (!result.keptAs.empty() && ::access(result.keptAs.c_str(), F_OK) == 0)) std::_Exit(13);
      struct stat info {};
      if (c.keptAside && (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))) std::_Exit(14);
      if (ProcessLock::take(path.string()).outcome != Outcome::HeldElsewhere) std::_Exit(15);
      std::_Exit(0);
    });
    EXPECT_EQ(status, 0) << "10 user, 11 outcome, 12 reason, 13 kept aside, 14 fresh file, 15 guard";
    if (fs::exists(folder)) fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
  }
}

namespace {

// The player when the tests run as root (root could open any folder).
constexpr uid_t kPlayer = 65534;

// A pipe whose write end, once closed, lets go of the process that waits on its read end.
struct Barrier {
  int ends[2] = {-1, -1};
  Barrier() { EXPECT_EQ(::pipe(ends), 0); }
  ~Barrier() {
    for (const int end : ends)
      if (end >= 0) ::close(end);
  }
  void wait() {
    ::close(ends[1]);
    ends[1] = -1;
    char c = 0;
    while (::read(ends[0], &c, 1) < 0 && errno == EINTR) {
    }
  }
  void release() {
    ::close(ends[1]);
    ends[1] = -1;
  }
};

// Two processes that take the lock at "<base>-<n>/.vorlix.lock" for n = 0, 1 ..., both released
// for each n by one store to a number they share (each waits on it spinning, so that both go at
// once), each holding what it got until both have answered and then letting go of it (every
// descriptor the take kept). Made once for many pairs: a fork costs more than a pair of takes.
class TakersTogether {
 public:
  explicit TakersTogether(const fs::path& base)
      : go_(static_cast<std::atomic<int>*>(
            ::mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0))) {
    EXPECT_NE(go_, MAP_FAILED);
    new (go_) std::atomic<int>(0);
    for (int* ends : {answered_, done_}) EXPECT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    for (pid_t& taker : takers_) {
      taker = ::fork();
      if (taker == 0) takeEach(base);
    }
  }
  ~TakersTogether() {
    go_->store(-1);  // ends a taker that waits for a pair
    for (int* ends : {answered_, done_})
      for (int i : {0, 1}) ::close(ends[i]);
    for (const pid_t taker : takers_)
      if (taker > 0) testsupport::exitStatusWithin(taker, 60);
    ::munmap(go_, sizeof(std::atomic<int>));
  }
  TakersTogether(const TakersTogether&) = delete;
  TakersTogether& operator=(const TakersTogether&) = delete;

  // The two outcomes of the next pair ('0' + Outcome each, sorted), or "" when a taker failed.
  std::string next() {
    if (bytes(2) != "rr") return {};
    go_->fetch_add(1);
    std::string outcomes = bytes(2);
    if (::write(done_[1], "dd", 2) != 2 || outcomes.size() != 2) return {};
    std::sort(outcomes.begin(), outcomes.end());
    return outcomes;
  }

 private:
  [[noreturn]] void takeEach(const fs::path& base) {
    for (const int end : {answered_[0], done_[1]}) ::close(end);  // the test's ends
    // What each kept aside, told 400 times, would bury the test's own output.
    const int quiet = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (quiet < 0 || ::dup2(quiet, STDERR_FILENO) < 0) std::_Exit(1);
    if (::geteuid() == 0 && (::setgid(kPlayer) != 0 || ::setuid(kPlayer) != 0)) std::_Exit(1);
    // Every descriptor from here up is one a take kept.
    const unsigned kept = static_cast<unsigned>(std::max({quiet, answered_[1], done_[0]})) + 1;
    char c = 0;
    for (int pair = 0;; ++pair) {
      if (::write(answered_[1], "r", 1) != 1) std::_Exit(0);
      int go = 0;
      while ((go = go_->load()) == pair) {
      }
      if (go < 0) std::_Exit(0);
      const fs::path path = base.string() + "-" + std::to_string(pair) + "/.vorlix.lock";
      const char outcome = static_cast<char>('0' + static_cast<int>(ProcessLock::take(path.string()).outcome));
      if (::write(answered_[1], &outcome, 1) != 1 || ::read(done_[0], &c, 1) != 1) std::_Exit(0);
      ::close_range(kept, ~0u, 0);
    }
  }
  // `count` bytes of the takers' answers; fewer when they ended.
  std::string bytes(std::size_t count) {
    std::string got(count, ' ');
    std::size_t filled = 0;
    for (ssize_t n = 0; filled < count && (n = ::read(answered_[0], &got[filled], count - filled)) != 0;)
      if (n > 0) filled += static_cast<std::size_t>(n);
    got.resize(filled);
    return got;
  }

  std::atomic<int>* go_;  // the number of pairs released, in memory the takers share
  int answered_[2] = {-1, -1}, done_[2] = {-1, -1};
  pid_t takers_[2] = {-1, -1};
};

std::string outcomes(Outcome one, Outcome other) {
  std::string both{static_cast<char>('0' + static_cast<int>(one)), static_cast<char>('0' + static_cast<int>(other))};
  std::sort(both.begin(), both.end());
  return both;
}

}  // namespace

// Two starts at one instant over a link at the lock's path, which each judges to be in the way:
// one holds, the other finds it held, in every one of 200 pairs. A link to a large file (sparse
// here) is not copied aside, which would leave the path open the longer. Each also in a folder
// the player may write but not read (0300), which cannot be opened to be locked: there the
// file's lock guards alone.
TEST(ProcessLock, TwoTakesAtOneInstantOverALinkNeverBothHold) {
  constexpr int kPairs = 200;
  const testsupport::ScratchFolder scratch("vorlix process lock pairs");
  fs::permissions(scratch.path(), fs::perms::others_exec, fs::perm_options::add);
  const fs::path large = scratch / "large";
  std::ofstream(large).put('x');
  fs::resize_file(large, 60u * 1024 * 1024);
  const struct {
    const char* what;
    fs::path target;
    fs::perms folder;
  } cases[] = {
      {"a link that leads nowhere", scratch / "nowhere", fs::perms::owner_all},
      {"a link to a large file", large, fs::perms::owner_all},
      {"a link that leads nowhere, the folder not readable", scratch / "nowhere",
       fs::perms::owner_write | fs::perms::owner_exec},
      {"a link to a large file, the folder not readable", large, fs::perms::owner_write | fs::perms::owner_exec},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path base = scratch / std::to_string(&c - cases);
    TakersTogether takers(base);
    for (int pair = 0; pair < kPairs; ++pair) {
      const fs::path folder = base.string() + "-" + std::to_string(pair);
      fs::create_directory(folder);
      fs::create_symlink(c.target, folder / ".vorlix.lock");
      if (::geteuid() == 0) {
        ASSERT_EQ(::lchown(folder.c_str(), kPlayer, kPlayer), 0);
        ASSERT_EQ(::lchown((folder / ".vorlix.lock").c_str(), kPlayer, kPlayer), 0);
      }
      fs::permissions(folder, c.folder);
      const std::string got = takers.next();
      fs::permissions(folder, fs::perms::owner_all);
      // The first pair that goes wrong says it all.
      ASSERT_EQ(got, outcomes(Outcome::Held, Outcome::HeldElsewhere)) << "pair " << pair << " (0 held, 1 elsewhere, 2 unguarded)";
    }
  }
}

// A lock held by another user's process on a file of that user's, which the player may not
// open for writing: the player's take finds it held and moves nothing, whether that process
// holds the folder too (a copy of this release) or the file alone (an earlier one), and whether
// the player may read the file or not at all.
TEST(ProcessLock, ALockAnotherUsersProcessHoldsIsNeverTakenFromIt) {
  if (::geteuid() != 0) GTEST_SKIP() << "a file of another user's needs root to give it away";
  constexpr uid_t kNobody = kPlayer;
  const struct {
    const char* what;
    bool folderToo;
    mode_t mode;
  } cases[] = {
      {"a copy that holds the folder and its file, 0600", true, 0600},
      {"a copy that holds its file alone, 0600", false, 0600},
      {"a copy that holds its file alone, 0644", false, 0644},
  };
  const testsupport::ScratchFolder scratch("vorlix process lock other user");
  fs::permissions(scratch.path(), fs::perms::others_exec, fs::perm_options::add);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The player's folder.
    const fs::path folder = scratch / std::to_string(&c - cases);
    fs::create_directory(folder);
    ASSERT_EQ(::chown(folder.c_str(), kNobody, kNobody), 0);
    const fs::path path = folder / ".vorlix.lock";
    Barrier holding, done;
    const pid_t holder = ::fork();
    if (holder == 0) {
      ::close(holding.ends[0]);
      ::close(done.ends[1]);
      bool held = false;
      if (c.folderToo) {
        held = ProcessLock::take(path.string()).outcome == Outcome::Held;
      } else {
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        held = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
      }
      if (!held || ::chmod(path.c_str(), c.mode) != 0) std::_Exit(1);
      holding.release();
      done.wait();
      std::_Exit(0);
    }
    holding.wait();
    struct stat before {};
    ASSERT_EQ(::lstat(path.c_str(), &before), 0) << "the other user's copy holds its lock";
    const int status = testsupport::exitStatusOfFork([&] {
      if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) std::_Exit(10);
      const ProcessLock::Result result = ProcessLock::take(path.string());
      std::_Exit(result.outcome == Outcome::HeldElsewhere ? 0 : 11 + static_cast<int>(result.outcome));
    });
    EXPECT_EQ(status, 0) << "10 user, 11 held, 13 unavailable";
    struct stat after {};
    EXPECT_TRUE(::lstat(path.c_str(), &after) == 0 && after.st_ino == before.st_ino) << "the lock file was moved";
    EXPECT_FALSE(fs::exists(path.string() + ".damaged"));
    done.release();
    EXPECT_EQ(testsupport::exitStatusWithin(holder, 60), 0);
  }
}
