#include "NSData.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>

#include "NSNotificationCenter.h"

namespace {

std::atomic<int> failingStep{-1};

// The temporary file of an atomic write of "name" is ".name.tmp-" and six random characters.
constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr std::size_t kTemporarySuffixLength = 6;

std::mutex unwrittenMutex;
std::map<std::string, std::string>& unwrittenFiles() {
  static std::map<std::string, std::string> files;
  return files;
}

void noteOutcome(const std::string& path, bool written, int error) {
  if (written) {
    const std::lock_guard lock(unwrittenMutex);
    unwrittenFiles().erase(path);
    return;
  }
  const std::string reason = std::strerror(error);
  {
    const std::lock_guard lock(unwrittenMutex);
    unwrittenFiles()[path] = reason;
  }
  NSNotificationCenter::defaultCenter().postNotificationName_object_userInfo(
      NSDataWriteFailedNotification, Value(),
      Value(Dictionary{{Value("path"), Value(path)}, {Value("reason"), Value(reason)}}));
}

bool isTemporaryName(const std::string& name) {
  const std::size_t mark = name.rfind(kTemporaryMark);
  return name.size() > 1 && name.front() == '.' && mark != std::string::npos && mark > 1 &&
         name.size() - mark - kTemporaryMark.size() == kTemporarySuffixLength;
}

bool failsAt(NSData::WriteStep step) {
  if (failingStep.load() != static_cast<int>(step)) return false;
  errno = EIO;
  return true;
}

bool writeAll(int fd, const Data& data) {
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

std::string folderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Makes the rename itself durable; a folder that cannot be opened only loses that guarantee.
void syncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

bool writeDirectly(const Data& data, const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = writeAll(fd, data);
  int error = ok ? 0 : errno;
  if (::close(fd) != 0 && ok) ok = false, error = errno;
  errno = error;
  return ok;
}

bool writeAtomically(const Data& data, const std::string& path) {
  using Step = NSData::WriteStep;
  const auto slash = path.rfind('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.empty()) {
    errno = EISDIR;
    return false;
  }
  const std::string folder = folderOf(path);
  // A new file gets the usual mode; a replaced one keeps its own.
  struct stat existing {};
  const mode_t mode = ::stat(path.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : 0644;

  if (failsAt(Step::CreateTemporary)) return false;
  std::string temporary = folder + "/." + name + std::string(kTemporaryMark) + "XXXXXX";
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return false;

  bool ok = ::fchmod(fd, mode) == 0 && !failsAt(Step::Write) && writeAll(fd, data) && !failsAt(Step::Sync) &&
            ::fsync(fd) == 0;
  int error = ok ? 0 : errno;
  if (::close(fd) != 0 && ok) ok = false, error = errno;
  if (ok && (failsAt(Step::Rename) || ::rename(temporary.c_str(), path.c_str()) != 0)) ok = false, error = errno;
  if (!ok) {
    ::unlink(temporary.c_str());
    errno = error;
    return false;
  }
  syncFolder(folder);
  return true;
}

}  // namespace

std::optional<Data> NSData::dataWithContentsOfFile(const std::string& path) {
  if (path.empty()) return std::nullopt;
  // Non-blocking, so that a pipe or device given as the path is refused below instead of
  // waiting for a writer; a regular file reads as usual.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  Data data;
  data.reserve(static_cast<std::size_t>(info.st_size));
  std::uint8_t buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return std::nullopt;
    }
    data.insert(data.end(), buffer, buffer + n);
  }
  ::close(fd);
  return data;
}

bool NSData::writeToFile_atomically(const Data& data, const std::string& path, bool atomically) {
  if (path.empty()) {
    errno = ENOENT;
    return false;
  }
  const bool written = atomically ? writeAtomically(data, path) : writeDirectly(data, path);
  const int error = errno;
  noteOutcome(path, written, error);
  errno = error;
  return written;
}

std::map<std::string, std::string> NSData::filesLeftUnwritten() {
  const std::lock_guard lock(unwrittenMutex);
  return unwrittenFiles();
}

int NSData::removeStaleTemporaryFiles(const std::string& folder, double olderThanSeconds) {
  namespace fs = std::filesystem;
  std::error_code failure;
  const auto before = fs::file_time_type::clock::now() -
                      std::chrono::duration_cast<fs::file_time_type::duration>(std::chrono::duration<double>(olderThanSeconds));
  int removed = 0;
  // Symbolic links are not followed: the sweep stays inside the game's own folder.
  for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, failure), end;
       !failure && it != end; it.increment(failure)) {
    const fs::directory_entry& entry = *it;
    std::error_code ignored;
    if (!entry.is_regular_file(ignored) || entry.is_symlink(ignored)) continue;
    if (!isTemporaryName(entry.path().filename().string())) continue;
    const auto changed = entry.last_write_time(ignored);
    if (ignored || changed > before) continue;
    if (fs::remove(entry.path(), ignored)) ++removed;
  }
  return removed;
}

void NSData::failAtomicWritesAtStepForTesting(std::optional<WriteStep> step) {
  failingStep.store(step ? static_cast<int>(*step) : -1);
}
