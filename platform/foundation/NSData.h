#pragma once
// Whole files as bytes. Bytes themselves are the value type's Data (Value.h); this class only
// holds the platform's file operations on them.
//
// Every write is atomic: it goes to a new temporary file of its own in the target's folder
// (made exclusively, 0600 whatever the umask), is flushed to the disk and then renamed over the
// target, so a reader (or a crash) sees either the old file or the new one, never a half-written
// one. When any step fails the old file stays as it was and the temporary file is removed.
//
// The target is the regular file the path names, or the one a link there leads to (the link
// stays); a replaced file keeps its mode. Anything else standing at the path (a folder, pipe,
// device, socket, a link that loops or leads to none of those, a file the game may not read) is
// kept aside first and told (DamagedFile::keepAsideAndTell), never written through, and its
// mode never passes on: the game's files hold the player's own data.
//
// Every write is marked in SaveProgress while it runs, so that a save under way is waited for.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Value.h"

class NSData {
 public:
  // The contents of a regular file of at most `limit` bytes; none when it is missing,
  // unreadable, not a regular file or larger. `reason`, when given, is set to why there are none
  // (FileContents::reason: "it is a pipe, not a file" ...), and emptied when read.
  static std::optional<Data> dataWithContentsOfFile(const std::string& path, std::size_t limit,
                                                    std::string* reason = nullptr);

  // False when the file could not be written; errno then tells why. Every outcome is noted in
  // UnsavedFiles (a failure there tells the game, a success takes the file off its list).
  // `atomically` is kept for the callers' sake: a write in place is never made.
  static bool writeToFile_atomically(const Data& data, const std::string& path, bool atomically);

  // Removes the temporary files that killed atomic writes of these files left behind: in each
  // file's own folder only (not below it), and for a file that is a link to a regular file in
  // that file's folder too (a write through the link makes its temporary there), those with
  // the very name an atomic write of that file gives its temporary (".<name>.tmp-" and six
  // letters or digits), each a regular file with no other link, not changed for
  // `olderThanSeconds`: a write still under way (of another process of the game) is younger.
  // The number removed.
  static int removeStaleTemporaryFiles(const std::vector<std::string>& files, double olderThanSeconds);
  // The same in a folder of the game's own, for every file in it that `writes` names (by its
  // name in the folder): the folder of many files named by one rule.
  static int removeStaleTemporaryFilesIn(const std::string& folder, const std::function<bool(const std::string&)>& writes,
                                         double olderThanSeconds);

  // The steps of an atomic write, so that tests can make one fail and check that the old file
  // survives (as root, a read-only folder does not stop a write).
  enum class WriteStep { CreateTemporary, Write, Sync, Rename };
  // Makes every following atomic write fail at that step; none restores normal writing.
  static void failAtomicWritesAtStepForTesting(std::optional<WriteStep> step);
  // Makes every following flush to the disk (of a file and of its folder) take that many
  // seconds longer, as on a slow disk; 0 restores normal flushing.
  static void delaySyncsForTesting(double seconds);
};
