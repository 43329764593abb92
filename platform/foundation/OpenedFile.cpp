/*
 * Turns a path into either an owned read-only descriptor or a refusal with its reason. Once the
 * open succeeds, fstat on the descriptor supplies both the kind and the size, so the two answers
 * describe the same file even if the path is replaced meanwhile. The kind is tested before the
 * size, and the descriptor's ownership moves with the object until the destructor closes it.
 */
#include "OpenedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace {

std::string kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "it is a folder, not a file";
  if (S_ISFIFO(mode)) return "it is a pipe, not a file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a file";
  if (S_ISSOCK(mode)) return "it is a socket, not a file";
  return "it is not a regular file";
}

}  // namespace

OpenedFile OpenedFile::open(const std::string& path, std::uint64_t limit) {
  if (path.empty()) return {Refusal::Missing, std::strerror(ENOENT)};
  // Non-blocking, so that a pipe or device given as the path is refused below instead of waiting
  // for a writer; a regular file reads as usual.
  const int opened = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (opened < 0) {
    const int error = errno;
    return {error == ENOENT ? Refusal::Missing : Refusal::Unreadable, std::strerror(error)};
  }
  // Taking ownership before the checks lets every refusal below close the descriptor as `file`
  // goes out of scope.
  OpenedFile file(opened, 0);
  struct stat info {};
  if (::fstat(opened, &info) != 0) return {Refusal::Unreadable, std::strerror(errno)};
  if (!S_ISREG(info.st_mode)) return {Refusal::NotRegular, kindOf(info.st_mode)};
  if (info.st_size < 0) return {Refusal::Unreadable, "its size cannot be known"};
  // A file of exactly `limit` bytes passes.
  if (static_cast<std::uint64_t>(info.st_size) > limit) return {Refusal::TooLarge, tooLargeReason(limit)};
  file.size_ = static_cast<std::uint64_t>(info.st_size);
  return file;
}

std::string OpenedFile::tooLargeReason(std::uint64_t limit) {
  return "it holds more than the " + std::to_string(limit) + " bytes the game reads of it";
}

// The source is left with -1, so its destructor closes nothing.
OpenedFile::OpenedFile(OpenedFile&& other) noexcept
    : refusal_(other.refusal_),
      reason_(std::move(other.reason_)),
      fd_(std::exchange(other.fd_, -1)),
      size_(other.size_) {}

OpenedFile::~OpenedFile() {
  if (fd_ >= 0) ::close(fd_);
}
