#include "PrivateFolders.h"

#include <errno.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "DamagedFile.h"

namespace PrivateFolders {

bool create(const std::string& path, std::error_code& error) {
  error.clear();
  if (path.empty()) {
    error = std::make_error_code(std::errc::no_such_file_or_directory);
    return false;
  }
  // Top down, one level at a time: each folder made here is made 0700 from the start, so no
  // moment passes in which another user could open it.
  std::filesystem::path sofar;
  for (const std::filesystem::path& part : std::filesystem::path(path)) {
    sofar /= part;
    if (part.empty() || part == "/") continue;
    if (::mkdir(sofar.c_str(), 0700) == 0) continue;
    const int why = errno;
    // A folder that is there already is taken as it is, even where its parent may not be
    // written (a system folder above the player's home).
    struct stat info {};
    if (::stat(sofar.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) continue;
    // A link that loops leads nowhere, ever: it is moved aside (kept, and told) and the folder
    // made in its place, so that a save does not fail at every try for it.
    struct stat link {};
    if (errno == ELOOP && ::lstat(sofar.c_str(), &link) == 0 && S_ISLNK(link.st_mode) &&
        !DamagedFile::moveAsideAndTell(sofar.string(), "The folder", "it is a link that loops").empty() &&
        ::mkdir(sofar.c_str(), 0700) == 0)
      continue;
    error = std::error_code(why == EEXIST ? ENOTDIR : why, std::generic_category());
    return false;
  }
  return true;
}

bool createInPlaceOfAnyOther(const std::string& path, const std::string& what, std::error_code& error) {
  const auto usable = [&] { return ::access(path.c_str(), R_OK | W_OK | X_OK) == 0; };
  if (create(path, error) && usable()) return true;
  struct stat standing {};
  if (::lstat(path.c_str(), &standing) == 0 &&
      !DamagedFile::moveAside(path, what, "it is not a folder the game can write in").empty() && create(path, error) &&
      usable())
    return true;
  if (!error) error = std::make_error_code(std::errc::permission_denied);
  return false;
}

}  // namespace PrivateFolders
