// The lock a process holds on a file for as long as it lives: made where missing (empty, 0600,
// nothing written), found taken by a second holder, and Unavailable, with a reason, wherever no
// lock can be kept on a regular file of its own (the game then plays unguarded). That a killed
// holder leaves no lock behind is seen with the real game (run_tests.OneGamePerProfileRun).
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "../ScratchFolder.h"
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

TEST(ProcessLock, WhereNoLockCanBeKeptItIsUnavailableWithAReason) {
  const struct {
    const char* what;
    bool folderMade;
    std::function<void(const fs::path&)> put;
  } cases[] = {
      {"a folder in its place", true, [](const fs::path& p) { fs::create_directory(p); }},
      {"a link to a file in its place (not followed)", true,
       [](const fs::path& p) {
         std::ofstream(p.string() + "-target").put('x');
         fs::create_symlink(p.string() + "-target", p);
       }},
      {"a pipe in its place", true, [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
      {"its folder missing", false, [](const fs::path&) {}},
  };
  const testsupport::ScratchFolder scratch("vorlix process lock");
  int row = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path folder = scratch / std::to_string(++row);
    const fs::path path = folder / ".vorlix.lock";
    if (c.folderMade) fs::create_directory(folder);
    c.put(path);
    const ProcessLock::Result result = ProcessLock::take(path.string());
    EXPECT_EQ(result.outcome, Outcome::Unavailable);
    EXPECT_FALSE(result.reason.empty());
    EXPECT_NE(fs::symlink_status(path).type(), fs::file_type::regular) << "nothing was made in its place";
  }
}
