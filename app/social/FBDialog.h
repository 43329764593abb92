#pragma once
// A web page of the social network framed over the game window: a blue title bar with the
// network's icon, the page's title and a close button, the page below and a spinner while it
// loads. It watches the page's navigation for the "fbconnect" scheme and reports success,
// cancellation or an error to its delegate; a clicked link opens in the desktop's browser.
#include <memory>
#include <optional>
#include <string>

#include "NSDate.h"
#include "NSError.h"
#include "UIActivityIndicatorView.h"
#include "UIButton.h"
#include "UIImageView.h"
#include "UILabel.h"
#include "UIWebView.h"
#include "Value.h"

class FBDialog;

// Every call is optional.
class FBDialogDelegate {
 public:
  virtual ~FBDialogDelegate() = default;
  virtual void dialogDidComplete(FBDialog*) {}
  virtual void dialogCompleteWithUrl(const std::string&) {}
  virtual void dialogDidNotCompleteWithUrl(const std::string&) {}
  virtual void dialogDidNotComplete(FBDialog*) {}
  virtual void dialog_didFailWithError(FBDialog*, const Ref<NSError>&) {}
  virtual bool dialog_shouldOpenURLInExternalBrowser(FBDialog*, const std::string&) { return true; }
};

class FBLoginDialogDelegate {
 public:
  virtual ~FBLoginDialogDelegate() = default;
  // No date when the page named no lifetime.
  virtual void fbDialogLogin_expirationDate(const std::string& token, std::optional<NSDate> date) = 0;
  virtual void fbDialogNotLogin(bool cancelled) = 0;
};

class FBDialog : public UIView, public UIWebViewDelegate {
 public:
  static constexpr CGFloat kBorderWidth = 10;
  static constexpr CGFloat kTitleMarginX = 8;
  static constexpr double kTransitionDuration = 0.3;

  static Ref<FBDialog> initWithURL_params_delegate(const std::string& url, Dictionary params,
                                                   const std::weak_ptr<FBDialogDelegate>& delegate);
  void initWithFrame(CGRect frame) override;

  std::shared_ptr<FBDialogDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(const std::weak_ptr<FBDialogDelegate>& delegate) { delegate_ = delegate; }
  const Dictionary& params() const { return params_; }
  std::string title() const { return titleLabel_->text(); }
  void setTitle(const std::string& title) { titleLabel_->setText(title); }

  void show();
  void load();
  void loadURL_get(const std::string& url, const Dictionary& getParams);
  // The page address with the parameters, each value escaped as the requests escape theirs.
  static std::string generateURL_params(const std::string& baseURL, const Dictionary& params);
  // The value after the first `needle` in the URL up to the next "&", unescaped; none without.
  static std::optional<std::string> getStringFromUrl_needle(const std::string& url, const std::string& needle);

  void dismissWithSuccess_animated(bool success, bool animated);
  void dismissWithError_animated(const Ref<NSError>& error, bool animated);
  void dismiss(bool animated);
  void cancel();

  virtual void dialogWillAppear() {}
  virtual void dialogWillDisappear() {}
  virtual void dialogDidSucceed(const std::string& url);
  virtual void dialogDidCancel(const std::optional<std::string>& url);

  bool webView_shouldStartLoadWithRequest_navigationType(UIWebView*, const std::string& url,
                                                         UIWebViewNavigationType type) override;
  void webViewDidFinishLoad(UIWebView*) override;
  void webView_didFailLoadWithError(UIWebView*, const Ref<NSError>& error) override;

  void drawRect(CGRect rect) override;
  void sizeToFitOrientation(bool transform);

  const Ref<UIWebView>& webView() const { return webView_; }
  const Ref<UILabel>& titleLabel() const { return titleLabel_; }
  const Ref<UIButton>& closeButton() const { return closeButton_; }
  const Ref<UIActivityIndicatorView>& spinner() const { return spinner_; }
  const std::string& loadingURL() const { return loadingURL_; }
  bool isShown() const { return shown_; }

  ~FBDialog() override;
  std::string className() const override { return "FBDialog"; }

 protected:
  void setUpWithURL(const std::string& url, Dictionary params);
  void postDismissCleanup();

 private:
  void bounce1AnimationStopped();
  void bounce2AnimationStopped();
  void addObservers();
  void removeObservers();

  std::weak_ptr<FBDialogDelegate> delegate_;
  Dictionary params_;
  std::string serverURL_;
  std::string loadingURL_;
  Ref<UIWebView> webView_;
  Ref<UIActivityIndicatorView> spinner_;
  Ref<UIImageView> iconView_;
  Ref<UILabel> titleLabel_;
  Ref<UIButton> closeButton_;
  int orientation_ = 0;
  bool showingKeyboard_ = false;
  bool shown_ = false;
  Ref<UIView> modalBackgroundView_;
};
