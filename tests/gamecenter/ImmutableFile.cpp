/*
 * Sets the immutable attribute through an inode-flags ioctl while an object lives, and clears it
 * at release or destruction only if setting it worked.
 */
#include "ImmutableFile.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {
// Sets or clears the attribute; the error's text when it cannot.
std::string setImmutable(const std::string& path, bool on) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::strerror(errno);
  int flags = 0;
  std::string why;
  if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) {
    why = std::strerror(errno);
  } else {
    // The flags read above are changed in one bit, so the file's other attributes are written back
    // as they were.
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    if (::ioctl(fd, FS_IOC_SETFLAGS, &flags) != 0) why = std::strerror(errno);
  }
  ::close(fd);
  return why;
}
}  // namespace

ImmutableFile::ImmutableFile(std::string path) : path_(std::move(path)) {
  why_ = setImmutable(path_, true);
  made_ = why_.empty();
}

ImmutableFile::~ImmutableFile() { release(); }

void ImmutableFile::release() {
  if (made_) setImmutable(path_, false);
  // A second release, such as the destructor's after an explicit one, then does nothing.
  made_ = false;
}
