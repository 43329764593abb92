#pragma once
// The game's one entry to Facebook: it owns the session, keeps the login across launches in the
// user defaults, posts found words and results to the player's wall and tells one screen at a
// time, its delegate, of logins and logouts.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "social/SharedManager.h"
#include "economy/FBManagerDelegate.h"
#include "social/Facebook.h"

class fbManager : public NSObject, public FBRequestDelegate, public FBDialogDelegate, public FBSessionDelegate {
 public:
  // The session's application identifier and the feed identifier of a friend-wall post.
  static constexpr const char* kAppId = "100000000000001";
  static constexpr const char* kFeedAppId = "200000000000002";
  static constexpr const char* kTokenKey = "FBAccessTokenKey";
  static constexpr const char* kDateKey = "FBExpirationDateKey";
  static constexpr const char* kUserIdKey = "FACEBOOK_USER_ID_DEFAULTS_KEY";

  static Ref<fbManager> instance();
  // A fresh manager read from the defaults in place of the shared one (tests only).
  static void resetInstanceForTesting();

  bool handleOpenURL(const std::string& url);
  // Not owned; told the present login state at once.
  void setDelegate(const std::weak_ptr<FBManagerDelegate>& delegate);
  std::shared_ptr<FBManagerDelegate> delegate() const { return delegate_.lock(); }
  bool isLoggedIn() const { return facebook_->isSessionValid(); }
  void login();
  void logout();
  void saveToDisk();

  void publishWordFeed(const char* word);
  void sendWords();
  void publishFeed();
  void publishFeed_withString(bool custom, const std::optional<std::string>& text);
  static std::string feedDescription();
  void publishToFeedOfFriendID_withMessage(const std::string& friendId, const std::optional<std::string>& message);
  void getFacebookUserID();
  void getAppFriends();

  const Array& appFriends() const { return appFriends_; }
  const Array& nonAppFriends() const { return nonAppFriends_; }
  const std::optional<std::string>& fbid() const { return fbid_; }
  const Ref<Facebook>& facebook() const { return facebook_; }
  const std::vector<std::string>& waitingWords() const { return waitingWords_; }

  void fbDidLogin() override;
  void fbDidNotLogin(bool) override {}
  void fbDidLogout() override;
  void request_didLoad(FBRequest* request, const Value& result) override;

  // Case-blind order of two friend rows by "name" (a missing name sorts as "").
  static int compareFBFriendNames(const Value& a, const Value& b);

  // The game site's pages: the word page, the home page and the icon.
  static std::string wordLink(const std::string& word);
  static std::string siteLink();
  static std::string iconLink();

  std::string className() const override { return "fbManager"; }

 private:
  friend class SharedManager<fbManager>;
  void init();
  Dictionary feedParams(const std::string& name) const;

  std::vector<std::string> permissions_;
  std::weak_ptr<FBManagerDelegate> delegate_;
  std::vector<std::string> waitingWords_;
  Ref<Facebook> facebook_;
  Ref<FBRequest> appFriendsRequest_;
  bool friendsMade_ = false;
  Array appFriends_;
  Array nonAppFriends_;
  std::weak_ptr<FBRequest> meRequest_;
  std::function<void()> postFetchFBIDRequestHook_;
  std::optional<std::string> fbid_;
};
