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
  made_ = false;
}

bool ImmutableFile::stopsEarlierWriters(const std::string& folder, std::string& why) {
  const std::string probe = folder + "/immutable-probe";
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    why = probe + ": " + std::strerror(errno);
    return false;
  }
  bool stops = false;
  {
    const ImmutableFile attribute(probe);
    if (!attribute.made())
      why = attribute.why();
    else if (::write(fd, "x", 1) == 1)
      why = "the file system lets a descriptor opened before the immutable attribute write on";
    else
      stops = true;
  }
  ::close(fd);
  ::unlink(probe.c_str());
  return stops;
}
