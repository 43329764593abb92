/*
 * Holds one login session and opens the login, the dialogs and the requests that use it. A login
 * is first offered to another app through a custom scheme and otherwise shown as a web page over
 * the game; the answer comes through handleOpenURL or the login dialog, and either way ends in the
 * two fbDialog methods, which tell the session delegate. Requests meet in
 * openUrl_params_httpMethod_delegate, which adds the common parameters and a valid token before
 * connecting. The session must be owned by a shared pointer, since it passes itself on as a
 * delegate.
 */
#include "social/Facebook.h"

#include "HostList.h"
#include "NSHTTPCookieStorage.h"
#include "NSLog.h"
#include "NSString.h"
#include "NSURL.h"
#include "UIApplication.h"
#include "UIDevice.h"
#include "social/FBLoginDialog.h"

namespace {
// "a=1&b=%20" → {a: "1", b: " "}; a later key replaces an earlier one, and a pair without "="
// has an empty value.
Dictionary parseURLParams(const std::string& query) {
  Dictionary params;
  std::size_t start = 0;
  // With "<=" the piece after a trailing "&" is visited too, and an empty query gives one entry
  // with an empty key. The loop ends because start moves past the size after the last piece.
  while (start <= query.size()) {
    std::size_t end = query.find('&', start);
    if (end == std::string::npos) end = query.size();
    const std::string pair = query.substr(start, end - start);
    // Only the first "=" divides the pair, so "a=b=c" gives a the value "b=c".
    const std::size_t eq = pair.find('=');
    const std::string key = pair.substr(0, eq);
    const std::string raw = eq == std::string::npos ? "" : pair.substr(eq + 1);
    params[Value(key)] = Value(NSString::stringByReplacingPercentEscapesUsingEncoding(raw).value_or(""));
    start = end + 1;
  }
  return params;
}

std::string joined(const std::vector<std::string>& items) {
  std::string out;
  for (const auto& item : items) out += (out.empty() ? "" : ",") + item;
  return out;
}
}  // namespace

Ref<Facebook> Facebook::initWithAppId_andDelegate(const std::string& appId,
                                                  const std::weak_ptr<FBSessionDelegate>& delegate) {
  auto session = std::make_shared<Facebook>();
  session->appId_ = appId;
  session->sessionDelegate_ = delegate;
  return session;
}

std::string Facebook::graphURL() { return HostList::shared().url("facebookGraph", "https", "/"); }
std::string Facebook::restURL() { return HostList::shared().url("facebookREST", "https", "/method/"); }
std::string Facebook::dialogBaseURL() { return HostList::shared().url("facebookDialog", "https", "/dialog/"); }
std::string Facebook::loginHostURL() { return HostList::shared().url("facebookLogin", "http", "/"); }
std::string Facebook::callbackBase() const { return "fb" + appId_ + localAppId_ + "://authorize"; }

// A token without a date does not count as valid, nor does one whose date has passed.
bool Facebook::isSessionValid() const {
  return !accessToken_.empty() && expirationDate_ && expirationDate_->timeIntervalSinceNow() > 0;
}

void Facebook::authorize(const std::vector<std::string>& permissions) { authorize_localAppId(permissions, ""); }

// Both values are kept because a later fallback from handleOpenURL starts the login again with
// them.
void Facebook::authorize_localAppId(const std::vector<std::string>& permissions, const std::string& localAppId) {
  permissions_ = permissions;
  localAppId_ = localAppId;
  authorizeWithFBAppAuth_safariAuth(true, true);
}

void Facebook::authorizeWithFBAppAuth_safariAuth(bool tryFBAppAuth, bool) {
  Dictionary params = {{"client_id", appId_},
                       {"type", "user_agent"},
                       {"redirect_uri", kRedirectURL},
                       {"display", "touch"},
                       {"sdk", "2"}};
  if (!permissions_.empty()) params["scope"] = joined(permissions_);
  if (!localAppId_.empty()) params["local_client_id"] = localAppId_;
  const std::string loginPage = dialogBaseURL() + "oauth";
  // When another app takes the address, the login goes on outside the game and its answer arrives
  // in handleOpenURL. If none does, the framed page below is used.
  if (tryFBAppAuth && UIDevice::currentDevice()->isMultitaskingSupported()) {
    const std::string scheme = localAppId_.empty() ? "fbauth" : "fbauth2";
    const std::string appURL = FBRequest::serializeURL_params(scheme + "://authorize", params);
    if (UIApplication::sharedApplication()->openURL(appURL)) return;
  }
  // The dialog knows the session only through a weak pointer, so the two do not keep each other
  // alive.
  loginDialog_ = FBLoginDialog::initWithURL_loginParams_delegate(
      loginPage, params, std::dynamic_pointer_cast<Facebook>(shared_from_this()));
  loginDialog_->show();
}

// Takes the answer of a login made outside the game. False means the address belongs to someone
// else and nothing has changed; true means it was handled, even if the login failed.
bool Facebook::handleOpenURL(const std::string& address) {
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test.
  if (address.rfind(callbackBase(), 0) != 0) return false;
  const Ref<NSURL> url = NSURL::URLWithString(address);
  std::string text;
  // The fragment goes before the query, as in "#access_token=abc&expires_in=3600". An address that
  // cannot be parsed leaves the text empty and ends below as a cancelled login.
  if (url) text = url->fragment().empty() ? url->query() : url->fragment();
  const Dictionary params = parseURLParams(text);
  const auto find = [&](const char* key) -> const Value* {
    auto it = params.find(Value(key));
    return it == params.end() ? nullptr : &it->second;
  };
  if (const Value* token = find("access_token")) {
    const Value* expires = find("expires_in");
    // A missing lifetime counts as 0 here and gives the distant future, whereas the login dialog
    // passes no date in that case.
    const int seconds = expires ? expires->intValue() : 0;
    fbDialogLogin_expirationDate(token->string(), seconds != 0 ? NSDate::dateWithTimeIntervalSinceNow(seconds)
                                                               : NSDate::distantFuture());
    return true;
  }
  const Value* error = find("error");
  // The other app has declined the login, so it is repeated with the app route switched off;
  // leaving it on could send the player round in a circle.
  if (error && error->string() == "service_disabled_use_browser") {
    authorizeWithFBAppAuth_safariAuth(false, true);
    return true;
  }
  if (error && error->string() == "service_disabled") {
    authorizeWithFBAppAuth_safariAuth(false, false);
    return true;
  }
  // Cancelled means no "error_code" and either no error or "access_denied". An "access_denied"
  // that comes with an "error_code" is reported as a failure.
  fbDialogNotLogin(!find("error_code") && (!error || error->string() == "access_denied"));
  return true;
}

// The delegate given here replaces the session's own, and later logins report to it too.
void Facebook::logout(const std::weak_ptr<FBSessionDelegate>& delegate) {
  sessionDelegate_ = delegate;
  accessToken_.clear();
  expirationDate_.reset();
  // The login page keeps its own state in cookies, so clearing the token alone could leave the old
  // user signed in there.
  auto jar = NSHTTPCookieStorage::sharedHTTPCookieStorage();
  if (auto url = NSURL::URLWithString(loginHostURL())) {
    for (const auto& cookie : jar->cookiesForURL(url)) jar->deleteCookie(cookie);
  }
  // Told last, when the session is already invalid and the cookies are gone.
  if (auto d = sessionDelegate_.lock()) d->fbDidLogout();
}

// The token and date are stored before the delegate is told, so a request it starts from
// fbDidLogin already carries the token.
void Facebook::fbDialogLogin_expirationDate(const std::string& token, std::optional<NSDate> date) {
  accessToken_ = token;
  expirationDate_ = date;
  if (auto d = sessionDelegate_.lock()) d->fbDidLogin();
}

// Leaves the stored token alone: a failed new login does not end a session that is still valid.
void Facebook::fbDialogNotLogin(bool cancelled) {
  if (auto d = sessionDelegate_.lock()) d->fbDidNotLogin(cancelled);
}

Ref<FBRequest> Facebook::requestWithGraphPath_andDelegate(const std::string& path,
                                                          const std::weak_ptr<FBRequestDelegate>& d) {
  Dictionary params;
  return requestWithGraphPath_andParams_andHttpMethod_andDelegate(path, params, "GET", d);
}

// The caller's map is passed on by reference and comes back with the common parameters added.
Ref<FBRequest> Facebook::requestWithGraphPath_andParams_andDelegate(const std::string& path, Dictionary& params,
                                                                    const std::weak_ptr<FBRequestDelegate>& d) {
  return requestWithGraphPath_andParams_andHttpMethod_andDelegate(path, params, "GET", d);
}

Ref<FBRequest> Facebook::requestWithGraphPath_andParams_andHttpMethod_andDelegate(
    const std::string& path, Dictionary& params, const std::string& method, const std::weak_ptr<FBRequestDelegate>& d) {
  return openUrl_params_httpMethod_delegate(graphURL() + path, params, method, d);
}

Ref<FBRequest> Facebook::requestWithMethodName_andParams_andHttpMethod_andDelegate(
    const std::string& name, Dictionary& params, const std::string& method, const std::weak_ptr<FBRequestDelegate>& d) {
  return openUrl_params_httpMethod_delegate(restURL() + name, params, method, d);
}

// The "method" entry names the REST call: it moves from the map into the address. Without it no
// request is made and null is returned, so callers must check the result.
Ref<FBRequest> Facebook::requestWithParams_andDelegate(Dictionary& params, const std::weak_ptr<FBRequestDelegate>& d) {
  auto it = params.find(Value("method"));
  if (it == params.end()) {
    NSLog("API Method must be specified");
    return nullptr;
  }
  // Copied before the erase, which destroys the entry it comes from.
  const std::string name = it->second.stringValue();
  params.erase(it);
  return requestWithMethodName_andParams_andHttpMethod_andDelegate(name, params, "GET", d);
}

// Writes into the caller's map and replaces entries with the same names. The request gets its own
// copy, so later changes to the map do not reach it.
Ref<FBRequest> Facebook::openUrl_params_httpMethod_delegate(const std::string& url, Dictionary& params,
                                                            const std::string& method,
                                                            const std::weak_ptr<FBRequestDelegate>& d) {
  params["format"] = "json";
  params["sdk"] = "ios";
  params["sdk_version"] = "2";
  if (isSessionValid()) params["access_token"] = accessToken_;
  // Only the latest request is held here; a caller that needs an earlier one must keep the
  // returned reference.
  request_ = FBRequest::getRequestWithParams_httpMethod_delegate_requestURL(params, method, d, url);
  request_->connect();
  return request_;
}

void Facebook::dialog_andDelegate(const std::string& action, const std::weak_ptr<FBDialogDelegate>& d) {
  Dictionary params;
  dialog_andParams_andDelegate(action, params, d);
}

void Facebook::dialog_andParams_andDelegate(const std::string& action, Dictionary& params,
                                            const std::weak_ptr<FBDialogDelegate>& d) {
  fbDialog_.reset();
  const std::string url = dialogBaseURL() + action;
  params["display"] = "touch";
  params["sdk"] = "2";
  params["redirect_uri"] = kRedirectURL;
  // The login page reports to the session rather than to the given delegate, so its token is
  // stored like that of any other login.
  if (action == "oauth") {
    params["type"] = "user_agent";
    fbDialog_ = FBLoginDialog::initWithURL_loginParams_delegate(url, params,
                                                                std::dynamic_pointer_cast<Facebook>(shared_from_this()));
  } else {
    params["app_id"] = appId_;
    // A stored token "a%7Cb" goes in as "a|b"; otherwise its "%" would be escaped too and the page
    // would get "a%257Cb". A token that cannot be unescaped is used as it stands.
    if (isSessionValid()) {
      // The page URL escapes it again.
      params["access_token"] = NSString::stringByReplacingPercentEscapesUsingEncoding(accessToken_).value_or(accessToken_);
    }
    fbDialog_ = FBDialog::initWithURL_params_delegate(url, params, d);
  }
  fbDialog_->show();
}
