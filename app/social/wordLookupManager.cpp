#include "social/wordLookupManager.h"

#include "HostList.h"
#include "NSApplication.h"
#include "NSBundle.h"
#include "NSStringFormat.h"
#include "NSURLCache.h"
#include "NSUserDefaults.h"
#include "UIAlertView.h"
#include "UIApplication.h"
#include "UIEvent.h"
#include "UIImageView.h"
#include "UIKitView.h"
#include "UITouch.h"
#include "UIViewAnimator.h"
#include "UIWindow.h"
#include "board/wordFoundView.h"
#include "dialogs/checkBoxControl.h"
#include "dialogs/dialogManager.h"
#include "economy/gigawattManager.h"
#include "economy/wordOfTheDayManager.h"
#include "gamecenter/GameCenterManager.h"
#include "model/ResourceManager.h"
#include "model/gameManager.h"
#include "common/Localization.h"
#include "social/SharedManager.h"
#include "common/AnalyticsFacade.h"
#include "common/UIImageMac.h"
#include "social/fbManager.h"
#include "social/twitManager.h"

namespace {
constexpr int kTwoPlayerGame = 3;
constexpr int kSandboxGame = 1;

WeakRef<UIKitView>& hostOverride() {
  static WeakRef<UIKitView> host;
  return host;
}

void reportAchievement(const std::string& name) {
  if (auto gc = GameCenterManager::instance()) gc->reportAchievement(name);
}

// One view of the overlay's Mac layout, back to front within its parent.
enum class Kind { Image, Button, Label };
using Action = void (wordLookupManager::*)();
struct ViewSpec {
  Kind kind;
  CGRect frame;
  const char* content;  // image name (image, button), text (label, button title)
  const char* image;    // a button's image
  Action action;
  int lines;
  UITextAlignment alignment;
  CGFloat fontSize;
};

constexpr const char* kHeader = "wordnik-header-ipad.png";
constexpr const char* kNotFoundText =
    "This word does not appear in your device\u2019s dictionary.  Click the button below to view the definition of "
    "this word.";

constexpr ViewSpec kHeaderBar[] = {
    {Kind::Image, {{0, -2}, {768, 73}}, kHeader, nullptr, nullptr, 0, UITextAlignmentLeft, 0},
    {Kind::Button, {{627, 11}, {129, 49}}, nullptr, nullptr, &wordLookupManager::doDictClose, 0, UITextAlignmentLeft, 0},
    {Kind::Button, {{569, 12}, {50, 47}}, nullptr, nullptr, &wordLookupManager::doPostWordTwitter, 0, UITextAlignmentLeft, 0},
    {Kind::Button, {{529, 12}, {40, 47}}, nullptr, nullptr, &wordLookupManager::doPostWordFacebook, 0, UITextAlignmentLeft, 0},
};
constexpr ViewSpec kPanel[] = {
    {Kind::Image, {{0, 0}, {768, 73}}, kHeader, nullptr, nullptr, 0, UITextAlignmentLeft, 0},
    {Kind::Button, {{531, 14}, {37, 48}}, nullptr, nullptr, &wordLookupManager::doPostWordFacebook, 0, UITextAlignmentLeft, 0},
    {Kind::Button, {{572, 14}, {37, 48}}, nullptr, nullptr, &wordLookupManager::doPostWordTwitter, 0, UITextAlignmentLeft, 0},
    {Kind::Button, {{628, 14}, {129, 47}}, nullptr, nullptr, &wordLookupManager::doCloseWebview, 0, UITextAlignmentLeft, 0},
};
// The message comes first (behind the box's picture), as the layout has it.
constexpr ViewSpec kNotFoundBox[] = {
    {Kind::Label, {{34, 112}, {358, 198}}, kNotFoundText, nullptr, nullptr, 10, UITextAlignmentCenter, 18},
    {Kind::Image, {{0, 0}, {425, 430}}, "wv-ui-ipad-vert-tutorial-bg.png", nullptr, nullptr, 0, UITextAlignmentLeft, 0},
    {Kind::Button, {{28, 338}, {161, 62}}, "CLOSE", "wv-ui-ipad-vert-btn-cancel.png", &wordLookupManager::doCloseDialog, 0,
     UITextAlignmentLeft, 0},
    {Kind::Button, {{236, 338}, {161, 62}}, "WORDNIC", "wv-ui-ipad-vert-btn-wordnik.png", &wordLookupManager::doWordNic,
     0, UITextAlignmentLeft, 0},
    {Kind::Label, {{34, 29}, {358, 80}}, "ALERT", nullptr, nullptr, 1, UITextAlignmentCenter, 43},
    {Kind::Label, {{122, 296}, {313, 21}}, "Do not show again-- just open it!", nullptr, nullptr, 1, UITextAlignmentLeft, 12},
};

Ref<UIView> makeView(const ViewSpec& spec, const Ref<wordLookupManager>& owner) {
  switch (spec.kind) {
    case Kind::Image: {
      auto image = UIImageView::create(spec.frame);
      image->setImage(UIImageMac::macImageNamed(spec.content));
      return image;
    }
    case Kind::Button: {
      auto button = UIButton::buttonWithType(UIButtonTypeCustom);
      button->setFrame(spec.frame);
      button->setTitleColor_forState(UIColor::colorWithRed_green_blue_alpha(0.196, 0.31, 0.522, 1), UIControlStateNormal);
      button->setTitleColor_forState(UIColor::whiteColor(), UIControlStateHighlighted);
      button->setTitleShadowColor_forState(UIColor::colorWithWhite_alpha(0.5, 1), UIControlStateNormal);
      if (spec.content) button->setTitle_forState(spec.content, UIControlStateNormal);
      if (spec.image) button->setImage_forState(UIImageMac::macImageNamed(spec.image), UIControlStateNormal);
      if (spec.action) button->addTarget_action_forControlEvents(owner, spec.action, UIControlEventTouchUpInside);
      return button;
    }
    case Kind::Label: {
      auto label = UILabel::create(spec.frame);
      label->setText(spec.content);
      label->setNumberOfLines(spec.lines);
      label->setTextAlignment(spec.alignment);
      label->setFont(UIFont::systemFontOfSize(spec.fontSize));
      label->setAdjustsFontSizeToFitWidth(true);
      label->setMinimumFontSize(10);
      label->setLineBreakMode(UILineBreakModeTailTruncation);
      label->setShadowOffset(CGSizeMake(0, -1));
      label->setBackgroundColor(UIColor::clearColor());
      label->setTextColor(UIColor::blackColor());
      return label;
    }
  }
  return nullptr;
}

template <std::size_t N>
void addViews(const Ref<UIView>& parent, const ViewSpec (&specs)[N], const Ref<wordLookupManager>& owner) {
  for (const ViewSpec& spec : specs) parent->addSubview(makeView(spec, owner));
}
}  // namespace

Ref<wordLookupManager> wordLookupManager::instance() { return SharedManager<wordLookupManager>::instance(); }

void wordLookupManager::resetInstanceForTesting() { SharedManager<wordLookupManager>::reset(); }

void wordLookupManager::setHostView(const Ref<UIKitView>& host) { hostOverride() = host; }

void wordLookupManager::init() {
  buildMacLayout();
  wordnicView_->setHidden(true);
  originalY_ = static_cast<float>(wordnicView_->frame().origin.y);
  // The box's labels take the layout's own font at their sizes.
  for (const Ref<UIView>& view : wordNotFoundView_->subviews())
    if (auto label = std::dynamic_pointer_cast<UILabel>(view))
      label->setFont(UIFont::fontWithName_size("Interstate-Bold", label->font()->pointSize()));
  dialogManager::instance()->getCheckbox("checkbox_dictOption")->prepareButton(alert_checkBox_);
}

void wordLookupManager::buildMacLayout() {
  auto self = std::dynamic_pointer_cast<wordLookupManager>(shared_from_this());
  const unsigned stretch = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;

  dictOverlayView_ = UIView::create(CGRectMake(0, 0, 768, 69));
  dictOverlayView_->setBackgroundColor(UIColor::clearColor());
  dictOverlayView_->setAutoresizingMask(stretch);
  addViews(dictOverlayView_, kHeaderBar, self);

  subview_ = UIView::create(CGRectMake(0, 0, 768, 1024));
  subview_->setBackgroundColor(UIColor::clearColor());
  subview_->setAutoresizingMask(stretch);

  wordnicView_ = UIView::create(CGRectMake(0, 0, 768, 1024));
  wordnicView_->setBackgroundColor(UIColor::whiteColor());
  activityView_ = UIView::create(CGRectMake(318, 473, 130, 154));
  activityView_->setBackgroundColor(UIColor::colorWithWhite_alpha(0.296, 1));
  auto loading = UILabel::create(CGRectMake(0, 39, 130, 78));
  loading->setText("LOADING\nONLINE\nDICTIONARY");
  loading->setNumberOfLines(3);
  loading->setTextAlignment(UITextAlignmentCenter);
  loading->setTextColor(UIColor::whiteColor());
  loading->setFont(UIFont::systemFontOfSize(14));
  loading->setBackgroundColor(UIColor::clearColor());
  activityView_->addSubview(loading);
  wordnicView_->addSubview(activityView_);
  addViews(wordnicView_, kPanel, self);
  wordnicView_->subviews().back()->setAutoresizingMask(
      UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin | UIViewAutoresizingFlexibleTopMargin |
      UIViewAutoresizingFlexibleBottomMargin | stretch);

  wordNotFoundView_ = UIView::create(CGRectMake(172, 169, 425, 430));
  wordNotFoundView_->setBackgroundColor(UIColor::clearColor());
  addViews(wordNotFoundView_, kNotFoundBox, self);
  dialogMessage_ = std::dynamic_pointer_cast<UILabel>(wordNotFoundView_->subviews().front());
  auto titleLabel = std::dynamic_pointer_cast<UILabel>(wordNotFoundView_->subviews()[4]);
  titleLabel->setTextColor(UIColor::colorWithRed_green_blue_alpha(0.894, 0.851, 0.698, 1));
  alert_checkBox_ = UIButton::buttonWithType(UIButtonTypeCustom);
  alert_checkBox_->setFrame(CGRectMake(83, 291, 35, 35));
  alert_checkBox_->setImage_forState(UIImageMac::macImageNamed("checkbox_off.png"), UIControlStateNormal);
  wordNotFoundView_->insertSubview_atIndex(alert_checkBox_, wordNotFoundView_->subviews().size() - 1);

  subview_->addSubview(wordnicView_);
  subview_->addSubview(wordNotFoundView_);
}

void wordLookupManager::lookupWord_forEvent(const wordFoundView& placard, UIEvent* event) {
  isAuthor_ = true;
  if (g_ResManager && g_ResManager->preferencesSelected == kTwoPlayerGame &&
      placard.firstPlayerWord != gameManager::instance()->isFirstPlayerPlaying())
    isAuthor_ = false;
  if (!dialogManager::instance()->canLookupWords()) return;
  if (auto window = UIApplication::sharedApplication()->keyWindow()) viewController_ = window->rootViewController();
  AnalyticsFacade::logEvent("Word Looked Up");
  dictStr_ = placard.word();
  wordScore_ = static_cast<int>(placard.wordScore);

  Ref<UIKitView> host = hostOverride().lock();
  if (!host) host = NSApplication::sharedApplication()->uiKitView();
  if (!host || !event || event->allTouches().empty()) return;
  const Ref<UITouch>& touch = event->allTouches().front();
  const CGPoint inWindow = touch->locationInView(nullptr);
  const CGFloat height = host->window()->frame().size.height;
  host->showDefinitionForAttributedString_atPoint(dictStr_, CGPointMake(inWindow.x, height - inWindow.y));
}

void wordLookupManager::showRefusal(const char* key) { UIAlertView::create("", tableText(key), nullptr, "", {"OK"})->show(); }

void wordLookupManager::doPostWordFacebook() {
  if (!isAuthor_) {
    showRefusal("nosocial_post");
    return;
  }
  if (!g_ResManager || !g_ResManager->checkInternetStatus()) return;
  AnalyticsFacade::logEvent("Pressed Facebook - from wordLookup");
  fbManager::instance()->publishWordFeed(dictStr_.c_str());
  if (g_ResManager->counters.numWordsSharedCum == 3) reportAchievement("ShareTheVocabulary");
}

void wordLookupManager::doPostWordTwitter() {
  if (!isAuthor_) {
    showRefusal("nosocial_tweet");
    return;
  }
  if (!g_ResManager || !g_ResManager->checkInternetStatus()) return;
  AnalyticsFacade::logEvent("Pressed Twitter - from wordLookup");
  const std::string word = dictStr_;
  if (auto controller = viewController_.lock()) controller->dismissModalViewControllerAnimated(true);
  auto wotd = wordOfTheDayManager::instance();
  if (word == wotd->todaysWord() && !wotd->hasTweetedVUROFor(word)) {
    std::string upper = word;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    twitManager::instance()->tweet(
        NSString::stringWithFormat(tableText("alert_tweet_weldoftheday"), upper, dictStr_.c_str()));
    // Paid and marked before the player confirms, as the game always has.
    gigawattManager::instance()->addWatts(25);
    wotd->markAsTweeted(word);
  } else {
    const char* key = g_ResManager->preferencesSelected == kSandboxGame ? "alert_tweet_sandboxloopup" : "alert_tweet_lookup";
    twitManager::instance()->tweet(
        NSString::stringWithFormat(tableText(key), dictStr_.c_str(), wordScore_, dictStr_.c_str()));
  }
  if (g_ResManager->counters.numWordsSharedCum == 3) reportAchievement("ShareTheVocabulary");
}

void wordLookupManager::doDictClose() {
  reportAchievement("WordNerd");
  if (auto controller = viewController_.lock()) controller->dismissModalViewControllerAnimated(true);
}

std::string wordLookupManager::onlinePage() const {
  return HostList::shared().url("onlineDictionary", "http", "/words/") + dictStr_;
}

void wordLookupManager::doWordNic() {
  AnalyticsFacade::logEvent("Word Looked Up - WORDNIC");
  if (g_ResManager && g_ResManager->isOlderDevice) {
    stoppedClose();
    UIApplication::sharedApplication()->openURL(onlinePage());
    return;
  }
  // The Mac and tablet frame.
  webView_ = UIWebView::create(CGRectMake(0, 73, 768, 951));
  webView_->setDelegate(std::dynamic_pointer_cast<wordLookupManager>(shared_from_this()));
  wordnicView_->insertSubview_atIndex(webView_, 0);
  webView_->loadRequest(onlinePage());
  wordnicView_->setHidden(false);
  openView();
}

void wordLookupManager::doCloseDialog() { subview_->removeFromSuperview(); }

void wordLookupManager::doCloseWebview() {
  reportAchievement("WordNerd");
  closeView();
}

void wordLookupManager::openView() {
  CGRect frame = wordnicView_->frame();
  frame.origin.y = frame.size.height;
  wordnicView_->setFrame(frame);
  frame.origin.y = originalY_;
  UIView::animateWithDuration_delay_options_animations_completion(
      0.3, 0, UIViewAnimationOptionCurveEaseOut, [this, frame] { wordnicView_->setFrame(frame); }, nullptr);
}

void wordLookupManager::closeView() {
  if (webView_) {
    if (webView_->isLoading()) webView_->stopLoading();
    webView_->loadHTMLString_baseURL("", "");
  }
  NSURLCache::sharedURLCache()->removeAllCachedResponses();
  NSURLCache::setSharedURLCache(NSURLCache::initWithMemoryCapacity_diskCapacity_diskPath(0, 0, ""));
  wordNotFoundView_->setHidden(true);
  CGRect frame = wordnicView_->frame();
  frame.origin.y = frame.size.height;
  auto self = std::dynamic_pointer_cast<wordLookupManager>(shared_from_this());
  UIView::animateWithDuration_delay_options_animations_completion(
      0.3, 0, UIViewAnimationOptionCurveEaseIn, [this, frame] { wordnicView_->setFrame(frame); },
      [self](bool) { self->stoppedClose(); });
}

void wordLookupManager::stoppedClose() {
  subview_->removeFromSuperview();
  if (webView_) {
    webView_->removeFromSuperview();
    webView_->setDelegate(nullptr);
    webView_.reset();
  }
}

void wordLookupManager::webViewDidStartLoad(UIWebView*) { activityView_->setHidden(false); }

void wordLookupManager::webViewDidFinishLoad(UIWebView* webView) {
  NSUserDefaults::standardUserDefaults()->setObject_forKey(Value(0), "WebKitCacheModelPreferenceKey");
  activityView_->setHidden(true);
  webView->stringByEvaluatingJavaScriptFromString("document.body.style.zoom = 0.75;");
}
