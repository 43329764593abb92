#pragma once
// The one way a file is read, whole or a slice of it: what reading it gave, its bytes or why
// there are none.
//
// The file is opened by OpenedFile, the game's one opener (without blocking, a regular file
// only, a link to one read as the file, its size held against the caller's limit before a byte
// is allocated). At most limit + 1 bytes are read, so neither a device nor a file that grows
// while it is read gets past the limit. Nothing here throws: every failure is a refusal with a
// reason in words the player can be shown.
#include <cstddef>
#include <cstdint>
#include <string>

#include "OpenedFile.h"
#include "Value.h"

class FileContents {
 public:
  // None when read whole; otherwise why not (missing, not a regular file, too large, unreadable).
  using Refusal = OpenedFile::Refusal;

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
  FileContents(Refusal refusal, std::string reason) : refusal_(refusal), reason_(std::move(reason)) {}
  explicit FileContents(Data data) : data_(std::move(data)) {}

  Refusal refusal_ = Refusal::None;
  std::string reason_;
  Data data_;
};
