#include "startup/ProfileLock.h"

#include <string>

#include "NSLog.h"
#include "NSPathUtilities.h"
#include "ProcessLock.h"
#include "startup/StartRefusal.h"

namespace {
// The folder another running game holds; empty when this one holds it or none can.
std::string heldElsewhere;
}  // namespace

void ProfileLock::take() {
  const std::string folder = NSHomeDirectory();
  const ProcessLock::Result result = ProcessLock::take(folder + "/" + kFileName);
  if (result.outcome == ProcessLock::Outcome::HeldElsewhere) heldElsewhere = folder;
  // A refusal would leave the player no way to play at all from a folder the game could use
  // before: the game runs unguarded, as it did.
  if (result.outcome == ProcessLock::Outcome::Unavailable)
    NSLog("The game's folder %@ cannot be locked (%@): a second copy of the game started on it would not be noticed",
          folder, result.reason);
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
