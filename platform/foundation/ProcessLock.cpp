#include "ProcessLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

ProcessLock::Result ProcessLock::take(const std::string& path) {
  // Opened for writing although nothing is written: where flock is carried out as a lock on
  // the file's bytes (NFS), only a descriptor open for writing may take an exclusive one.
  // Without blocking, so that a pipe put at the path never holds the start up.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0600);
  if (fd < 0) return {Outcome::Unavailable, std::strerror(errno)};
  const auto unavailable = [fd](std::string reason) {
    ::close(fd);
    return Result{Outcome::Unavailable, std::move(reason)};
  };
  struct stat info {};
  if (::fstat(fd, &info) != 0) return unavailable(std::strerror(errno));
  if (!S_ISREG(info.st_mode)) return unavailable("it is not a regular file");
  int taken = -1;
  while ((taken = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  if (taken == 0) return {Outcome::Held, {}};  // the descriptor stays open: the lock lasts the process
  if (errno != EWOULDBLOCK) return unavailable(std::strerror(errno));
  ::close(fd);
  return {Outcome::HeldElsewhere, {}};
}
