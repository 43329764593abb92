#include "ProcessLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <utility>

#include "DamagedFile.h"
#include "FileContents.h"

namespace {

using Outcome = ProcessLock::Outcome;

// Judged at most this many times: each move of what stood in the way is followed by a new try,
// and a path that keeps changing under the game (another start at the same instant moving what
// it judged) settles within a few.
constexpr int kTries = 8;

std::string folderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool sameEntry(const struct stat& one, const struct stat& other) {
  return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

int lockWithoutWaiting(int fd) {
  int taken = -1;
  while ((taken = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  return taken;
}

// A descriptor closed when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  Descriptor& operator=(Descriptor&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }
  int get() const { return fd_; }
  // Kept open for the rest of the process: the lock on it lasts as long.
  int keep() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

// Whether any process holds a lock on the file `info` describes, as the system's table of locks
// (/proc/locks: "<n>: FLOCK ADVISORY WRITE <pid> <major>:<minor>:<inode> ...") tells it: for a
// file this process may not even open for reading. Unknown where the table cannot be read, or
// where an entry names the inode on another device (a file system that numbers its devices
// apart from what stat says): such a file is never taken for free.
enum class Use { Free, Held, Unknown };

Use useInTable(const struct stat& info) {
  const FileContents table = FileContents::read("/proc/locks", 4 * 1024 * 1024);
  if (!table.ok()) return Use::Unknown;
  const std::string_view text(reinterpret_cast<const char*>(table.data().data()), table.data().size());
  Use use = Use::Free;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string line(text.substr(start, end - start));
    start = end + 1;
    unsigned major = 0, minor = 0;
    std::uintmax_t inode = 0;
    for (std::size_t word = line.find(' '); word != std::string::npos; word = line.find(' ', word + 1)) {
      if (std::sscanf(line.c_str() + word + 1, "%x:%x:%" SCNuMAX, &major, &minor, &inode) != 3) continue;
      if (inode != info.st_ino) break;
      if (::makedev(major, minor) == info.st_dev) return Use::Held;
      use = Use::Unknown;
      break;
    }
  }
  return use;
}

// What stood at the path and took no lock, as it was judged: `pin` keeps its inode (so its
// number stands for it alone while it is moved), `guard` holds its lock where it is a file that
// could be locked for reading, so that no process comes to hold it while it is moved.
struct InTheWay {
  bool found = false;
  struct stat info {};
  Descriptor pin;
  Descriptor guard;
};

// One try at the lock on a regular file at `path`. `inTheWay` is filled when something stands at
// the path that the lock cannot be kept on (anything but a regular file, or one that cannot be
// opened for writing), as opposed to a folder or file system that refuses. `again` is set when
// the file was locked but no longer stands at the path (another start took it away meanwhile).
ProcessLock::Result takeOnce(const std::string& path, InTheWay& inTheWay, bool& again) {
  again = false;
  // Opened for writing although nothing is written: where flock is carried out as a lock on
  // the file's bytes (NFS), only a descriptor open for writing may take an exclusive one.
  // Without blocking, so that a pipe put at the path never holds the start up.
  Descriptor file(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0600));
  if (file.get() < 0) {
    const int error = errno;
    // O_PATH opens what stands there (a link itself) without the right to read it.
    const int pin = ::open(path.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    // What stood there (or was to be made) went meanwhile: another start moved it.
    again = pin < 0 && errno == ENOENT;
    inTheWay.pin = Descriptor(pin);
    inTheWay.found = pin >= 0 && ::fstat(pin, &inTheWay.info) == 0;
    return {Outcome::Unavailable, std::strerror(error), {}};
  }
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) return {Outcome::Unavailable, std::strerror(errno), {}};
  if (!S_ISREG(info.st_mode)) {
    inTheWay.found = true;
    inTheWay.info = info;
    inTheWay.pin = std::move(file);
    return {Outcome::Unavailable, "it is not a regular file", {}};
  }
  if (lockWithoutWaiting(file.get()) != 0) {
    if (errno != EWOULDBLOCK) return {Outcome::Unavailable, std::strerror(errno), {}};
    return {Outcome::HeldElsewhere, {}, {}};
  }
  // A file locked after another start took it from the path guards nothing: the path is judged
  // again.
  struct stat standing {};
  if (::lstat(path.c_str(), &standing) != 0 || !sameEntry(standing, info)) {
    again = true;
    return {Outcome::Unavailable, "it was taken away as it was locked", {}};
  }
  file.keep();
  return {Outcome::Held, {}, {}};
}

// Whether a process holds the regular file that stands in the way (one this process may not
// open for writing: another user's, a copy of that user's game may hold it). It is locked here
// through a descriptor open for reading where it can be, and that lock is kept while it is
// moved; otherwise the system's table of locks is asked.
Use useOf(const std::string& path, InTheWay& inTheWay) {
  if (!S_ISREG(inTheWay.info.st_mode)) return Use::Free;  // no game keeps a lock on anything else
  Descriptor reading(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  struct stat info {};
  // Something else standing there by now is not moved: the move checks what it takes.
  if (reading.get() >= 0 && (::fstat(reading.get(), &info) != 0 || !sameEntry(info, inTheWay.info))) return Use::Free;
  if (reading.get() >= 0) {
    if (lockWithoutWaiting(reading.get()) == 0) {
      inTheWay.guard = std::move(reading);
      return Use::Free;
    }
    if (errno == EWOULDBLOCK) return Use::Held;
  }
  return useInTable(inTheWay.info);
}

// The hold on the folder the lock file stands in (see ProcessLock.h).
enum class FolderHold { Held, HeldElsewhere, Missing, None };

FolderHold holdFolder(const std::string& folder, Descriptor& held, std::string& reason) {
  Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() < 0) {
    reason = std::strerror(errno);
    return errno == ENOENT || errno == ENOTDIR ? FolderHold::Missing : FolderHold::None;
  }
  if (lockWithoutWaiting(fd.get()) != 0) {
    // A file system that keeps no lock on a folder (NFS takes flock as a lock on bytes, which a
    // folder opened for reading cannot take): the file's lock guards alone.
    if (errno != EWOULDBLOCK) return FolderHold::None;
    return FolderHold::HeldElsewhere;
  }
  held = std::move(fd);
  return FolderHold::Held;
}

}  // namespace

ProcessLock::Result ProcessLock::take(const std::string& path) {
  Descriptor folder;
  std::string folderReason;
  switch (holdFolder(folderOf(path), folder, folderReason)) {
    case FolderHold::HeldElsewhere: return {Outcome::HeldElsewhere, {}, {}};
    case FolderHold::Missing: return {Outcome::Unavailable, folderReason, {}};
    case FolderHold::Held:
    case FolderHold::None: break;
  }
  Result result;
  std::string keptAs;
  struct stat notMoved {};  // what a move left where it was: judged again, not moved again
  for (int tries = 1;; ++tries) {
    InTheWay inTheWay;
    bool again = false;
    result = takeOnce(path, inTheWay, again);
    if ((!again && !inTheWay.found) || tries == kTries) break;
    if (again) continue;
    if (sameEntry(inTheWay.info, notMoved)) break;
    // Whatever stands there (left by another user, a folder, a pipe, a link) would turn the guard
    // off for good for a copy that locks the file alone: it is kept aside as any file in a save's
    // way, and a lock of our own made. Never a file a process holds: that is another copy's lock.
    const Use use = useOf(path, inTheWay);
    if (use == Use::Held) {
      result = {Outcome::HeldElsewhere, {}, {}};
      break;
    }
    if (use == Use::Unknown) break;
    // Only the entry judged is moved (see moveAsideIfJudged for the instant it leaves open).
    // With the folder held no other start of this release is at the path at all: that instant
    // is left to an earlier release's start, which moves what it finds by its own judgement.
    std::string moved = DamagedFile::moveAsideIfJudged(
        path, "The lock file", "no lock can be kept on it: " + result.reason,
        [&](const struct stat& taken) { return sameEntry(taken, inTheWay.info); });
    if (!moved.empty()) keptAs = std::move(moved);
    notMoved = inTheWay.info;
  }
  result.keptAs = keptAs;
  if (result.outcome == Outcome::HeldElsewhere) return result;
  // The folder's lock guards against every copy that takes it, whatever stands at the path.
  if (folder.get() >= 0) result.outcome = Outcome::Held;
  if (result.outcome == Outcome::Held) folder.keep();
  return result;
}
