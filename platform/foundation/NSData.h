#pragma once
// Whole files as bytes. Bytes themselves are the value type's Data (Value.h); this class only
// holds the platform's file operations on them.
//
// An atomic write goes to a temporary file in the target's folder, is flushed to the disk and
// then renamed over the target, so a reader (or a crash) sees either the old file or the new
// one, never a half-written one. When any step fails the old file stays as it was and the
// temporary file is removed.
#include <map>
#include <optional>
#include <string>

#include "Value.h"

inline constexpr const char* NSDataWriteFailedNotification = "NSDataWriteFailedNotification";

class NSData {
 public:
  // The contents of a regular file; none when it is missing, unreadable or not a regular file.
  static std::optional<Data> dataWithContentsOfFile(const std::string& path);

  // False when the file could not be written; errno then tells why. A failed write also posts
  // NSDataWriteFailedNotification, on the writing thread, with the userInfo "path" and
  // "reason", so that the game can tell the player whichever part of it was saving.
  static bool writeToFile_atomically(const Data& data, const std::string& path, bool atomically);

  // The files whose last write failed, each with the reason; a later write that succeeds takes
  // its file off the list. What is listed here is not on the disk as the game last had it.
  static std::map<std::string, std::string> filesLeftUnwritten();

  // Removes the temporary files of atomic writes that a killed process left behind in the
  // folder and the folders below it, those not changed for `olderThanSeconds`: a write still
  // under way (of another process of the game) is younger. The number removed.
  static int removeStaleTemporaryFiles(const std::string& folder, double olderThanSeconds);

  // The steps of an atomic write, so that tests can make one fail and check that the old file
  // survives (as root, a read-only folder does not stop a write).
  enum class WriteStep { CreateTemporary, Write, Sync, Rename };
  // Makes every following atomic write fail at that step; none restores normal writing.
  static void failAtomicWritesAtStepForTesting(std::optional<WriteStep> step);
};
