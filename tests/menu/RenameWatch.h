#pragma once
// Counts the atomic writes of chosen files as the kernel sees them: each one makes a temporary
// file and ends with a rename onto the file's name in its folder. The folders are made if
// missing (an empty folder is still a fresh profile). Events are queued by the kernel as the
// renames happen, so reading them after the code under test returned misses none; the kernel
// merges an event with the unread one before it when both are alike, so the temporaries'
// creations are watched too, which keeps two renames onto one name apart.
#include <sys/inotify.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

class RenameWatch {
 public:
  explicit RenameWatch(const std::vector<std::filesystem::path>& files) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    for (const auto& file : files) {
      std::filesystem::create_directories(file.parent_path());
      const int wd = inotify_add_watch(fd_, file.parent_path().c_str(), IN_CREATE | IN_MOVED_TO);
      counts_[file.string()] = 0;
      paths_[{wd, file.filename().string()}] = file.string();
    }
  }
  ~RenameWatch() { ::close(fd_); }
  RenameWatch(const RenameWatch&) = delete;
  RenameWatch& operator=(const RenameWatch&) = delete;

  bool ok() const { return fd_ >= 0; }

  // The writes of each file since the last call.
  std::map<std::string, int> take() {
    alignas(inotify_event) char buffer[64 * (sizeof(inotify_event) + NAME_MAX + 1)];
    for (ssize_t n; (n = ::read(fd_, buffer, sizeof buffer)) > 0;) {
      for (char* at = buffer; at < buffer + n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(at);
        if (event->len > 0 && (event->mask & IN_MOVED_TO))
          if (const auto found = paths_.find({event->wd, event->name}); found != paths_.end()) ++counts_[found->second];
        at += sizeof(inotify_event) + event->len;
      }
    }
    std::map<std::string, int> taken = counts_;
    for (auto& [path, count] : counts_) count = 0;
    return taken;
  }

 private:
  int fd_;
  std::map<std::pair<int, std::string>, std::string> paths_;
  std::map<std::string, int> counts_;
};
