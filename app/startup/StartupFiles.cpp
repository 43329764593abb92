/*
 * Keeps one table of files with a function that finds each path, and derives from it which files
 * have their stale temporaries swept. Paths are asked for at each call and not stored here. The
 * ledger of credits is swept by folder, apart from the table, and the kept copy's folder is found
 * from its preferences' path.
 */
#include "startup/StartupFiles.h"

#include "GKIdentityFile.h"
#include "GKLocalPlayer.h"
#include "GKService.h"
#include "NSData.h"
#include "NSUserDefaults.h"
#include "PrivateFolders.h"
#include "SKPaymentQueue.h"
#include "economy/CreditLedger.h"
#include "gamecenter/GameKitHelper.h"
#include "model/LCObject.h"
#include "model/ResourceManager.h"

namespace {

// Lambdas here must capture nothing, since File::path is a plain function pointer. An entry marked
// false is listed by all() but left out of written(), and so out of the sweep.
constexpr StartupFiles::File kFiles[] = {
    {"the settings", [] { return NSUserDefaults::standardUserDefaults()->plistPath(); }, true},
    {"the kept copy of the saved games and totals", [] { return NSUserDefaults::keptUserDefaults()->plistPath(); },
     true},
    {"the account record", &LCObject::dataFilePath, true},
    {"the app storage", [] { return ResourceManager::appendStorePath("appstorage"); }, false},
    {"the payment queue", &SKPaymentQueue::storePath, true},
    {"the Game Center identity", &GKLocalPlayer::identityPath, true},
    {"the achievement cache", &GameKitHelper::cachePath, true},
    {"the Game Center configuration", &GKService::configurationPath, false},
};

}  // namespace

std::span<const StartupFiles::File> StartupFiles::all() { return kFiles; }

std::vector<std::string> StartupFiles::written() {
  std::vector<std::string> paths;
  for (const File& file : kFiles)
    if (file.written) paths.push_back(file.path());
  // The identity's copy is written with the identity and read only when the identity is
  // refused, so it is no file of the start's own; its temporaries are swept as the others'.
  paths.push_back(GKIdentityFile::copyPath(GKLocalPlayer::identityPath()));
  return paths;
}

bool StartupFiles::makeKeptCopysFolder() {
  const std::string kept = NSUserDefaults::keptUserDefaults()->plistPath();
  std::error_code error;
  // The folder is the path up to its last slash: "/a/b/c.plist" gives "/a/b".
  return PrivateFolders::createInPlaceOfAnyOther(kept.substr(0, kept.rfind('/')), "The kept copy's folder", error);
}

int StartupFiles::sweepTemporaries(double olderThanSeconds) {
  // Both calls use the same age limit, and their counts are added: 2 and 3 give 5.
  return NSData::removeStaleTemporaryFiles(written(), olderThanSeconds) +
         NSData::removeStaleTemporaryFilesIn(CreditLedger::folderPath(), &CreditLedger::isEntryName, olderThanSeconds);
}
