#pragma once
// A file no process may open for writing while this lives, root included: the tests run as
// root, whom no file mode stops, and a store the player may only read is what they need. The
// file's immutable attribute does it where the file system and the process's rights allow it
// (ext4, XFS, btrfs, tmpfs with CAP_LINUX_IMMUTABLE); made() says whether it took. A descriptor
// opened for writing before is stopped too on some file systems only (stopsEarlierWriters).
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

  // Whether, on the file system of `folder`, the attribute also stops a write through a
  // descriptor opened before it was set (ext4, XFS and btrfs check every write; tmpfs only the
  // opening); the reason when it does not. Tried on a file of its own, removed after.
  static bool stopsEarlierWriters(const std::string& folder, std::string& why);

 private:
  std::string path_;
  bool made_ = false;
  std::string why_;
};
