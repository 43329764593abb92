#pragma once
// The one place every save of the player's data reports to: the files (or the parts of a file,
// such as the games in progress inside the preferences) whose last save failed, whatever the
// cause (a disk that takes no more, bytes that could not be made). A later save that succeeds
// takes its entry off the list; what is listed is not on the disk as the game last had it.
//
// A failure posts UnsavedFilesNotification with the userInfo "path" (the file, or the part's
// name) and "reason", so that the game can tell the player whichever part of it was saving: on
// the main thread, at once when it saved there, else on the main loop's next turn (the list
// itself learns the outcome at once, on the saving thread). Once the process is ending
// (stopPostingForExit), failures are still listed but nothing is posted: the observers may be
// gone by then.
//
// The list lives in memory that is never freed, so a save made while the process ends (after
// some statics are destroyed) still finds it.
#include <map>
#include <string>

inline constexpr const char* UnsavedFilesNotification = "UnsavedFilesNotification";

class UnsavedFiles {
 public:
  static void noteSaved(const std::string& path);
  static void noteNotSaved(const std::string& path, const std::string& reason);
  // Each listed file with the reason of its last failure.
  static std::map<std::string, std::string> list();
  static void stopPostingForExit();
  // False once stopPostingForExit was called: what else tells the game of a file then stays
  // silent too.
  static bool isPosting();
  // Empties the list and posts again, as a new run would.
  static void resetForTesting();
};
