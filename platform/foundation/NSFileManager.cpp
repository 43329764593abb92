/*
 * Carries out file operations through POSIX calls and std::filesystem, answering true or false.
 * The operations that change the disk prepare a text naming the path, then pass it with an errno
 * value to one helper, which builds the two-level error. Only the container address is state, and
 * a mutex guards it.
 */
#include "NSFileManager.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "PrivateFolders.h"

namespace fs = std::filesystem;

namespace {

constexpr char kCocoaErrorDomain[] = "NSCocoaErrorDomain";
constexpr char kPosixErrorDomain[] = "NSPOSIXErrorDomain";

// Several errno values share one code: a full disk and an exhausted quota both give 640. The exact
// errno is kept in the underlying error.
std::int64_t codeFor(int posixError) {
  switch (posixError) {
    case ENOENT:
    case ENOTDIR: return NSFileNoSuchFileError;
    case EEXIST:
    case ENOTEMPTY: return NSFileWriteFileExistsError;
    case EACCES:
    case EPERM: return NSFileWriteNoPermissionError;
    case EROFS: return NSFileWriteVolumeReadOnlyError;
    case ENOSPC:
    case EDQUOT: return NSFileWriteOutOfSpaceError;
    default: return NSFileWriteUnknownError;
  }
}

// Returns false in every case, so that a caller can report and leave in one statement. A null
// error pointer skips building the report.
bool fileManagerFail(Ref<NSError>* error, const std::string& what, int posixError) {
  if (error) {
    const auto underlying = NSError::errorWithDomain_code_userInfo(kPosixErrorDomain, posixError);
    *error = NSError::errorWithDomain_code_userInfo(
        kCocoaErrorDomain, codeFor(posixError),
        {{Value(NSLocalizedDescriptionKey), Value(what + ": " + std::strerror(posixError))},
         {Value(NSUnderlyingErrorKey), Value(underlying)}});
  }
  return false;
}

// Looks at the path itself without following a link, so a link whose target is gone still counts
// as present and can be removed or moved.
bool existsOrIsLink(const std::string& path) {
  std::error_code ignored;
  return fs::exists(fs::symlink_status(path, ignored));
}

}  // namespace

Ref<NSFileManager> NSFileManager::defaultManager() {
  // Kept past the end of the program: saves made by other statics' destructors at exit (a game
  // cleaned up as its holder goes) still reach it, whichever of them was made first.
  static const auto* const manager = new Ref<NSFileManager>(std::make_shared<NSFileManager>());
  return *manager;
}

bool NSFileManager::fileExistsAtPath(const std::string& path, bool* isDirectory) const {
  struct stat info {};
  // Any failure of stat reads as "does not exist", including a dangling link or a parent folder
  // that may not be searched.
  const bool exists = !path.empty() && ::stat(path.c_str(), &info) == 0;
  if (isDirectory) *isDirectory = exists && S_ISDIR(info.st_mode);
  return exists;
}

bool NSFileManager::createDirectoryAtPath_withIntermediateDirectories_attributes_error(const std::string& path,
                                                                                      bool createIntermediates,
                                                                                      const Value&,
                                                                                      Ref<NSError>* error) const {
  // Built before the system call, so that no string work comes between a failing mkdir and the
  // reading of errno.
  const std::string what = "cannot create the folder \"" + path + "\"";
  if (path.empty()) return fileManagerFail(error, what, ENOENT);
  // Every folder the game makes holds the player's own files: owner only (PrivateFolders.h).
  if (!createIntermediates) {
    if (::mkdir(path.c_str(), 0700) != 0) return fileManagerFail(error, what, errno);
    return true;
  }
  std::error_code code;
  PrivateFolders::create(path, code);
  bool isDirectory = false;
  // What stands at the path afterwards decides, not the error code: a folder already there is
  // success. A plain file there fails, with EEXIST when the call itself reported no error.
  if (!fileExistsAtPath(path, &isDirectory) || !isDirectory) return fileManagerFail(error, what, code ? code.value() : EEXIST);
  return true;
}

bool NSFileManager::removeItemAtPath_error(const std::string& path, Ref<NSError>* error) const {
  const std::string what = "cannot remove \"" + path + "\"";
  if (path.empty() || !existsOrIsLink(path)) return fileManagerFail(error, what, ENOENT);
  std::error_code code;
  // Removes a link itself, never what it leads to.
  fs::remove_all(path, code);
  if (code) return fileManagerFail(error, what, code.value());
  return true;
}

bool NSFileManager::moveItemAtPath_toPath_error(const std::string& source, const std::string& destination,
                                                Ref<NSError>* error) const {
  const std::string what = "cannot move \"" + source + "\" to \"" + destination + "\"";
  if (source.empty() || !existsOrIsLink(source) || destination.empty()) return fileManagerFail(error, what, ENOENT);
  // Must come before the rename, which on POSIX systems silently replaces an existing file.
  if (existsOrIsLink(destination)) return fileManagerFail(error, what, EEXIST);
  std::error_code code;
  fs::rename(source, destination, code);
  if (code) return fileManagerFail(error, what, code.value());
  return true;
}

std::string NSFileManager::URLForUbiquityContainerIdentifier(const std::string&) const {
  // The returned copy is made while the lock is still held, so a setter on another thread cannot
  // change the string midway.
  const std::lock_guard lock(mutex_);
  return ubiquityContainerURL_;
}

void NSFileManager::setUbiquityContainerURL(const std::string& url) {
  const std::lock_guard lock(mutex_);
  ubiquityContainerURL_ = url;
}
