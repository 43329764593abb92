#pragma once
// Holds, for its lifetime, the lock that orders the processes rewriting a file of one folder
// (read, merge with what this process holds, write): an advisory lock (flock) on the folder, not
// on the file, because every atomic write replaces the file with a new one. A lock on a folder
// that cannot be opened is not held, and the caller goes on unguarded, as without the lock.
// Two descriptors lock apart even in one process, so a thread waits for another's hold too.
#include <string>

class FolderLock {
 public:
  explicit FolderLock(const std::string& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  int fd_;
};
