#pragma once
// A web view as a small headless browser: it loads a page through a loader, shows the page's
// text (links underlined, the view scrolling when the text is long) and reports every step of
// its navigation to its delegate as the platform's web view does:
//   - should-start is asked for the first address, for every redirect and for a clicked link;
//     a NO stops there (a refused redirect fails the load with "WebKitErrorDomain" 102, the
//     frame load interrupted, which callers know to ignore);
//   - did-start once a load begins, then did-finish, or did-fail with the loader's error;
//   - stopLoading during a load fails it with "NSURLErrorDomain" -999 (cancelled).
// Scripts are not run; of them only "document.title" answers (the page's <title>).
#include <functional>
#include <memory>
#include <string>

#include "NSError.h"
#include "UIFont.h"
#include "UIScrollView.h"
#include "UITextLayout.h"
#include "UIWebPage.h"

class UIWebView;

enum UIWebViewNavigationType {
  UIWebViewNavigationTypeLinkClicked = 0,
  UIWebViewNavigationTypeFormSubmitted = 1,
  UIWebViewNavigationTypeBackForward = 2,
  UIWebViewNavigationTypeReload = 3,
  UIWebViewNavigationTypeFormResubmitted = 4,
  UIWebViewNavigationTypeOther = 5,
};

class UIWebViewDelegate {
 public:
  virtual ~UIWebViewDelegate() = default;
  virtual bool webView_shouldStartLoadWithRequest_navigationType(UIWebView*, const std::string&,
                                                                 UIWebViewNavigationType) {
    return true;
  }
  virtual void webViewDidStartLoad(UIWebView*) {}
  virtual void webViewDidFinishLoad(UIWebView*) {}
  virtual void webView_didFailLoadWithError(UIWebView*, const Ref<NSError>&) {}
};

// One answer of a server: a page, a redirect, or an error when nothing came back.
struct UIWebResponse {
  int statusCode = 0;
  // The absolute address a 3xx answer sends to; empty otherwise.
  std::string location;
  std::string body;
  Ref<NSError> error;
};

// Fetches one address without following redirects and hands the answer over later on the main
// loop (never inside the call). Answers a call that abandons the fetch (or none).
using UIWebLoader =
    std::function<std::function<void()>(const std::string& url, std::function<void(UIWebResponse)> done)>;

class UIWebView : public UIScrollView {
 public:
  static Ref<UIWebView> create(CGRect frame = CGRectZero);
  void initWithFrame(CGRect frame) override;

  // The loader every web view uses: HTTP(S) over libcurl until replaced (tests, or the
  // application's own URL loading).
  static void setLoader(UIWebLoader loader);
  static UIWebLoader defaultLoader();

  // Not owned.
  std::shared_ptr<UIWebViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(const std::shared_ptr<UIWebViewDelegate>& delegate) { delegate_ = delegate; }

  void loadRequest(const std::string& url);
  void loadHTMLString_baseURL(const std::string& html, const std::string& baseURL);
  bool isLoading() const { return loading_; }
  void stopLoading();
  // The address of the page shown or being loaded.
  const std::string& request() const { return url_; }
  std::string stringByEvaluatingJavaScriptFromString(const std::string& script) const;
  const UIWebPage& page() const { return page_; }
  // Follows the page's link as a click does (asking the delegate first).
  void clickLink(std::size_t index);

  void touchesBegan_withEvent(const UITouchSet& touches, UIEvent* event) override;
  void touchesEnded_withEvent(const UITouchSet& touches, UIEvent* event) override;
  void drawContent(CGContextRef context, CGFloat opacity) const override;
  std::string className() const override { return "UIWebView"; }

  static constexpr CGFloat kInset = 8;

 protected:
  void boundsSizeDidChange(CGSize oldSize) override;

 private:
  // Asks the delegate, then starts fetching; `redirect` tells a hop of a running load.
  void navigate(const std::string& url, UIWebViewNavigationType type, bool redirect);
  void received(unsigned generation, const std::string& url, const UIWebResponse& response);
  void show(UIWebPage page);
  void fail(const Ref<NSError>& error);
  void abandonFetch();
  void invalidateLayout();
  const UITextLayout& layout() const;
  // The link under a point of the content, or -1.
  long linkAt(CGPoint point) const;

  WeakRef<UIWebViewDelegate> delegate_;
  std::string url_;
  UIWebPage page_;
  bool loading_ = false;
  // Abandons the fetch in flight, if any.
  std::function<void()> cancelFetch_;
  // Tells the answers of an abandoned load from the current one's.
  unsigned generation_ = 0;
  int redirects_ = 0;
  long pressedLink_ = -1;
  Ref<UIFont> font_;
  mutable std::unique_ptr<UITextLayout> layout_;
};
