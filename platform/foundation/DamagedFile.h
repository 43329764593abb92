#pragma once
// A file the game cannot take whole (damaged, or holding more than it may read) is never
// overwritten or deleted: it is moved out of the way first, so what it held can still be
// recovered by hand, and the next start does not read it again.
#include <string>

// Posted (on the thread that moved it) by moveAsideAndTell, with the userInfo "path" (where it
// stood), "keptAs" and "reason", so that the game can tell the player.
inline constexpr const char* DamagedFileKeptAsideNotification = "DamagedFileKeptAsideNotification";

class DamagedFile {
 public:
  // Renames the file to "<path>.damaged" (then ".damaged-2", ".damaged-3" ... so that no
  // earlier copy is replaced) and says on the standard error what it was (`what`), why it was
  // moved and where it went. An earlier copy holding the same bytes is the file's copy: the
  // file replaces it, so the same damage makes one copy however often it is found. The name
  // the bytes now have; empty (logged) when the file could not be moved.
  static std::string moveAside(const std::string& path, const std::string& what, const std::string& why);
  // The same, and once it is moved, DamagedFileKeptAsideNotification tells the game, for a
  // file whose reader has no alert of its own.
  static std::string moveAsideAndTell(const std::string& path, const std::string& what, const std::string& why);
};
