/*
 * Keeps one Facebook session and turns its callbacks into saved state, posts and news for the
 * delegate. Start-up restores the token, its date and the player's identifier from the defaults.
 * Work that needs something not yet there waits: words stay in a queue until a login, and the
 * friend list waits in a hook until the player's identifier arrives. Answers to requests come to
 * one method, which tells them apart by comparing the request with the ones remembered.
 */
#include "social/fbManager.h"

#include <algorithm>
#include "social/SharedManager.h"
#include "common/BGLocalizedString.h"
#include "HostList.h"
#include "NSString.h"
#include "NSStringFormat.h"
#include "NSUserDefaults.h"
#include "UIAlertView.h"
#include "model/ResourceManager.h"
#include "common/AnalyticsFacade.h"

Ref<fbManager> fbManager::instance() { return SharedManager<fbManager>::instance(); }

void fbManager::resetInstanceForTesting() { SharedManager<fbManager>::reset(); }

std::string fbManager::siteLink() { return HostList::shared().url("gameSite", "http", "/"); }
std::string fbManager::wordLink(const std::string& word) {
  return HostList::shared().url("gameSite", "http", "/words/") + word;
}
std::string fbManager::iconLink() { return HostList::shared().url("gameSite", "http", "/Icon@2x.png"); }

void fbManager::init() {
  permissions_ = {"read_stream", "publish_stream", "offline_access"};
  // This works only once a shared pointer owns the object, so init cannot be moved into the
  // constructor.
  auto self = std::dynamic_pointer_cast<fbManager>(shared_from_this());
  facebook_ = Facebook::initWithAppId_andDelegate(kAppId, self);
  facebook_->setSessionDelegate(self);
  auto defaults = NSUserDefaults::standardUserDefaults();
  // Values of another kind than the ones written (a hand-edited file) are ignored.
  const Value token = defaults->objectForKey(kTokenKey);
  const Value date = defaults->objectForKey(kDateKey);
  // Token and date are taken together or not at all; a token without its date would leave the
  // session half restored.
  if (token.isString() && date.isDate()) {
    facebook_->setAccessToken(token.string());
    facebook_->setExpirationDate(date.date());
  }
  const Value id = defaults->objectForKey(kUserIdKey);
  if (id.isString()) fbid_ = id.string();
  // The identifier is asked for only when none was saved and the restored session still holds.
  if (!fbid_ && facebook_->isSessionValid()) getFacebookUserID();
}

bool fbManager::handleOpenURL(const std::string& url) { return facebook_->handleOpenURL(url); }

void fbManager::setDelegate(const std::weak_ptr<FBManagerDelegate>& delegate) {
  delegate_ = delegate;
  auto d = delegate_.lock();
  // A delegate that does not answer logins is still kept, since the friend lists are sent to it
  // without this test.
  if (!d || !d->answersLogin()) return;
  if (facebook_->isSessionValid()) d->fbDidLogin();
  else d->fbDidLogout();
}

void fbManager::login() { facebook_->authorize(permissions_); }

void fbManager::logout() { facebook_->logout(std::dynamic_pointer_cast<fbManager>(shared_from_this())); }

void fbManager::saveToDisk() {
  auto defaults = NSUserDefaults::standardUserDefaults();
  // Empty values are removed and not stored, so after a logout the next launch does not restore
  // the old session.
  if (facebook_->accessToken().empty()) defaults->removeObjectForKey(kTokenKey);
  else defaults->setObject_forKey(facebook_->accessToken(), kTokenKey);
  if (!facebook_->expirationDate()) defaults->removeObjectForKey(kDateKey);
  else defaults->setObject_forKey(*facebook_->expirationDate(), kDateKey);
  defaults->synchronizeBehind();
}

void fbManager::fbDidLogin() {
  // The session is saved before anything is sent. Words queued while logged out go next, and the
  // delegate hears last.
  saveToDisk();
  sendWords();
  getFacebookUserID();
  if (auto d = delegate_.lock(); d && d->answersLogin()) d->fbDidLogin();
}

void fbManager::fbDidLogout() {
  saveToDisk();
  NSUserDefaults::standardUserDefaults()->removeObjectForKey(kUserIdKey);
  // Without this, getAppFriends would go on asking with the identifier of the player who has left.
  fbid_.reset();
  if (auto d = delegate_.lock(); d && d->answersLogin()) d->fbDidLogout();
}

void fbManager::publishWordFeed(const char* word) {
  // The word is queued before the session is looked at, so it survives the wait for a login:
  // fbDidLogin sends the queue. A null word is queued as empty text.
  waitingWords_.push_back(word ? word : "");
  if (facebook_->isSessionValid()) {
    sendWords();
  } else {
    // The screen that was the delegate is not to hear of this login.
    delegate_.reset();
    login();
  }
}

void fbManager::sendWords() {
  auto self = std::dynamic_pointer_cast<fbManager>(shared_from_this());
  // The queue is taken over whole before the loop, so a call that comes back here during sending
  // finds it empty and posts nothing twice. The clear gives the moved-from vector a known state.
  const std::vector<std::string> words = std::move(waitingWords_);
  waitingWords_.clear();
  for (const std::string& word : words) {
    Dictionary params = {{"type", "post"}, {"link", wordLink(word)}};
    facebook_->requestWithGraphPath_andParams_andHttpMethod_andDelegate("me/feed", params, "POST", self);
    UIAlertView::create("", NSString::stringWithFormat("The word \"%@\" has been posted to your Facebook wall.", word),
                        nullptr, "", {"OK"})
        ->show();
    if (g_ResManager) ++g_ResManager->counters.numWordsSharedCum;
    AnalyticsFacade::logEvent("Publish To Facebook");
  }
}

void fbManager::publishFeed() { publishFeed_withString(false, std::nullopt); }

std::string fbManager::feedDescription() {
  return NSString::stringWithFormat(
      "Come join me in the Vorlix Foundry for some welding action! \n\n\n\r\r\r\n\r\n\rIf you have not welded any words "
      "yet, you can get V.O.R.L.I.X. from the App Store here:\n\n%@",
      HostList::shared().url("shortLinkSite", "http", "/app/vorlix"));
}

Dictionary fbManager::feedParams(const std::string& name) const {
  return {{"app_id", kFeedAppId}, {"link", siteLink()}, {"picture", iconLink()}, {"name", name}, {"caption", " "}};
}

void fbManager::publishFeed_withString(bool custom, const std::optional<std::string>& text) {
  std::optional<std::string> description;
  std::string name;
  if (custom) {
    name = "V.O.R.L.I.X.";
    // A custom post without text stays without a description; the stock text is used only for the
    // other kind.
    description = text;
  } else {
    name = NSString::stringWithFormat("I've welded %i words in V.O.R.L.I.X.",
                                      g_ResManager ? g_ResManager->counters.numWordsFormedCum : 0);
    description = feedDescription();
  }
  Dictionary params = feedParams(name);
  if (description) params["description"] = *description;
  facebook_->dialog_andParams_andDelegate("feed", params, std::dynamic_pointer_cast<fbManager>(shared_from_this()));
  AnalyticsFacade::logEvent("Publish To Facebook");
}

void fbManager::publishToFeedOfFriendID_withMessage(const std::string& friendId,
                                                    const std::optional<std::string>& message) {
  Dictionary params = feedParams(BGLocalizedString("facebook_post_to_friend_wall_name"));
  // The list of parameters ends at a missing message, so the caption after it goes too.
  if (message) params["message"] = *message;
  else params.erase(Value("caption"));
  facebook_->requestWithGraphPath_andParams_andHttpMethod_andDelegate(
      "/" + friendId + "/feed", params, "POST", std::dynamic_pointer_cast<fbManager>(shared_from_this()));
}

void fbManager::getFacebookUserID() {
  // Each call replaces the remembered request, so only the answer to the newest one is accepted in
  // request_didLoad.
  meRequest_ = facebook_->requestWithGraphPath_andDelegate("me", std::dynamic_pointer_cast<fbManager>(shared_from_this()));
}

void fbManager::getAppFriends() {
  if (!fbid_) {
    // The manager stores this hook itself, so a strong pointer inside it would form a cycle and
    // keep the manager alive.
    std::weak_ptr<fbManager> weak = std::dynamic_pointer_cast<fbManager>(shared_from_this());
    postFetchFBIDRequestHook_ = [weak] {
      if (auto m = weak.lock()) m->getAppFriends();
    };
    getFacebookUserID();
    return;
  }
  // One friend request runs at a time. Calls made while it is pending return here and leave the
  // lists as they are.
  if (appFriendsRequest_) return;
  appFriends_.clear();
  nonAppFriends_.clear();
  Dictionary params = {
      {"query", NSString::stringWithFormat("SELECT uid, name, first_name, is_app_user, pic_square FROM user\t\t\t\t\t\t\t"
                                           "\t\t WHERE uid IN (SELECT uid2 FROM friend WHERE uid1 = %@)",
                                           *fbid_)}};
  appFriendsRequest_ = facebook_->requestWithMethodName_andParams_andHttpMethod_andDelegate(
      "fql.query", params, "POST", std::dynamic_pointer_cast<fbManager>(shared_from_this()));
}

int fbManager::compareFBFriendNames(const Value& a, const Value& b) {
  return NSString::caseInsensitiveCompare(a["name"].stringValue(), b["name"].stringValue());
}

void fbManager::request_didLoad(FBRequest* request, const Value& result) {
  if (appFriendsRequest_ && request == appFriendsRequest_.get()) {
    friendsMade_ = true;
    for (const Value& row : result.array()) {
      // Rows that are no maps are no friends.
      if (!row.isDictionary()) continue;
      // Only a number equal to 1 marks a user of the game; a missing field or one of another kind
      // puts the row with the other friends.
      const Value& user = row["is_app_user"];
      (user.isNumber() && user.intValue() == 1 ? appFriends_ : nonAppFriends_).push_back(row);
    }
    // Letting the request go allows getAppFriends to ask again.
    appFriendsRequest_.reset();
    // The comparison gives a negative number when a comes first. The stable sort keeps rows with
    // equal names in the order they arrived.
    const auto less = [](const Value& a, const Value& b) { return compareFBFriendNames(a, b) < 0; };
    std::stable_sort(appFriends_.begin(), appFriends_.end(), less);
    std::stable_sort(nonAppFriends_.begin(), nonAppFriends_.end(), less);
    if (auto d = delegate_.lock()) d->appFriendsArrived_nonAppFriends(appFriends_, nonAppFriends_);
    return;
  }
  // The second test is needed because an expired meRequest_ gives null, which a null request would
  // match.
  if (request != meRequest_.lock().get() || !request) return;
  // Only a map with a text or number "id" names the player; anything else changes nothing.
  const Value& id = result["id"];
  if (!result.isDictionary() || !(id.isString() || id.isNumber())) return;
  // A number is kept as its text, so 12345 becomes "12345" and the query and the defaults deal
  // with one kind.
  fbid_ = id.stringValue();
  NSUserDefaults::standardUserDefaults()->setObject_forKey(*fbid_, kUserIdKey);
  if (postFetchFBIDRequestHook_) {
    // The hook is taken out before it runs, so it runs once and may set a new one. The identifier
    // is already stored, so getAppFriends now goes on to its query.
    auto hook = std::move(postFetchFBIDRequestHook_);
    postFetchFBIDRequestHook_ = nullptr;
    hook();
  }
}
