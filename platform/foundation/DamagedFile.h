#pragma once
// A file the game cannot take whole (damaged, or holding more than it may read) is never
// overwritten or deleted: its bytes are kept aside first, so what it held can still be
// recovered by hand, and the next start does not read it again.
//
// The bytes are kept by a second name for the same file (a hard link; a copy where the file
// system refuses links), never by renaming the file away: until the game's new file replaces it
// by an atomic rename, the path still holds what it held. A process killed between the two
// steps leaves the old bytes at their place, not a hole that reads as "nothing was kept".
#include <sys/stat.h>

#include <functional>
#include <string>

#include "Value.h"

// Posted (on the thread that moved it) by moveAsideAndTell and keepAsideAndTell, with the
// userInfo "path" (where it stood), "keptAs" and "reason", so that the game can tell the player.
inline constexpr const char* DamagedFileKeptAsideNotification = "DamagedFileKeptAsideNotification";

class DamagedFile {
 public:
  // Keeps the file's bytes under "<path>.damaged" (then ".damaged-2", ".damaged-3" ... so that
  // no earlier copy is replaced) and says on the standard error what it was (`what`), why and
  // where the bytes went. An earlier copy holding the same bytes is the file's copy: the same
  // damage makes one copy however often it is found. The file stays at `path`, for the caller
  // to replace by an atomic rename. A folder, which no rename of a file replaces, is renamed
  // aside whole. The name the bytes are kept under; empty (logged) when they could not be kept,
  // and the caller must then leave the file as it is.
  static std::string keepAside(const std::string& path, const std::string& what, const std::string& why);
  // keepAside, and then the file taken away from `path`, for a caller that goes on without it
  // (or makes a folder there): the path holds the old bytes or nothing, never a half.
  static std::string moveAside(const std::string& path, const std::string& what, const std::string& why);
  // The same two, and once the bytes are kept, DamagedFileKeptAsideNotification tells the game,
  // for a file whose reader has no alert of its own.
  static std::string keepAsideAndTell(const std::string& path, const std::string& what, const std::string& why);
  static std::string moveAsideAndTell(const std::string& path, const std::string& what, const std::string& why);
  // moveAside for a caller that judged what stood at `path` and must take away that and nothing
  // else (a file another process may put there meanwhile may be its live lock). The entry is
  // taken from `path` by one rename to a name of this process's own, which acts on whatever
  // stands there at that instant; only when `isJudged` says what was taken (its lstat) is what
  // was judged is it kept under the aside name, as moveAside keeps it (a link itself, never its
  // target's bytes). Anything else is put back where it stood by a hard link, which replaces
  // nothing, and the answer is empty, as when nothing could be moved: the caller judges again.
  static std::string moveAsideIfJudged(const std::string& path, const std::string& what, const std::string& why,
                                       const std::function<bool(const struct stat&)>& isJudged);
  // The repair of a refused file in one: keepAside, then `write` (which replaces the file by an
  // atomic rename). False when the bytes could not be kept (nothing is written) or `write` failed.
  static bool replace(const std::string& path, const std::string& what, const std::string& why,
                      const std::function<bool()>& write);
  // Keeps `bytes` (read out of a file the game goes on writing) in a file of their own at
  // `base` (then "-2", "-3" ... by the same rule as above), written atomically. The name they
  // are kept under; empty when they could not be written.
  static std::string keepBytes(const std::string& base, const Data& bytes);
  // Whether the bytes of a file at `path` were kept aside by an earlier repair ("<path>.damaged").
  static bool hasKeptAside(const std::string& path);

  // Test hook: VORLIX_REPAIR_EXIT_AFTER_STEP=N ends the process (_exit, status
  // kFailPointExitStatus) right after the Nth change a repair made on the disk in this process:
  // bytes kept aside, the file replaced, the file taken away. What a kill at that moment leaves.
  static constexpr const char* kFailPointVariable = "VORLIX_REPAIR_EXIT_AFTER_STEP";
  static constexpr int kFailPointExitStatus = 86;
};
