#include "DamagedFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cstdint>
#include <filesystem>

#include "FileContents.h"
#include "NSLog.h"
#include "NSNotificationCenter.h"
#include "UnsavedFiles.h"

namespace {

// No reader of the game takes more than this (the property lists' limit): a larger file was
// refused unread, and reading two of them through to compare would cost what refusing saved.
constexpr std::uintmax_t kLargestCompared = 64u * 1024 * 1024;

// Whether two regular files hold the same bytes; a file that cannot be read, or one larger
// than any the game reads, holds none of them (it is kept as a copy of its own). Both are read
// a slice at a time through the one reader, which refuses anything but a regular file as
// opened (a pipe put there never holds the game up).
bool sameBytes(const std::string& one, const std::string& other) {
  constexpr std::size_t kSlice = 64 * 1024;
  for (std::uint64_t offset = 0; offset <= kLargestCompared; offset += kSlice) {
    const FileContents left = FileContents::readSlice(one, offset, kSlice);
    const FileContents right = FileContents::readSlice(other, offset, kSlice);
    if (!left.ok() || !right.ok() || left.data() != right.data()) return false;
    if (left.data().size() < kSlice) return true;
  }
  return false;
}

}  // namespace

std::string DamagedFile::moveAside(const std::string& path, const std::string& what, const std::string& why) {
  // A copy that holds these bytes already is their copy: the file goes onto it, so the same
  // damage refused at every start is kept once.
  std::string aside = path + ".damaged";
  bool copied = false;
  for (int n = 2; ::access(aside.c_str(), F_OK) == 0; ++n) {
    copied = sameBytes(path, aside);
    if (copied) break;
    aside = path + ".damaged-" + std::to_string(n);
  }
  if (std::rename(path.c_str(), aside.c_str()) == 0) {
    NSLogMessage(what + " " + path + " cannot be read whole (" + why + "); " +
                 (copied ? "the same bytes are kept as " : "kept as ") + aside);
    return aside;
  }
  NSLogMessage(what + " " + path + " cannot be read whole (" + why + ") and cannot be moved aside: " +
               std::strerror(errno));
  return {};
}

std::string DamagedFile::moveAsideAndTell(const std::string& path, const std::string& what, const std::string& why) {
  std::string aside = moveAside(path, what, why);
  // Once the game is ending its observers may be gone; the standard error has said it.
  if (!aside.empty() && UnsavedFiles::isPosting())
    NSNotificationCenter::defaultCenter().postNotificationName_object_userInfo(
        DamagedFileKeptAsideNotification, Value(),
        Value(Dictionary{{Value("path"), Value(path)}, {Value("keptAs"), Value(aside)}, {Value("reason"), Value(why)}}));
  return aside;
}
