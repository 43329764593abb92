#pragma once
// The login page: reads the token and its lifetime from the success address and tells the
// session, its login delegate.
#include "social/FBDialog.h"

class FBLoginDialog : public FBDialog {
 public:
  static Ref<FBLoginDialog> initWithURL_loginParams_delegate(const std::string& url, Dictionary params,
                                                             const std::weak_ptr<FBLoginDialogDelegate>& delegate);
  void dialogDidSucceed(const std::string& url) override;
  void dialogDidCancel(const std::optional<std::string>& url) override;
  void webView_didFailLoadWithError(UIWebView*, const Ref<NSError>& error) override;
  std::string className() const override { return "FBLoginDialog"; }

 private:
  std::weak_ptr<FBLoginDialogDelegate> loginDelegate_;
};
