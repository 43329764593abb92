#pragma once
// The social network's "like" button for the game's page in a small web view. A tap on the
// button (its 68 × 34 corner) pays the one-time like bonus; a page that wants the network's
// dialog asks the Facebook manager for the login instead of loading it here. Nothing on this
// desktop shows one (the screens build a plain web view in its place).
#include "UIWebView.h"
#include "economy/FBManagerDelegate.h"

// It hears the login as its screen does: the power plant passes each login on to its like view.
class VOFBLikeView : public UIWebView, public FBManagerDelegate {
 public:
  static constexpr CGFloat kTapWidth = 68;
  static constexpr CGFloat kTapHeight = 34;

  static Ref<VOFBLikeView> create(CGRect frame);
  void initWithFrame(CGRect frame) override;

  // Loads the like button's page (every login reloads it).
  void fbDidLogin() override;
  // The page that is loaded.
  static std::string likePage();
  // NO for the network's dialog pages, which start a login instead.
  bool loadURLRequestOrPresentLogin(const std::string& url);
  // Whether a tap at the point (view coordinates) is on the button.
  bool gestureRecognizerShouldBegin(CGPoint location) const;
  // A recognised tap (state 3) pays the like.
  void handleTap(int state);

  void touchesBegan_withEvent(const UITouchSet& touches, UIEvent* event) override;
  void touchesEnded_withEvent(const UITouchSet& touches, UIEvent* event) override;
  std::string className() const override { return "VOFBLikeView"; }

 private:
  bool tapBegan_ = false;
};
