#include "DamagedFile.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "NSLog.h"
#include "NSNotificationCenter.h"
#include "UnsavedFiles.h"

namespace {

// No reader of the game takes more than this (the property lists' limit): a larger file was
// refused unread, and reading two of them through to compare would cost what refusing saved.
constexpr std::uintmax_t kLargestCompared = 64u * 1024 * 1024;

// Whether two regular files hold the same bytes; a file that cannot be read, or one larger
// than any the game reads, holds none of them (it is kept as a copy of its own).
bool sameBytes(const std::string& one, const std::string& other) {
  std::error_code failure;
  if (!std::filesystem::is_regular_file(one, failure) || !std::filesystem::is_regular_file(other, failure)) return false;
  const std::uintmax_t size = std::filesystem::file_size(one, failure);
  if (failure || size > kLargestCompared || std::filesystem::file_size(other, failure) != size || failure) return false;
  std::ifstream a(one, std::ios::binary);
  std::ifstream b(other, std::ios::binary);
  std::array<char, 64 * 1024> left{};
  std::array<char, 64 * 1024> right{};
  while (a && b) {
    a.read(left.data(), left.size());
    b.read(right.data(), right.size());
    if (a.gcount() != b.gcount() || std::memcmp(left.data(), right.data(), static_cast<std::size_t>(a.gcount())) != 0)
      return false;
  }
  return a.eof() && b.eof();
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
