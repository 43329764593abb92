#pragma once
// A file no process may open for writing while this lives, root included: the tests run as
// root, whom no file mode stops, and a store the player may only read is what they need. The
// file's immutable attribute does it where the file system and the process's rights allow it
// (ext4, XFS, btrfs, tmpfs with CAP_LINUX_IMMUTABLE); made() says whether it took. Only an
// opening after it is stopped on every one of them (tmpfs lets a descriptor opened for writing
// before write on): callers close the store before they make its file so.
#include <string>

class ImmutableFile {
 public:
  explicit ImmutableFile(std::string path);
  ~ImmutableFile();
  ImmutableFile(const ImmutableFile&) = delete;
  ImmutableFile& operator=(const ImmutableFile&) = delete;

  bool made() const { return made_; }
  // Why the attribute could not be set, for the skip message.
  const std::string& why() const { return why_; }
  // Writable again, before the object goes.
  void release();

 private:
  std::string path_;
  bool made_ = false;
  std::string why_;
};
