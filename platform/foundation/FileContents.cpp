#include "FileContents.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// Closes the descriptor on every way out.
class OpenFile {
 public:
  explicit OpenFile(int fd) : fd_(fd) {}
  ~OpenFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

std::string kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "it is a folder, not a file";
  if (S_ISFIFO(mode)) return "it is a pipe, not a file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a file";
  if (S_ISSOCK(mode)) return "it is a socket, not a file";
  return "it is not a regular file";
}

// The first read asks for what the file says it holds, plus one byte to see that it ends there.
constexpr std::size_t kFirstChunk = 64 * 1024;

}  // namespace

// Opens the path for reading if it leads to a regular file: the descriptor and its size, or
// the refusal. Non-blocking, so that a pipe or device given as the path is refused here instead
// of waiting for a writer; a regular file reads as usual.
FileContents::Refusal FileContents::openRegular(const std::string& path, int& fd, std::uint64_t& size, std::string& reason) {
  fd = -1;
  if (path.empty()) {
    reason = std::strerror(ENOENT);
    return Refusal::Missing;
  }
  const int opened = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (opened < 0) {
    const int error = errno;
    reason = std::strerror(error);
    return error == ENOENT ? Refusal::Missing : Refusal::Unreadable;
  }
  struct stat info {};
  Refusal refusal = Refusal::None;
  if (::fstat(opened, &info) != 0) {
    reason = std::strerror(errno);
    refusal = Refusal::Unreadable;
  } else if (!S_ISREG(info.st_mode)) {
    reason = kindOf(info.st_mode);
    refusal = Refusal::NotRegular;
  } else if (info.st_size < 0) {
    reason = "its size cannot be known";
    refusal = Refusal::Unreadable;
  }
  if (refusal != Refusal::None) {
    ::close(opened);
    return refusal;
  }
  fd = opened;
  size = static_cast<std::uint64_t>(info.st_size);
  return Refusal::None;
}

FileContents FileContents::read(const std::string& path, std::size_t limit) {
  int fd = -1;
  std::uint64_t size = 0;
  std::string why;
  if (const Refusal refusal = openRegular(path, fd, size, why); refusal != Refusal::None) return {refusal, why};
  const OpenFile file(fd);
  const auto tooLarge = [limit] {
    return FileContents(Refusal::TooLarge, "it holds more than the " + std::to_string(limit) + " bytes the game reads of it");
  };
  if (size > limit) return tooLarge();

  // Never more than limit + 1 bytes: the one past the limit shows that a file that grew since
  // fstat (or lied about its size) holds too much.
  const std::size_t most = limit + 1;
  Data data(std::min(most, std::max(static_cast<std::size_t>(size) + 1, kFirstChunk)));
  std::size_t filled = 0;
  for (;;) {
    if (filled == data.size()) {
      if (data.size() == most) break;
      data.resize(std::min(most, data.size() * 2));
    }
    const ssize_t n = ::read(file.fd(), data.data() + filled, data.size() - filled);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      return {Refusal::Unreadable, std::strerror(errno)};
    }
    filled += static_cast<std::size_t>(n);
  }
  if (filled > limit) return tooLarge();
  data.resize(filled);
  return FileContents(std::move(data));
}

FileContents FileContents::readSlice(const std::string& path, std::uint64_t offset, std::size_t length) {
  int fd = -1;
  std::uint64_t size = 0;
  std::string why;
  if (const Refusal refusal = openRegular(path, fd, size, why); refusal != Refusal::None) return {refusal, why};
  const OpenFile file(fd);
  // What the file holds from the offset on, as fstat saw it: nothing is allocated for bytes a
  // file does not have.
  Data data(offset >= size ? 0 : static_cast<std::size_t>(std::min<std::uint64_t>(length, size - offset)));
  std::size_t filled = 0;
  while (filled < data.size()) {
    const ssize_t n = ::pread(file.fd(), data.data() + filled, data.size() - filled, static_cast<off_t>(offset + filled));
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      return {Refusal::Unreadable, std::strerror(errno)};
    }
    filled += static_cast<std::size_t>(n);
  }
  data.resize(filled);
  return FileContents(std::move(data));
}
