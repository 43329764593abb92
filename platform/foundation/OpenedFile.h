#pragma once
// The one way the game opens a file to read, whatever reads it then: FileContents for the bytes,
// a picture's decoder, the sound decoder (given the descriptor, never the path).
//
// The file is opened without blocking (a FIFO or a device standing at the path never holds the
// game up waiting for a writer), and what was opened is looked at, not the path: a link to a
// regular file is the file; anything but a regular file is refused; a file larger than the
// caller's limit is refused before a byte of it is read. Nothing here throws: every failure is a
// refusal with a reason in words the player can be shown. The descriptor closes with the object.
#include <cstdint>
#include <string>
#include <utility>

class OpenedFile {
 public:
  enum class Refusal {
    None,        // open, a regular file within the limit
    Missing,     // nothing at the path (or a link to nothing): an ordinary answer
    NotRegular,  // a folder, FIFO, device or socket
    TooLarge,    // more bytes than the caller's limit
    Unreadable,  // no permission, a looping link, a read that failed
  };

  // No limit: for a caller that reads a bounded part of the file only (a slice).
  static constexpr std::uint64_t kAnySize = UINT64_MAX;
  static OpenedFile open(const std::string& path, std::uint64_t limit);

  OpenedFile(OpenedFile&& other) noexcept;
  OpenedFile& operator=(OpenedFile&&) = delete;
  OpenedFile(const OpenedFile&) = delete;
  OpenedFile& operator=(const OpenedFile&) = delete;
  ~OpenedFile();

  bool ok() const { return refusal_ == Refusal::None; }
  Refusal refusal() const { return refusal_; }
  // Why the file was refused ("it is a pipe, not a file", "Permission denied" ...); empty when open.
  const std::string& reason() const { return reason_; }
  // The descriptor (-1 when refused), open for reading, and the size fstat gave when opened.
  int descriptor() const { return fd_; }
  std::uint64_t size() const { return size_; }
  // Gives the descriptor up to a caller that closes it itself (a stream made over it).
  int releaseDescriptor() { return std::exchange(fd_, -1); }
  // The refusal a file that turned out larger than `limit` while read gets.
  static std::string tooLargeReason(std::uint64_t limit);

 private:
  OpenedFile(Refusal refusal, std::string reason) : refusal_(refusal), reason_(std::move(reason)) {}
  OpenedFile(int fd, std::uint64_t size) : fd_(fd), size_(size) {}

  Refusal refusal_ = Refusal::None;
  std::string reason_;
  int fd_ = -1;
  std::uint64_t size_ = 0;
};
