#include "DamagedFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "FileContents.h"
#include "NSData.h"
#include "TestHookNumber.h"
#include "NSLog.h"
#include "NSNotificationCenter.h"
#include "UnsavedFiles.h"

namespace {

// No reader of the game takes more than this (the property lists' limit): a larger file was
// refused unread, and reading two of them through to compare would cost what refusing saved.
constexpr std::uintmax_t kLargestCompared = 64u * 1024 * 1024;

// Whether two regular files hold the same bytes; a file that cannot be read, or one larger
// than any the game reads, holds none of them (it is kept as a copy of its own). Both are read
// a slice at a time through the one reader, which refuses anything but a regular file as
// opened (a pipe put there never holds the game up).
bool sameBytes(const std::string& one, const std::string& other) {
  constexpr std::size_t kSlice = 64 * 1024;
  for (std::uint64_t offset = 0; offset <= kLargestCompared; offset += kSlice) {
    const FileContents left = FileContents::readSlice(one, offset, kSlice);
    const FileContents right = FileContents::readSlice(other, offset, kSlice);
    if (!left.ok() || !right.ok() || left.data() != right.data()) return false;
    if (left.data().size() < kSlice) return true;
  }
  return false;
}

// The first of "<base>", "<base>-2", "<base>-3" ... that is free, or one that `holds` the bytes
// already (`held` set). A name taken by anything, a link to nothing included, is never reused.
std::string asideName(const std::string& base, const std::function<bool(const std::string&)>& holds, bool& held) {
  std::string aside = base;
  held = false;
  struct stat info {};
  for (int n = 2; ::lstat(aside.c_str(), &info) == 0; ++n) {
    if ((held = holds(aside))) break;
    aside = base + "-" + std::to_string(n);
  }
  return aside;
}

// A change a repair made on the disk; the fail-point ends the process after the one it names.
void stepDone() {
  static const long exitAfter = static_cast<long>(TestHookNumber::read(DamagedFile::kFailPointVariable).value_or(0));
  static std::atomic<long> done{0};
  if (exitAfter > 0 && ++done == exitAfter) {
    std::fflush(nullptr);
    std::_Exit(DamagedFile::kFailPointExitStatus);
  }
}

// Gives the bytes of `path` (lstat'ed as `info`) the name `aside`: a hard link, else a copy of
// a regular file the game could read. A link that leads to a regular file is copied, since the
// game's writes go through it to that file; any other link is kept itself (a hard link of the
// link). Only where nothing else can be made (a folder, or a file larger than any reader takes
// on a file system without links) is the file renamed; `stays` tells whether it is still at
// `path`.
bool keepBytesOf(const std::string& path, const struct stat& info, const std::string& aside, bool& stays) {
  stays = true;
  const auto copy = [&] {
    const FileContents file = FileContents::read(path, kLargestCompared);
    return file.ok() && NSData::writeToFile_atomically(file.data(), aside, true);
  };
  if (S_ISLNK(info.st_mode) && copy()) return true;
  if (!S_ISDIR(info.st_mode) && ::link(path.c_str(), aside.c_str()) == 0) return true;
  if (S_ISREG(info.st_mode) && static_cast<std::uintmax_t>(info.st_size) <= kLargestCompared && copy()) return true;
  stays = false;
  return std::rename(path.c_str(), aside.c_str()) == 0;
}

enum class Then { Replaced, Removed };

void tellKept(const std::string& path, const std::string& what, const std::string& why, const std::string& aside,
              bool held, bool tell) {
  NSLogMessage(what + " " + path + " cannot be read whole (" + why + "); " +
               (held ? "the same bytes are kept as " : "kept as ") + aside);
  // Once the game is ending its observers may be gone; the standard error has said it.
  if (tell && UnsavedFiles::isPosting())
    NSNotificationCenter::defaultCenter().postNotificationName_object_userInfo(
        DamagedFileKeptAsideNotification, Value(),
        Value(Dictionary{{Value("path"), Value(path)}, {Value("keptAs"), Value(aside)}, {Value("reason"), Value(why)}}));
}

std::string keep(const std::string& path, const std::string& what, const std::string& why, Then then, bool tell) {
  struct stat info {};
  bool held = false;
  std::string aside;
  bool stays = true;
  bool kept = ::lstat(path.c_str(), &info) == 0;
  if (kept) {
    aside = asideName(path + ".damaged", [&](const std::string& other) {
      struct stat otherInfo {};
      if (::lstat(other.c_str(), &otherInfo) == 0 && otherInfo.st_dev == info.st_dev && otherInfo.st_ino == info.st_ino)
        return true;
      return !S_ISDIR(info.st_mode) && sameBytes(path, other);
    }, held);
    kept = held || keepBytesOf(path, info, aside, stays);
  }
  if (!kept) {
    NSLogMessage(what + " " + path + " cannot be read whole (" + why + ") and cannot be kept aside: " +
                 std::strerror(errno));
    return {};
  }
  if (!held) stepDone();
  if (then == Then::Removed && stays) {
    if (::unlink(path.c_str()) != 0) {
      NSLogMessage(what + " " + path + " cannot be read whole (" + why + "); its bytes are kept as " + aside +
                   ", but it cannot be taken away: " + std::strerror(errno));
      return {};
    }
    stepDone();
  }
  tellKept(path, what, why, aside, held, tell);
  return aside;
}

// A name of this process's own beside `path` that nothing stands at, for an entry taken away
// from `path` while it is judged.
std::string takenName(const std::string& path) {
  static std::atomic<unsigned> taken{0};
  std::string name;
  struct stat info {};
  do {
    name = path + ".taken-" + std::to_string(::getpid()) + "-" + std::to_string(++taken);
  } while (::lstat(name.c_str(), &info) == 0);
  return name;
}

// Gives the entry at `from` (a name of this process's own) the name `to` without replacing
// anything there: a hard link, then the old name removed. A folder, which takes no hard link
// (and a file where the file system makes none), by a rename once nothing stands at `to`: a
// folder is never a lock, and an empty folder made there meanwhile is all it could replace.
bool renameWithoutReplacing(const std::string& from, const std::string& to, bool folder) {
  if (!folder && ::link(from.c_str(), to.c_str()) == 0) return ::unlink(from.c_str()) == 0;
  if (!folder && errno == EEXIST) return false;
  // A file system without hard links: the rename, once nothing stands at `to`.
  struct stat info {};
  if (::lstat(to.c_str(), &info) == 0) {
    errno = EEXIST;
    return false;
  }
  return std::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace

std::string DamagedFile::keepAside(const std::string& path, const std::string& what, const std::string& why) {
  return keep(path, what, why, Then::Replaced, false);
}

std::string DamagedFile::moveAside(const std::string& path, const std::string& what, const std::string& why) {
  return keep(path, what, why, Then::Removed, false);
}

std::string DamagedFile::keepAsideAndTell(const std::string& path, const std::string& what, const std::string& why) {
  return keep(path, what, why, Then::Replaced, true);
}

std::string DamagedFile::moveAsideAndTell(const std::string& path, const std::string& what, const std::string& why) {
  return keep(path, what, why, Then::Removed, true);
}

std::string DamagedFile::moveAsideIfJudged(const std::string& path, const std::string& what, const std::string& why,
                                           const std::function<bool(const struct stat&)>& isJudged) {
  // The rename is the one step that acts on the entry at `path`, and it is atomic: what it took
  // is looked at under a name no other process uses, where nothing can replace it. Whatever
  // stood there at that instant is either what was judged (kept aside) or is put back by a
  // link, which fails rather than replace anything. What is left is the moment between the two
  // steps, when `path` is empty: a process that makes its file there then and finds its lock
  // taken keeps it, and what was taken is kept aside instead of put back (nothing is lost). A
  // file that was a lock held at that instant is then held away from `path`; only a third start
  // within that moment, as the rename takes a fresh lock from under a second, can come to it.
  const std::string taken = takenName(path);
  if (std::rename(path.c_str(), taken.c_str()) != 0) {
    NSLogMessage(what + " " + path + " cannot be read whole (" + why + ") and cannot be taken away: " +
                 std::strerror(errno));
    return {};
  }
  stepDone();
  struct stat info {};
  if (::lstat(taken.c_str(), &info) != 0) return {};
  const bool folder = S_ISDIR(info.st_mode);
  const bool judged = isJudged(info);
  if (!judged && renameWithoutReplacing(taken, path, folder)) return {};
  // Kept as moveAside keeps it, by the same names, but never copied: nothing was written
  // through it here, and a link that leads to a large file leaves that file where it is.
  bool held = false;
  std::string aside;
  do {
    aside = asideName(path + ".damaged", [&](const std::string& other) {
      return S_ISREG(info.st_mode) && sameBytes(taken, other);
    }, held);
  } while (!held && !renameWithoutReplacing(taken, aside, folder) && errno == EEXIST);
  if (held) {
    ::unlink(taken.c_str());
  } else if (::lstat(taken.c_str(), &info) == 0) {
    aside = taken;
  }
  stepDone();
  tellKept(path, what, why, aside, held, false);
  return judged ? aside : std::string();
}

bool DamagedFile::replace(const std::string& path, const std::string& what, const std::string& why,
                          const std::function<bool()>& write) {
  if (keepAside(path, what, why).empty() || !write()) return false;
  stepDone();
  return true;
}

std::string DamagedFile::keepBytes(const std::string& base, const Data& bytes) {
  bool held = false;
  const std::string aside = asideName(base, [&](const std::string& other) {
    struct stat info {};
    // The size first: a copy of other bytes is seldom read whole.
    return ::stat(other.c_str(), &info) == 0 && static_cast<std::size_t>(info.st_size) == bytes.size() &&
           NSData::dataWithContentsOfFile(other, bytes.size()) == bytes;
  }, held);
  if (held) return aside;
  if (!NSData::writeToFile_atomically(bytes, aside, true)) return {};
  stepDone();
  return aside;
}

bool DamagedFile::hasKeptAside(const std::string& path) {
  struct stat info {};
  return ::lstat((path + ".damaged").c_str(), &info) == 0;
}
