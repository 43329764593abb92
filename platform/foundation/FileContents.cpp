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

FileContents FileContents::read(const std::string& path, std::size_t limit) {
  if (path.empty()) return {Refusal::Missing, std::strerror(ENOENT)};
  // Non-blocking, so that a pipe or device given as the path is refused below instead of
  // waiting for a writer; a regular file reads as usual.
  const OpenFile file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (file.fd() < 0) {
    const int error = errno;
    return {error == ENOENT ? Refusal::Missing : Refusal::Unreadable, std::strerror(error)};
  }
  struct stat info {};
  if (::fstat(file.fd(), &info) != 0) return {Refusal::Unreadable, std::strerror(errno)};
  if (!S_ISREG(info.st_mode)) return {Refusal::NotRegular, kindOf(info.st_mode)};
  const auto tooLarge = [limit] {
    return FileContents(Refusal::TooLarge, "it holds more than the " + std::to_string(limit) + " bytes the game reads of it");
  };
  if (info.st_size < 0 || static_cast<std::uintmax_t>(info.st_size) > limit) return tooLarge();

  // Never more than limit + 1 bytes: the one past the limit shows that a file that grew since
  // fstat (or lied about its size) holds too much.
  const std::size_t most = limit + 1;
  Data data(std::min(most, std::max(static_cast<std::size_t>(info.st_size) + 1, kFirstChunk)));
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
