/*
 * Shows one web page under a title line, with a spinner until it has loaded. loadView builds the
 * views, viewDidLoad hides the page, makes the controller its delegate and starts the request, and
 * webViewDidFinishLoad reveals the page and stops the spinner. The close button dismisses the
 * screen.
 */
#include "VONewsViewController.h"

#include "DeveloperLayout.h"
#include "HostList.h"
#include "UIColor.h"
#include "UIFont.h"

namespace {
constexpr int kPortrait = 1;

// The layout: a title line, the page under it with the spinner over its middle, and a close
// button. The spinner is turning as the layout leaves it.
constexpr CGRect kView = CGRectMake(0, 0, 1440, 810);
constexpr CGRect kLabel = CGRectMake(40, 14, 600, 24);
constexpr CGRect kWeb = CGRectMake(40, 50, 1360, 690);
// The middle of kWeb: 40 + 1360 / 2 = 720 and 50 + 690 / 2 = 395. Change the two together.
constexpr CGPoint kSpinnerCentre = CGPointMake(720, 395);
constexpr CGRect kClose = CGRectMake(670, 755, 100, 37);
}  // namespace

Ref<VONewsViewController> VONewsViewController::create() { return std::make_shared<VONewsViewController>(); }

std::string VONewsViewController::newsURL() { return HostList::shared().url("makerSite", "http", "/appnews/"); }

void VONewsViewController::loadView() {
  auto view = UIView::create(kView);
  view->setBackgroundColor(UIColor::colorWithWhite_alpha(0.12, 1));
  label_ = UILabel::create(kLabel);
  label_->setBackgroundColor(UIColor::clearColor());
  label_->setTextColor(UIColor::whiteColor());
  label_->setText("VORLIX NEWS");
  view->addSubview(label_);
  webView_ = UIWebView::create(kWeb);
  view->addSubview(webView_);
  _spinner = UIActivityIndicatorView::initWithActivityIndicatorStyle(UIActivityIndicatorViewStyleWhiteLarge);
  _spinner->setCenter(kSpinnerCentre);
  _spinner->startAnimating();
  // Added after the web view so that it is drawn above it.
  view->addSubview(_spinner);
  auto close = DeveloperLayout::makeButton("Close", kClose);
  // The target is a shared pointer to this class, so the controller must be owned by a shared_ptr
  // before its view loads, as create() arranges.
  close->addTarget_action_forControlEvents(std::static_pointer_cast<VONewsViewController>(shared_from_this()),
                                           &VONewsViewController::closePressed, UIControlEventTouchUpInside);
  view->addSubview(close);
  setView(view);
}

void VONewsViewController::viewDidLoad() {
  UIViewController::viewDidLoad();
  label_->setFont(UIFont::fontWithName_size("Interstate-Bold", 12));
  // Alpha 0 hides the page while it loads without taking it out of the view tree.
  webView_->setAlpha(0);
  const auto self = std::static_pointer_cast<VONewsViewController>(shared_from_this());
  // This pointer shares the controller's ownership count but points at its delegate base. It is
  // set before loadRequest so that the finish call has a receiver.
  webView_->setDelegate(std::shared_ptr<UIWebViewDelegate>(self, static_cast<UIWebViewDelegate*>(this)));
  webView_->loadRequest(newsURL());
}

void VONewsViewController::viewDidUnload() {
  // Drops this class's references to the views; loadView assigns new ones when it runs again.
  webView_.reset();
  _spinner.reset();
  label_.reset();
  UIViewController::viewDidUnload();
}

bool VONewsViewController::shouldAutorotateToInterfaceOrientation(int orientation) { return orientation == kPortrait; }

bool VONewsViewController::webView_shouldStartLoadWithRequest_navigationType(UIWebView*, const std::string&,
                                                                             UIWebViewNavigationType) {
  return true;
}

void VONewsViewController::webViewDidFinishLoad(UIWebView*) {
  webView_->setAlpha(1);
  _spinner->stopAnimating();
}

void VONewsViewController::closePressed(UIControl*) { dismissModalViewControllerAnimated(true); }
