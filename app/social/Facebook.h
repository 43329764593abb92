#pragma once
// The client of the social network for one application: the login (token and expiry), the
// authorisation through the login dialog, the callback URLs, the logout, and the one entry
// point for Graph and REST requests and web dialogs, each given the common parameters.
//
// The hosts come from the host list ("facebookGraph", "facebookREST", "facebookDialog",
// "facebookLogin"); the schemes are fixed: HTTPS for the interfaces and dialogs, plain HTTP
// for the login host whose cookies a logout deletes.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "NSDate.h"
#include "social/FBDialog.h"
#include "social/FBRequest.h"
#include "social/FBSessionDelegate.h"

class Facebook : public NSObject, public FBLoginDialogDelegate {
 public:
  static constexpr const char* kRedirectURL = "fbconnect://success";

  static Ref<Facebook> initWithAppId_andDelegate(const std::string& appId,
                                                 const std::weak_ptr<FBSessionDelegate>& delegate);

  // A token with a date strictly after now.
  bool isSessionValid() const;
  const std::string& accessToken() const { return accessToken_; }
  void setAccessToken(const std::string& token) { accessToken_ = token; }
  const std::optional<NSDate>& expirationDate() const { return expirationDate_; }
  void setExpirationDate(std::optional<NSDate> date) { expirationDate_ = date; }
  void setSessionDelegate(const std::weak_ptr<FBSessionDelegate>& delegate) { sessionDelegate_ = delegate; }
  const std::string& localAppId() const { return localAppId_; }
  const std::vector<std::string>& permissions() const { return permissions_; }

  void authorize(const std::vector<std::string>& permissions);
  void authorize_localAppId(const std::vector<std::string>& permissions, const std::string& localAppId);
  // With the first flag NO (the network said its service is disabled) no app switch is tried:
  // the login dialog comes at once, so a repeated "service_disabled" cannot bounce the player
  // between two programs.
  void authorizeWithFBAppAuth_safariAuth(bool tryFBAppAuth, bool tryBrowserAuth);
  bool handleOpenURL(const std::string& url);
  void logout(const std::weak_ptr<FBSessionDelegate>& delegate);

  void fbDialogLogin_expirationDate(const std::string& token, std::optional<NSDate> date) override;
  void fbDialogNotLogin(bool cancelled) override;

  Ref<FBRequest> requestWithGraphPath_andDelegate(const std::string& path, const std::weak_ptr<FBRequestDelegate>& d);
  Ref<FBRequest> requestWithGraphPath_andParams_andDelegate(const std::string& path, Dictionary& params,
                                                            const std::weak_ptr<FBRequestDelegate>& d);
  Ref<FBRequest> requestWithGraphPath_andParams_andHttpMethod_andDelegate(const std::string& path, Dictionary& params,
                                                                          const std::string& method,
                                                                          const std::weak_ptr<FBRequestDelegate>& d);
  Ref<FBRequest> requestWithMethodName_andParams_andHttpMethod_andDelegate(const std::string& name, Dictionary& params,
                                                                           const std::string& method,
                                                                           const std::weak_ptr<FBRequestDelegate>& d);
  // The REST method is the map's "method", taken out of it; none logs and starts nothing.
  Ref<FBRequest> requestWithParams_andDelegate(Dictionary& params, const std::weak_ptr<FBRequestDelegate>& d);
  Ref<FBRequest> openUrl_params_httpMethod_delegate(const std::string& url, Dictionary& params,
                                                    const std::string& method,
                                                    const std::weak_ptr<FBRequestDelegate>& d);

  void dialog_andDelegate(const std::string& action, const std::weak_ptr<FBDialogDelegate>& d);
  void dialog_andParams_andDelegate(const std::string& action, Dictionary& params,
                                    const std::weak_ptr<FBDialogDelegate>& d);

  // The last request started and the dialogs shown (tests look at them).
  const Ref<FBRequest>& request() const { return request_; }
  const Ref<FBDialog>& loginDialog() const { return loginDialog_; }
  const Ref<FBDialog>& fbDialog() const { return fbDialog_; }

  // The endpoints, from the host list.
  static std::string graphURL();
  static std::string restURL();
  static std::string dialogBaseURL();
  static std::string loginHostURL();
  std::string callbackBase() const;

  std::string className() const override { return "Facebook"; }

 private:
  std::string appId_;
  std::string localAppId_;
  std::vector<std::string> permissions_;
  std::string accessToken_;
  std::optional<NSDate> expirationDate_;
  std::weak_ptr<FBSessionDelegate> sessionDelegate_;
  Ref<FBRequest> request_;
  Ref<FBDialog> loginDialog_;
  Ref<FBDialog> fbDialog_;
};
