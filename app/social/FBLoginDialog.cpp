/*
 * Turns the end of a login page into one of two calls to the login delegate: a token with its
 * expiry, or a refusal marked as cancelled or failed. The delegate is held weakly, so one that has
 * gone is skipped.
 */
#include "social/FBLoginDialog.h"

Ref<FBLoginDialog> FBLoginDialog::initWithURL_loginParams_delegate(const std::string& url, Dictionary params,
                                                                   const std::weak_ptr<FBLoginDialogDelegate>& delegate) {
  auto dialog = std::make_shared<FBLoginDialog>();
  dialog->setUpWithURL(url, std::move(params));
  dialog->loginDelegate_ = delegate;
  return dialog;
}

void FBLoginDialog::dialogDidSucceed(const std::string& url) {
  const std::optional<std::string> token = getStringFromUrl_needle(url, "access_token=");
  const std::optional<std::string> expires = getStringFromUrl_needle(url, "expires_in=");
  std::optional<NSDate> date;
  // "3600" gives a date one hour ahead, "0" the distant future; without the parameter no date is
  // passed on.
  if (expires) {
    const int seconds = Value(*expires).intValue();
    date = seconds != 0 ? NSDate::dateWithTimeIntervalSinceNow(seconds) : NSDate::distantFuture();
  }
  // A success address with a missing or empty token ends as a cancellation.
  if (token && !token->empty()) {
    if (auto d = loginDelegate_.lock()) d->fbDialogLogin_expirationDate(*token, date);
    dismissWithSuccess_animated(true, true);
  } else {
    dialogDidCancel(url);
  }
}

void FBLoginDialog::dialogDidCancel(const std::optional<std::string>&) {
  dismissWithSuccess_animated(false, true);
  if (auto d = loginDelegate_.lock()) d->fbDialogNotLogin(true);
}

void FBLoginDialog::webView_didFailLoadWithError(UIWebView* webView, const Ref<NSError>& error) {
  // For these two errors neither the base dialog nor the login delegate is told.
  if (error && ((error->domain() == "NSURLErrorDomain" && error->code() == -999) ||
                (error->domain() == "WebKitErrorDomain" && error->code() == 102)))
    return;
  FBDialog::webView_didFailLoadWithError(webView, error);
  if (auto d = loginDelegate_.lock()) d->fbDialogNotLogin(false);
}
