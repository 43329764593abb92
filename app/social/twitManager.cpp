/*
 * Posts tweets and follows the game's account through the system's accounts and request classes. A
 * tweet is first held while a dialog asks the player; a follow goes out directly. Both end in one
 * routine that asks for access, takes an account, sends the request and queues the caller's
 * follow-up step. Alerts raised along the way are handed to the main loop, and each waiting
 * closure holds the manager so that it is still there when the closure runs.
 */
#include "social/twitManager.h"

#include "ACAccountStore.h"
#include "HostList.h"
#include "NSBundle.h"
#include "NSNotificationCenter.h"
#include "NSRunLoop.h"
#include "NSString.h"
#include "NSStringFormat.h"
#include "SLRequest.h"
#include "UIAlertView.h"
#include "dialogs/dialogManager.h"
#include "economy/gigawattManager.h"
#include "model/ResourceManager.h"
#include "social/SharedManager.h"
#include "common/Localization.h"

namespace {

// The bundle's own table, without the Mac-variant look-up; a missing key shows as itself.
void showOK(const std::string& message) { UIAlertView::create("", message, nullptr, "", {"OK"})->show(); }

// Hands a call of the manager to the main loop, as the completions of the system's frameworks do.
void onMain(const Ref<twitManager>& manager, void (twitManager::*call)()) {
  // The captured reference keeps the manager alive until the main loop gets to the call.
  NSRunLoop::performOnMainThread([manager, call] { ((*manager).*call)(); });
}
}  // namespace

Ref<twitManager> twitManager::instance() { return SharedManager<twitManager>::instance(); }

void twitManager::resetInstanceForTesting() { SharedManager<twitManager>::reset(); }

void twitManager::init() {
  runningOS8_ = SLRequest::isAvailable();
  twitterOS8enabled_ = runningOS8_;
  if (!runningOS8_) return;
  // The observer holds a bare pointer to the manager, which is why the destructor must remove it.
  NSNotificationCenter::defaultCenter().addObserver(
      this, [this](const NSNotification&) { canTweetStatusOS8(); }, ACAccountStoreDidChangeNotification);
  ACAccountStore::startWatching();
}

twitManager::~twitManager() { NSNotificationCenter::defaultCenter().removeObserver(static_cast<const void*>(this)); }

void twitManager::tweet(const std::string& text) {
  if (!runningOS8_) {
    showAlertText(tableText("alert_olderdevice_mac"));
    return;
  }
  // The dialog's selector carries no arguments, so the text waits here until the dialog calls
  // sendTweetOS8. A second tweet before then replaces the first.
  holdTwit_ = text;
  const std::string question = NSString::stringWithFormat("Do you wish to post the following Tweet?\n\n%@", text);
  dialogManager::instance()->showScreen_withParams_onOpen_onClose_closeDelegate(
      8, Value(Dictionary{{"msgText", question}}), nullptr,
      dialogSelector(static_cast<void (twitManager::*)()>(&twitManager::sendTweetOS8)), shared_from_this());
}

void twitManager::sendTweetOS8() {
  if (!holdTwit_) return;
  // The text is taken out before sending, so a second call finds nothing held and does not post it
  // again.
  const std::string text = std::move(*holdTwit_);
  holdTwit_.reset();
  sendTweetOS8(text);
}

void twitManager::sendTweetOS8(const std::string& text) {
  post(kStatusPath, {{"status", text}}, [] {
    showOK("Tweet sent.");
    if (g_ResManager) ++g_ResManager->counters.numWordsSharedCum;
  });
}

void twitManager::follow() {
  if (!runningOS8_) {
    showAlertText(tableText("alert_olderdevice_mac"));
    return;
  }
  followOS8();
}

void twitManager::followOS8() {
  auto self = std::dynamic_pointer_cast<twitManager>(shared_from_this());
  post(kFollowPath, {{"screen_name", kGameAccount}}, [self] {
    self->displayAlert();
    gigawattManager::instance()->followingOnTwitter();
  });
}

// The sent step is the caller's own follow-up; it is not run when posting is not enabled, access
// is refused or there is no account.
void twitManager::post(const std::string& path, const Dictionary& parameters, std::function<void()> sent) {
  auto self = std::dynamic_pointer_cast<twitManager>(shared_from_this());
  if (!twitterOS8enabled_) {
    onMain(self, &twitManager::displayConfigureError);
    return;
  }
  auto store = ACAccountStore::create();
  auto type = store->accountTypeWithAccountTypeIdentifier(ACAccountTypeIdentifierTwitter);
  // The closure holds the store and the account type because the answer may come after this method
  // has returned.
  store->requestAccessToAccountsWithType_options_completion(
      type, Value(), [self, store, type, path, parameters, sent = std::move(sent)](bool granted, const Ref<NSError>&) {
        if (!granted) {
          onMain(self, &twitManager::displayAccessError);
          return;
        }
        const auto accounts = store->accountsWithAccountType(type);
        if (accounts.empty()) return;
        auto request = SLRequest::requestForServiceType_requestMethod_URL_parameters(
            SLServiceTypeTwitter, SLRequestMethodPOST, HostList::shared().url("twitterAPI", "http", path), parameters);
        // With several accounts the first one listed is used.
        request->setAccount(accounts.front());
        request->performRequestWithHandler(
            [self](const Data&, const Ref<NSHTTPURLResponse>& response, const Ref<NSError>&) {
              // A status of 0 stands for no response at all.
              const std::string line = "HTTP response status: " + std::to_string(response ? response->statusCode() : 0);
              NSRunLoop::performOnMainThread([self, line] { self->displayText(line); });
            });
        // The step shows alerts and changes the game's counters, so it is run on the main loop and
        // not in this completion.
        NSRunLoop::performOnMainThread(sent);
      });
}

void twitManager::displayAlert() { showOK(tableText("alert_twitter_following")); }
// Both name the accounts file where this player's desktop keeps it, so the player can open it.
void twitManager::displayConfigureError() {
  showOK(NSString::stringWithFormat(tableText("error_twitter_config_mac"), ACAccountStore::configPath()));
}
void twitManager::displayAccessError() {
  showOK(NSString::stringWithFormat(tableText("error_twitter_access_mac"), ACAccountStore::configPath()));
}
