/*
 * Turns notices of failed writes and of files kept aside into alerts, and files still unwritten at
 * the end into the exit status. The two halves share no state here: the alerts run when
 * NSNotificationCenter delivers a notification, while the status asks UnsavedFiles for its list at
 * the moment of the call.
 */
#include "startup/SaveFailures.h"

#include "DamagedFile.h"
#include "NSLog.h"
#include "NSNotificationCenter.h"
#include "NSStringFormat.h"
#include "UnsavedFiles.h"
#include "common/PlayerNotice.h"

namespace {
// The observer's token: the watch lasts as long as the process.
const int kObserver = 0;
}  // namespace

void SaveFailures::watch() {
  // The address of kObserver is the identity, not its value. One removal drops both registrations
  // below, so calling watch() again does not double them.
  NSNotificationCenter::defaultCenter().removeObserver(&kObserver);
  NSNotificationCenter::defaultCenter().addObserver(
      &kObserver,
      [](const NSNotification& n) {
        const Value& info = n.userInfo();
        PlayerNotice::showOnce(
            "save failure", "The game cannot be saved",
            NSString::stringWithFormat("%@ could not be written (%@). The game plays on and tries again at every "
                                       "save; until one succeeds, what you play is not kept on the disk.",
                                       info["path"].stringValue(), info["reason"].stringValue()));
      },
      UnsavedFilesNotification);
  NSNotificationCenter::defaultCenter().addObserver(
      &kObserver,
      [](const NSNotification& n) {
        const Value& info = n.userInfo();
        PlayerNotice::showOnce("file kept aside", "A file was in the way",
                               NSString::stringWithFormat("%@ could not be used (%@). It is kept as %@, and the game "
                                                          "keeps its own file in its place.",
                                                          info["path"].stringValue(), info["reason"].stringValue(),
                                                          info["keptAs"].stringValue()));
      },
      DamagedFileKeptAsideNotification);
}

int SaveFailures::exitStatus(int loopStatus) {
  const auto unwritten = UnsavedFiles::list();
  for (const auto& [path, reason] : unwritten) NSLog("%@ was not saved: %@", path, reason);
  // Only a zero status is replaced: 0 with one unwritten file gives 1, 3 with the same file stays
  // 3.
  return loopStatus == 0 && !unwritten.empty() ? 1 : loopStatus;
}
