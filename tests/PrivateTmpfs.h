#pragma once
// A small tmpfs mounted at a folder for this test's thread and the programs it starts, and for
// no one else: the mount is made in a mount namespace of the test's own, whose mounts do not
// spread back to the machine's. The namespace ends with the last process in it, so a run cut
// short (Ctrl-C, a kill) leaves no mount behind, where a mount in the machine's namespace would
// stay until taken down by hand. Mounting needs the right to (root, CAP_SYS_ADMIN).
#include <sched.h>
#include <sys/mount.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

namespace testsupport {

class PrivateTmpfs {
 public:
  // Mounts a tmpfs of `size` bytes (a mount option's form: "64k") at `folder`, which exists.
  PrivateTmpfs(std::filesystem::path folder, const std::string& size);
  // Unmounts it.
  ~PrivateTmpfs();
  PrivateTmpfs(const PrivateTmpfs&) = delete;
  PrivateTmpfs& operator=(const PrivateTmpfs&) = delete;

  bool mounted() const { return mounted_; }

 private:
  std::filesystem::path folder_;
  bool mounted_ = false;
};

// Whether the machine's mount table (as this process sees it) has a mount at `folder`.
bool isMountPoint(const std::filesystem::path& folder);

inline PrivateTmpfs::PrivateTmpfs(std::filesystem::path folder, const std::string& size) : folder_(std::move(folder)) {
  // Private from the root down: on a machine whose mounts are shared (systemd's default), a
  // mount in the new namespace would otherwise reach the machine's.
  mounted_ = ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
             ::mount("tmpfs", folder_.c_str(), "tmpfs", 0, ("size=" + size).c_str()) == 0;
}

inline PrivateTmpfs::~PrivateTmpfs() {
  if (mounted_) ::umount(folder_.c_str());
}

inline bool isMountPoint(const std::filesystem::path& folder) {
  // The mount point is the fifth field of /proc/self/mountinfo, with a space, a tab, a newline
  // and a backslash written as three octal digits after a backslash.
  std::string escaped;
  for (const char c : folder.string()) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\\') {
      const auto byte = static_cast<unsigned char>(c);
      escaped += '\\';
      escaped += static_cast<char>('0' + (byte >> 6));
      escaped += static_cast<char>('0' + ((byte >> 3) & 7));
      escaped += static_cast<char>('0' + (byte & 7));
    } else {
      escaped += c;
    }
  }
  std::ifstream table("/proc/self/mountinfo");
  for (std::string line; std::getline(table, line);) {
    std::istringstream fields(line);
    std::string id, parent, device, root, point;
    if (fields >> id >> parent >> device >> root >> point && point == escaped) return true;
  }
  return false;
}

}  // namespace testsupport
