#pragma once
// The one way a file is read, whole or a slice of it: what reading it gave, its bytes or why
// there are none.
//
// The file is opened without blocking (a FIFO or a device never holds the game up), and what was
// opened is looked at, not the path (a link to a regular file, as a dotfile manager makes, is
// read as the file; anything but a regular file is refused). Its size is held against the
// caller's limit before a byte is allocated, and at most limit + 1 bytes are read, so neither a
// device nor a file that grows while it is read gets past the limit. Nothing here throws: every
// failure is a refusal with a reason in words the player can be shown.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Value.h"

class FileContents {
 public:
  enum class Refusal {
    None,        // read whole
    Missing,     // nothing at the path (or a link to nothing): an ordinary answer
    NotRegular,  // a folder, FIFO, device or socket
    TooLarge,    // more bytes than the caller's limit
    Unreadable,  // no permission, a looping link, a read that failed
  };

  static FileContents read(const std::string& path, std::size_t limit);
  // At most `length` bytes of the file from `offset` on (fewer where it ends first), under the
  // same guards: for a large file of which only a part is wanted (a line an index points to).
  static FileContents readSlice(const std::string& path, std::uint64_t offset, std::size_t length);

  bool ok() const { return refusal_ == Refusal::None; }
  Refusal refusal() const { return refusal_; }
  // Why the file was refused ("it is not a regular file", "Permission denied" ...); empty when read.
  const std::string& reason() const { return reason_; }
  const Data& data() const& { return data_; }
  Data&& data() && { return std::move(data_); }

 private:
  static Refusal openRegular(const std::string& path, int& fd, std::uint64_t& size, std::string& reason);
  FileContents(Refusal refusal, std::string reason) : refusal_(refusal), reason_(std::move(reason)) {}
  explicit FileContents(Data data) : data_(std::move(data)) {}

  Refusal refusal_ = Refusal::None;
  std::string reason_;
  Data data_;
};
