#pragma once
// Looks a welded word up: a click on a placard of the word tube shows the word's dictionary
// entry in the desktop's definition pop-up at the click. The manager also builds the look-up
// overlay of the touch layouts (the not-found box offering the online dictionary, the online
// panel and the header bar with the share buttons); nothing on this desktop puts it on screen,
// but its actions work as they would there.
#include <memory>
#include <string>

#include "UIButton.h"
#include "UILabel.h"
#include "UIView.h"
#include "UIViewController.h"
#include "UIWebView.h"
#include "social/SharedManager.h"
#include "economy/FBManagerDelegate.h"

class UIEvent;
class UIKitView;
class wordFoundView;

class wordLookupManager : public NSObject, public UIWebViewDelegate, public FBManagerDelegate {
 public:
  static Ref<wordLookupManager> instance();
  // A fresh manager in place of the shared one (tests only).
  static void resetInstanceForTesting();

  // Reads the placard's word, score and owner; shows the definition at the pointer.
  void lookupWord_forEvent(const wordFoundView& placard, UIEvent* event);
  // The host view that shows the pop-up: the application's, unless one is set (tests).
  static void setHostView(const Ref<UIKitView>& host);

  void doPostWordFacebook();
  void doPostWordTwitter();
  void doDictClose();
  void doWordNic();
  void doCloseDialog();
  void doCloseWebview();
  void openView();
  void closeView();
  void stoppedClose();

  void webViewDidStartLoad(UIWebView*) override;
  void webViewDidFinishLoad(UIWebView*) override;
  void fbDidLogin() override {}
  void fbDidLogout() override {}

  const std::string& dictStr() const { return dictStr_; }
  int wordScore() const { return wordScore_; }
  bool isAuthor() const { return isAuthor_; }
  const Ref<UIView>& subview() const { return subview_; }
  const Ref<UIView>& dictOverlayView() const { return dictOverlayView_; }
  const Ref<UIView>& wordnicView() const { return wordnicView_; }
  const Ref<UIView>& wordNotFoundView() const { return wordNotFoundView_; }
  const Ref<UIWebView>& webView() const { return webView_; }
  // The online dictionary's page for the word.
  std::string onlinePage() const;

  std::string className() const override { return "wordLookupManager"; }

 private:
  friend class SharedManager<wordLookupManager>;
  void init();
  void buildMacLayout();
  void showRefusal(const char* key);

  std::string dictStr_;
  int wordScore_ = 0;
  bool isAuthor_ = true;
  std::weak_ptr<UIViewController> viewController_;
  Ref<UIView> subview_;
  Ref<UIView> dictOverlayView_;
  Ref<UIView> wordnicView_;
  Ref<UIView> wordNotFoundView_;
  Ref<UILabel> dialogMessage_;
  Ref<UIView> activityView_;
  Ref<UIButton> alert_checkBox_;
  Ref<UIWebView> webView_;
  float originalY_ = 0;
};
