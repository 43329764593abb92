#include "startup/ProfileLock.h"

#include <string>

#include "DamagedFile.h"
#include "NSLog.h"
#include "NSNotificationCenter.h"
#include "NSPathUtilities.h"
#include "ProcessLock.h"
#include "Value.h"
#include "startup/StartRefusal.h"

namespace {
// The folder another running game holds; empty when this one holds it or none can.
std::string heldElsewhere;
// What stood at the lock's path and was kept aside, and why, until the player is told.
std::string lockPath, keptAs, keptWhy;
}  // namespace

void ProfileLock::take() {
  const std::string folder = NSHomeDirectory();
  lockPath = folder + "/" + kFileName;
  const ProcessLock::Result result = ProcessLock::take(lockPath);
  if (result.outcome == ProcessLock::Outcome::HeldElsewhere) heldElsewhere = folder;
  if (!result.keptAs.empty()) {
    keptAs = result.keptAs;
    keptWhy = "no lock could be kept on it";
  }
  // Only a folder that takes no lock is left unguarded: a refusal would leave the player no way
  // to play at all from a folder the game could use before.
  if (result.outcome == ProcessLock::Outcome::Unavailable)
    NSLog("The game's folder %@ cannot be locked (%@): a second copy of the game started on it would not be noticed",
          folder, result.reason);
}

void ProfileLock::tellOfWhatStoodInTheWay() {
  if (keptAs.empty()) return;
  NSNotificationCenter::defaultCenter().postNotificationName_object_userInfo(
      DamagedFileKeptAsideNotification, Value(),
      Value(Dictionary{{Value("path"), Value(lockPath)}, {Value("keptAs"), Value(keptAs)}, {Value("reason"), Value(keptWhy)}}));
  keptAs.clear();
}

bool ProfileLock::endIfHeldElsewhere() {
  if (heldElsewhere.empty()) return false;
  const std::string& folder = heldElsewhere;
  NSLog("The game is already running with the files in %@: this copy ends without changing them", folder);
  StartRefusal::endWith("The game is already running",
                        "Another copy of the game is open with the files in " + folder +
                            ". Two copies would each save over what the other kept, so this one ends without "
                            "touching them: play on in the other window.");
  return true;
}
