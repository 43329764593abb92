#pragma once
// The maker's news page in a web view. The page stays hidden behind the spinner until its first
// load finishes; a page that fails leaves the spinner turning, and the close control still
// works. It closes as a modal screen.
#include "UIActivityIndicatorView.h"
#include "UIControl.h"
#include "UILabel.h"
#include "UIViewController.h"
#include "UIWebView.h"

class VONewsViewController : public UIViewController, public UIWebViewDelegate {
 public:
  static Ref<VONewsViewController> create();
  void loadView() override;
  void viewDidLoad() override;
  void viewDidUnload() override;
  bool shouldAutorotateToInterfaceOrientation(int orientation) override;
  // The page may go wherever it links.
  bool webView_shouldStartLoadWithRequest_navigationType(UIWebView*, const std::string&,
                                                         UIWebViewNavigationType) override;
  void webViewDidFinishLoad(UIWebView* view) override;
  void closePressed(UIControl* sender);
  // The news page's address on the maker's site.
  static std::string newsURL();
  std::string className() const override { return "VONewsViewController"; }

  const Ref<UIWebView>& webView() const { return webView_; }
  void setWebView(const Ref<UIWebView>& view) { webView_ = view; }
  const Ref<UIActivityIndicatorView>& spinner() const { return _spinner; }
  void setSpinner(const Ref<UIActivityIndicatorView>& spinner) { _spinner = spinner; }
  const Ref<UILabel>& label() const { return label_; }
  void setLabel(const Ref<UILabel>& label) { label_ = label; }

 private:
  Ref<UIWebView> webView_;
  Ref<UIActivityIndicatorView> _spinner;
  Ref<UILabel> label_;
};
