#include "ProcessLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "DamagedFile.h"

namespace {

// One try at the lock on a regular file at `path`; `inTheWay` is set when something stands at the
// path that the lock cannot be kept on (anything but a regular file, or one that cannot be opened
// for writing), as opposed to a folder or file system that refuses.
ProcessLock::Result takeOnce(const std::string& path, bool& inTheWay) {
  using Outcome = ProcessLock::Outcome;
  inTheWay = false;
  // Opened for writing although nothing is written: where flock is carried out as a lock on
  // the file's bytes (NFS), only a descriptor open for writing may take an exclusive one.
  // Without blocking, so that a pipe put at the path never holds the start up.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0600);
  if (fd < 0) {
    const int error = errno;
    struct stat info {};
    inTheWay = ::lstat(path.c_str(), &info) == 0;
    return {Outcome::Unavailable, std::strerror(error), {}};
  }
  const auto unavailable = [fd](std::string reason) {
    ::close(fd);
    return ProcessLock::Result{Outcome::Unavailable, std::move(reason), {}};
  };
  struct stat info {};
  if (::fstat(fd, &info) != 0) return unavailable(std::strerror(errno));
  if (!S_ISREG(info.st_mode)) {
    inTheWay = true;
    return unavailable("it is not a regular file");
  }
  int taken = -1;
  while ((taken = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  if (taken == 0) return {Outcome::Held, {}, {}};  // the descriptor stays open: the lock lasts the process
  if (errno != EWOULDBLOCK) return unavailable(std::strerror(errno));
  ::close(fd);
  return {Outcome::HeldElsewhere, {}, {}};
}

}  // namespace

ProcessLock::Result ProcessLock::take(const std::string& path) {
  bool inTheWay = false;
  Result result = takeOnce(path, inTheWay);
  if (!inTheWay) return result;
  // Whatever stands there (left by another user, a folder, a pipe, a link) would turn the guard
  // off for good: it is kept aside as any file in a save's way, and a lock of our own made.
  std::string keptAs = DamagedFile::moveAside(path, "The lock file", "no lock can be kept on it: " + result.reason);
  if (keptAs.empty()) return result;
  result = takeOnce(path, inTheWay);
  result.keptAs = std::move(keptAs);
  return result;
}
