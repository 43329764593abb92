/*
 * Answers account questions from a property list that is read afresh for each request and each
 * listing. A granted request sets a flag on that one store object, and its account listing stays
 * empty without it, so every store has to ask for itself. Apart from that, a single process-wide
 * watch compares the file's bytes on a repeating timer and posts a notification when they differ;
 * it leaves the granted flags alone.
 */
#include "ACAccountStore.h"

#include <cstdlib>

#include "FileContents.h"
#include "NSNotificationCenter.h"
#include "NSPropertyListSerialization.h"
#include "NSRunLoop.h"
#include "NSTimer.h"
#include "PropertyListFile.h"

namespace {
struct Config {
  bool access = false;
  std::vector<std::string> twitter;
};

Config readConfig() {
  Config config;
  const Value file = PropertyListFile::dictionaryWithContentsOfFile(ACAccountStore::configPath());
  // The type is checked first: an "access" that is a string or a number counts as a refusal.
  config.access = file["access"].isBool() && file["access"].boolValue();
  for (const Value& name : file["twitter"].array())
    if (name.isString() && !name.string().empty()) config.twitter.push_back(name.string());
  return config;
}

// The file's bytes, to tell a change (empty when there is none, or none the reader takes).
std::string fileContents() {
  const FileContents file = FileContents::read(ACAccountStore::configPath(), NSPropertyListSerialization::kMaxInputSize);
  return std::string(file.data().begin(), file.data().end());
}

struct Watch {
  bool started = false;
  std::string lastSeen;
  Ref<NSTimer> timer;
};
// Built at the first call and shared by startWatching and checkForChanges.
Watch& watch() {
  static Watch w;
  return w;
}
}  // namespace

std::string ACAccountStore::configPath() {
  // A variable that is set but empty counts as unset and falls through to the next choice.
  if (const char* file = std::getenv("VORLIX_ACCOUNTS_FILE"); file && *file) return file;
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
    return std::string(config) + "/vorlix/Accounts.plist";
  const char* home = std::getenv("HOME");
  return std::string(home ? home : "") + "/.config/vorlix/Accounts.plist";
}

Ref<ACAccountStore> ACAccountStore::create() { return std::make_shared<ACAccountStore>(); }

Ref<ACAccountType> ACAccountStore::accountTypeWithAccountTypeIdentifier(const std::string& identifier) const {
  return std::make_shared<ACAccountType>(identifier);
}

void ACAccountStore::requestAccessToAccountsWithType_options_completion(const Ref<ACAccountType>& type, const Value&,
                                                                        AccessCompletion completion) {
  const bool granted = type && type->identifier() == ACAccountTypeIdentifierTwitter && readConfig().access;
  // Set before the completion is queued, so the completion can list accounts at once. A later
  // refused request clears it again.
  granted_ = granted;
  // Captured below to keep the store alive until the completion has run.
  auto self = std::dynamic_pointer_cast<ACAccountStore>(shared_from_this());
  NSRunLoop::performOnMainThread([self, granted, completion = std::move(completion)] {
    if (completion) completion(granted, granted ? nullptr : NSError::errorWithDomain_code_userInfo("com.apple.accounts", 6));
  });
}

std::vector<Ref<ACAccount>> ACAccountStore::accountsWithAccountType(const Ref<ACAccountType>& type) const {
  std::vector<Ref<ACAccount>> accounts;
  if (!granted_ || !type || type->identifier() != ACAccountTypeIdentifierTwitter) return accounts;
  for (const std::string& name : readConfig().twitter) accounts.push_back(std::make_shared<ACAccount>(name));
  return accounts;
}

void ACAccountStore::startWatching() {
  Watch& w = watch();
  if (w.started) return;
  w.started = true;
  // Taken before the timer starts, so the file as it stands now is not reported as a change.
  w.lastSeen = fileContents();
  w.timer = NSTimer::scheduledTimerWithTimeInterval(2.0, nullptr, [](NSTimer&) { checkForChanges(); }, {}, true);
}

void ACAccountStore::checkForChanges() {
  Watch& w = watch();
  std::string now = fileContents();
  if (now == w.lastSeen) return;
  // Stored before posting, so an observer that calls back in here does not get the same change
  // twice.
  w.lastSeen = std::move(now);
  NSNotificationCenter::defaultCenter().postNotificationName_object(ACAccountStoreDidChangeNotification, Value());
}
