#include "NSData.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <thread>

#include "DamagedFile.h"
#include "FileContents.h"
#include "SaveProgress.h"
#include "TestHookNumber.h"
#include "TestHookSwitch.h"
#include "UnsavedFiles.h"

namespace {

// The write hooks are read at the first write, not as the program loads: the sound library
// carries its own copy of this file, which never writes, and read at its load too it told a
// refused value a second time.
constexpr int kHookUnread = -2;

// VORLIX_WRITES_FAIL=1 makes every atomic write fail, as a disk that takes nothing would: for
// window tests where no full disk can be mounted.
std::atomic<int> failingStep{kHookUnread};

// The temporary file of an atomic write of "name" is ".name.tmp-" and six random characters.
constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr std::size_t kTemporarySuffixLength = 6;

void noteOutcome(const std::string& path, bool written, int error) {
  if (written)
    UnsavedFiles::noteSaved(path);
  else
    UnsavedFiles::noteNotSaved(path, std::strerror(error));
}

// The file whose atomic write made the temporary of this name, or none when the name is not
// one such a write makes.
std::optional<std::string> targetOfTemporary(const std::string& name) {
  const std::size_t tail = kTemporaryMark.size() + kTemporarySuffixLength;
  if (name.size() < 2 + tail || name.front() != '.') return std::nullopt;
  const std::size_t mark = name.size() - tail;
  if (name.compare(mark, kTemporaryMark.size(), kTemporaryMark) != 0) return std::nullopt;
  // mkostemp fills the suffix with letters and digits only.
  for (std::size_t i = mark + kTemporaryMark.size(); i < name.size(); ++i)
    if (!std::isalnum(static_cast<unsigned char>(name[i]))) return std::nullopt;
  return name.substr(1, mark - 1);
}

// How much longer every flush to the disk takes (delaySyncsForTesting). VORLIX_SYNC_DELAY, in
// seconds (at most a minute), sets it for the whole game: for window tests of a slow disk.
std::atomic<double> syncDelay{kHookUnread};

// The hook's value, read into `setting` the first time; a test's own setting, made before,
// stays.
template <class T, class Read>
T hooked(std::atomic<T>& setting, Read read) {
  T value = setting.load();
  if (value != kHookUnread) return value;
  setting.compare_exchange_strong(value, read());
  return setting.load();
}

// fsync, as slow as a test asks.
int syncToDisk(int fd) {
  const double delay = hooked(syncDelay, [] { return TestHookNumber::read("VORLIX_SYNC_DELAY").value_or(0); });
  if (delay > 0) std::this_thread::sleep_for(std::chrono::duration<double>(delay));
  return ::fsync(fd);
}

bool failsAt(NSData::WriteStep step) {
  const int failing = hooked(failingStep, [] {
    return TestHookSwitch::isOn("VORLIX_WRITES_FAIL") ? static_cast<int>(NSData::WriteStep::Write) : -1;
  });
  if (failing != static_cast<int>(step)) return false;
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

std::string dataFolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Makes the rename itself durable; a folder that cannot be opened only loses that guarantee.
void syncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  syncToDisk(fd);
  ::close(fd);
}

// A file the game makes holds the player's own data (settings, saves, the Game Center identity,
// the payments waiting to finish): readable and writable by its owner alone, whatever the
// umask, as the folders it makes are (PrivateFolders). A regular file already there keeps its
// mode: a player who opened it up chose to.
constexpr mode_t kNewFileMode = 0600;

// Where a write of a path puts its bytes, and with which mode.
struct Destination {
  std::string path;
  mode_t mode = kNewFileMode;
};

// Whether the game may replace the regular file at `path`: one it cannot read may hold what the
// player has nowhere else, so it is kept rather than written over.
bool readable(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return errno != EACCES && errno != EPERM;
  ::close(fd);
  return true;
}

// Why what stands at `path` (lstat gave `info`) is no file to write over.
std::string inTheWay(const std::string& path, const struct stat& info) {
  if (S_ISLNK(info.st_mode)) {
    struct stat target {};
    if (::stat(path.c_str(), &target) != 0)
      return errno == ENOENT ? "it is a link to nothing" : std::string("it is a link that cannot be followed: ") + std::strerror(errno);
    if (S_ISREG(target.st_mode)) return "it is a link to a file the game cannot read";
    return "it is a link to something that is not a file";
  }
  if (S_ISREG(info.st_mode)) return "it is a file the game cannot read";
  if (S_ISDIR(info.st_mode)) return "it is a folder, not a file";
  if (S_ISFIFO(info.st_mode)) return "it is a pipe, not a file";
  if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return "it is a device, not a file";
  return "it is not a regular file";
}

// The one rule of where a write goes: a new file at a free path; over the regular file the path
// names, or the one a link there leads to (a dotfile manager's link stays a link), keeping its
// mode; anything else standing there (a folder, pipe, device, socket, a link to none of those
// or to nothing, or one that loops, a file the game cannot read) is kept aside and told first,
// never written through, and the new file, renamed over it, is the player's alone. None (errno set) when the path
// cannot be looked at or what is in the way cannot be moved.
std::optional<Destination> destinationOf(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) {
    if (errno == ENOENT) return Destination{path};
    return std::nullopt;
  }
  if (S_ISREG(info.st_mode) && readable(path)) return Destination{path, static_cast<mode_t>(info.st_mode & 07777)};
  if (S_ISLNK(info.st_mode)) {
    if (char* resolved = ::realpath(path.c_str(), nullptr)) {
      std::string target(resolved);
      std::free(resolved);
      struct stat reached {};
      if (::lstat(target.c_str(), &reached) == 0 && S_ISREG(reached.st_mode) && readable(target))
        return Destination{std::move(target), static_cast<mode_t>(reached.st_mode & 07777)};
    }
  }
  if (DamagedFile::keepAsideAndTell(path, "The file the game saves as", inTheWay(path, info)).empty()) {
    errno = EEXIST;
    return std::nullopt;
  }
  return Destination{path};
}

bool writeAtomically(const Data& data, const std::string& requested) {
  using Step = NSData::WriteStep;
  const auto slash = requested.rfind('/');
  if ((slash == std::string::npos ? requested : requested.substr(slash + 1)).empty()) {
    errno = EISDIR;
    return false;
  }
  const std::optional<Destination> destination = destinationOf(requested);
  if (!destination) return false;
  const std::string& path = destination->path;
  const std::string folder = dataFolderOf(path);
  const std::string name = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);

  // Always a new temporary of the write's own, made exclusively and 0600 whatever the umask;
  // only a replaced regular file's mode is given to it.
  if (failsAt(Step::CreateTemporary)) return false;
  std::string temporary = folder + "/." + name + std::string(kTemporaryMark) + std::string(kTemporarySuffixLength, 'X');
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return false;

  bool ok = ::fchmod(fd, destination->mode) == 0 && !failsAt(Step::Write) && writeAll(fd, data) &&
            !failsAt(Step::Sync) && syncToDisk(fd) == 0;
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

std::optional<Data> NSData::dataWithContentsOfFile(const std::string& path, std::size_t limit, std::string* reason) {
  FileContents read = FileContents::read(path, limit);
  if (reason) *reason = read.reason();
  if (!read.ok()) return std::nullopt;
  return std::move(read).data();
}

bool NSData::writeToFile_atomically(const Data& data, const std::string& path, bool atomically) {
  if (path.empty()) {
    errno = ENOENT;
    return false;
  }
  bool written = false;
  int error = 0;
  {
    const SaveProgress::Writing writing;
    // A write in place would go through whatever stands at the path and leave a half-written
    // file at a failure: every write takes the atomic way.
    static_cast<void>(atomically);
    written = writeAtomically(data, path);
    error = errno;
  }
  noteOutcome(path, written, error);
  errno = error;
  return written;
}

int NSData::removeStaleTemporaryFiles(const std::vector<std::string>& files, double olderThanSeconds) {
  std::map<std::string, std::set<std::string>> namesByFolder;
  const auto sweepBeside = [&namesByFolder](const std::string& file) {
    const auto slash = file.rfind('/');
    namesByFolder[dataFolderOf(file)].insert(slash == std::string::npos ? file : file.substr(slash + 1));
  };
  for (const std::string& file : files) {
    sweepBeside(file);
    // A file written through a link has its temporaries beside the file the link leads to
    // (destinationOf), under that file's name.
    struct stat info {};
    if (::lstat(file.c_str(), &info) == 0 && S_ISLNK(info.st_mode))
      if (char* resolved = ::realpath(file.c_str(), nullptr)) {
        sweepBeside(resolved);
        std::free(resolved);
      }
  }
  int removed = 0;
  for (const auto& [folder, names] : namesByFolder)
    removed += removeStaleTemporaryFilesIn(
        folder, [&names = names](const std::string& name) { return names.contains(name); }, olderThanSeconds);
  return removed;
}

int NSData::removeStaleTemporaryFilesIn(const std::string& folder, const std::function<bool(const std::string&)>& writes,
                                        double olderThanSeconds) {
  const auto now = std::chrono::system_clock::now();
  int removed = 0;
  std::error_code failure;
  // Only the folder itself: what lies below it is not the game's to sweep.
  for (std::filesystem::directory_iterator it(folder, failure), end; !failure && it != end; it.increment(failure)) {
    const std::string path = it->path().string();
    const std::optional<std::string> target = targetOfTemporary(it->path().filename().string());
    if (!target || !writes(*target)) continue;
    // A temporary the game made is a regular file with no other name; a link made to it, or
    // anything else under that name, is someone else's.
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_nlink != 1) continue;
    const auto changed = std::chrono::system_clock::from_time_t(info.st_mtim.tv_sec);
    if (std::chrono::duration<double>(now - changed).count() < olderThanSeconds) continue;
    if (::unlink(path.c_str()) == 0) ++removed;
  }
  return removed;
}

void NSData::failAtomicWritesAtStepForTesting(std::optional<WriteStep> step) {
  failingStep.store(step ? static_cast<int>(*step) : -1);
}

void NSData::delaySyncsForTesting(double seconds) { syncDelay.store(seconds); }
