/*
 * Shows a web page holding only the like button and watches touches on it to pay the bonus. A
 * login loads the page; a touch that begins in the button's corner is remembered until it ends,
 * and then counts as a tap. The web view still gets every touch, so the page can react as well.
 */
#include "social/VOFBLikeView.h"

#include "HostList.h"
#include "NSString.h"
#include "UITouch.h"
#include "economy/gigawattManager.h"
#include "social/fbManager.h"

namespace {
constexpr int kRecognized = 3;
// The game's page on the network.
std::string gamePage() { return HostList::shared().url("facebookWeb", "http", "/vorlixgame"); }
}  // namespace

Ref<VOFBLikeView> VOFBLikeView::create(CGRect frame) {
  auto view = std::make_shared<VOFBLikeView>();
  view->initWithFrame(frame);
  return view;
}

void VOFBLikeView::initWithFrame(CGRect frame) {
  UIWebView::initWithFrame(frame);
  setBackgroundColor(UIColor::clearColor());
  setOpaque(false);
}

std::string VOFBLikeView::likePage() {
  const std::string src = HostList::shared().url("facebookWeb", "http", "/plugins/like.php") + "?href=" +
                          CFURLCreateStringByAddingPercentEscapes(gamePage(), "!*'();:@&=+$,/?%#[]") +
                          "&amp;send=false&amp;layout=button_count&amp;width=450&amp;show_faces=false&amp;action=like"
                          "&amp;colorscheme=light&amp;font&amp;height=21";
  return "<HTML><BODY><iframe src=\"" + src +
         "\" scrolling=\"no\" frameborder=\"0\" style=\"border:none; overflow:hidden; width:100px; height:21px;\" "
         "allowTransparency=\"true\"></iframe></BODY></HTML>";
}

void VOFBLikeView::fbDidLogin() { loadHTMLString_baseURL(likePage(), ""); }

bool VOFBLikeView::loadURLRequestOrPresentLogin(const std::string& url) {
  if (url.find(HostList::shared().url("facebookWeb", "http", "/dialog/")) == std::string::npos) return true;
  fbManager::instance()->login();
  return false;
}

bool VOFBLikeView::gestureRecognizerShouldBegin(CGPoint p) const {
  // The near edges count and the far ones do not: (0, 0) is on the button, x = 68 is not.
  return p.x >= 0 && p.y >= 0 && p.x < kTapWidth && p.y < kTapHeight;
}

void VOFBLikeView::handleTap(int state) {
  if (state == kRecognized) gigawattManager::instance()->likeFacebook();
}

// The tap is watched beside the page's own handling of the touches.
void VOFBLikeView::touchesBegan_withEvent(const UITouchSet& touches, UIEvent* event) {
  const Ref<UITouch> touch = touches.anyObject();
  // Where the touch begins decides the tap. No touch at all counts as outside.
  tapBegan_ = touch && gestureRecognizerShouldBegin(touch->locationInView(this));
  UIWebView::touchesBegan_withEvent(touches, event);
}

void VOFBLikeView::touchesEnded_withEvent(const UITouchSet& touches, UIEvent* event) {
  if (tapBegan_) handleTap(kRecognized);
  tapBegan_ = false;
  UIWebView::touchesEnded_withEvent(touches, event);
}
