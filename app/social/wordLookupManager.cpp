/*
 * Shows a clicked word's definition and runs the look-up overlay with its share and
 * online-dictionary actions. lookupWord_forEvent records the word, its score, whether the player
 * may share it and the root view controller; the other actions work from that state, so it has to
 * come first. init builds the views from constexpr row tables, whose action numbers OverlayHost
 * turns into member calls. doWordNic creates the web view and slides the panel in; closeView
 * slides it out and ends in stoppedClose, which drops the web view again.
 */
#include "social/wordLookupManager.h"

#include <span>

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
#include "common/ViewOutlet.h"
#include "common/ViewRow.h"
#include "common/ViewTableBuilder.h"
#include "common/ViewTableHost.h"
#include "social/fbManager.h"
#include "social/twitManager.h"

namespace {
constexpr int kTwoPlayerGame = 3;
constexpr int kSandboxGame = 1;

// Held weakly, so an override never keeps its view alive. Once that view is gone, or null was set,
// lock() answers null and lookupWord_forEvent goes back to the application's own view.
WeakRef<UIKitView>& hostOverride() {
  static WeakRef<UIKitView> host;
  return host;
}

void reportAchievement(const std::string& name) {
  if (auto gc = GameCenterManager::instance()) gc->reportAchievement(name);
}

// The overlay's Mac layout: view rows, back to front within their parent.
using Action = void (wordLookupManager::*)();
// What the overlay's clicks send, numbered by the screen's own enum (see numberedList).
namespace act {
// The row tables hold these numbers and kLookupActions is indexed by them, so a new action needs a
// value here, before count, and an entry in that list.
enum : int {
  none, doDictClose, doPostWordTwitter, doPostWordFacebook, doCloseWebview, doCloseDialog, doWordNic,
  count
};
}  // namespace act
constexpr auto kLookupActions = numberedList<act::count, Action>({
    {act::doDictClose, &wordLookupManager::doDictClose},
    {act::doPostWordTwitter, &wordLookupManager::doPostWordTwitter},
    {act::doPostWordFacebook, &wordLookupManager::doPostWordFacebook},
    {act::doCloseWebview, &wordLookupManager::doCloseWebview},
    {act::doCloseDialog, &wordLookupManager::doCloseDialog}, {act::doWordNic, &wordLookupManager::doWordNic},
});

constexpr const char* kHeader = "wordnik-header-ipad.png";
constexpr const char* kNotFoundText =
    "This word does not appear in your device\u2019s dictionary.  Click the button below to view the definition of "
    "this word.";

constexpr ViewRow image(CGRect frame, const char* name) { return {.kind = ViewKind::Image, .frame = frame, .image = name}; }
constexpr ViewRow button(CGRect frame, int action, const char* title = nullptr, const char* name = nullptr) {
  return {.kind = ViewKind::Button, .frame = frame, .action = action, .image = name, .text = title,
          .shadow = {0.5f, 0.5f, 0.5f, 1}};
}
// Black on clear, shrinking to fit down to size 10.
constexpr ViewRow label(CGRect frame, const char* text, int lines, UITextAlignment alignment, float size) {
  return {.kind = ViewKind::Label, .frame = frame, .text = text, .font = systemFont(size), .colour = kBlackColour,
          .background = kClearColour, .align = alignment, .lines = lines, .minFontSize = 10};
}

// These buttons carry neither title nor picture: they are click areas over the header image, so
// their frames have to follow what that picture shows.
constexpr ViewRow kHeaderBar[] = {
    image({{0, -2}, {768, 73}}, kHeader),
    button({{627, 11}, {129, 49}}, act::doDictClose),
    button({{569, 12}, {50, 47}}, act::doPostWordTwitter),
    button({{529, 12}, {40, 47}}, act::doPostWordFacebook),
};
// buildMacLayout takes the last view made from these rows, the doCloseWebview button, to give it
// its own autoresizing mask, so that row has to stay last.
constexpr ViewRow kPanel[] = {
    image({{0, 0}, {768, 73}}, kHeader),
    button({{531, 14}, {37, 48}}, act::doPostWordFacebook),
    button({{572, 14}, {37, 48}}, act::doPostWordTwitter),
    button({{628, 14}, {129, 47}}, act::doCloseWebview),
};
// The message comes first (behind the box's picture), as the layout has it.
constexpr ViewRow kNotFoundBox[] = {
    label({{34, 112}, {358, 198}}, kNotFoundText, 10, UITextAlignmentCenter, 18),
    image({{0, 0}, {425, 430}}, "wv-ui-ipad-vert-tutorial-bg.png"),
    button({{28, 338}, {161, 62}}, act::doCloseDialog, "CLOSE", "wv-ui-ipad-vert-btn-cancel.png"),
    button({{236, 338}, {161, 62}}, act::doWordNic, "WORDNIC", "wv-ui-ipad-vert-btn-wordnik.png"),
    label({{34, 29}, {358, 80}}, "ALERT", 1, UITextAlignmentCenter, 43),
    label({{122, 296}, {313, 21}}, "Do not show again-- just open it!", 1, UITextAlignmentLeft, 12),
};

// The overlay keeps its views by place in their parent; its host only wires the clicks.
class OverlayHost final : public ViewTableHost {
 public:
  explicit OverlayHost(const Ref<wordLookupManager>& owner) : owner_(owner) {}
  void made(const ViewRow&, const Ref<UIView>&) override {}
  void connect(UIControl& control, int action) override {
    control.addTarget_action_forControlEvents(owner_, kLookupActions[action], UIControlEventTouchUpInside);
  }

 private:
  Ref<wordLookupManager> owner_;
};

// The host is a local that dies when the call returns; what lasts is the target and action that
// connect gave to the controls.
void addViews(const Ref<UIView>& parent, std::span<const ViewRow> rows, const Ref<wordLookupManager>& owner) {
  OverlayHost host(owner);
  ViewTableBuilder::add(*parent, rows, host);
}
}  // namespace

Ref<wordLookupManager> wordLookupManager::instance() { return SharedManager<wordLookupManager>::instance(); }

void wordLookupManager::resetInstanceForTesting() { SharedManager<wordLookupManager>::reset(); }

void wordLookupManager::setHostView(const Ref<UIKitView>& host) { hostOverride() = host; }

// Needs the object to be owned by a Ref already, since buildMacLayout calls shared_from_this().
// The layout comes first because everything after it works on the views it creates.
void wordLookupManager::init() {
  buildMacLayout();
  wordnicView_->setHidden(true);
  // The resting place openView slides the panel to, read before any slide has moved the frame; 0
  // with the layout's frame.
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
  // Views are found by their place in kNotFoundBox: the first row is the message and index 4 the
  // ALERT title, so reordering the rows means changing these indexes too.
  dialogMessage_ = std::dynamic_pointer_cast<UILabel>(wordNotFoundView_->subviews().front());
  auto titleLabel = std::dynamic_pointer_cast<UILabel>(wordNotFoundView_->subviews()[4]);
  titleLabel->setTextColor(UIColor::colorWithRed_green_blue_alpha(0.894, 0.851, 0.698, 1));
  alert_checkBox_ = UIButton::buttonWithType(UIButtonTypeCustom);
  alert_checkBox_->setFrame(CGRectMake(83, 291, 35, 35));
  alert_checkBox_->setImage_forState(UIImageMac::macImageNamed("checkbox_off.png"), UIControlStateNormal);
  // The six rows give six subviews, so the box goes in at index 5, after the title and just behind
  // the do-not-show-again label, which moves to index 6.
  wordNotFoundView_->insertSubview_atIndex(alert_checkBox_, wordNotFoundView_->subviews().size() - 1);

  subview_->addSubview(wordnicView_);
  subview_->addSubview(wordNotFoundView_);
}

void wordLookupManager::lookupWord_forEvent(const wordFoundView& placard, UIEvent* event) {
  isAuthor_ = true;
  // In a two-player game a word may be shared only during its own player's turn: with
  // firstPlayerWord true while the second player is playing, the two differ and isAuthor_ turns
  // false. In other modes it stays true.
  if (g_ResManager && g_ResManager->preferencesSelected == kTwoPlayerGame &&
      placard.firstPlayerWord != gameManager::instance()->isFirstPlayerPlaying())
    isAuthor_ = false;
  if (!dialogManager::instance()->canLookupWords()) return;
  if (auto window = UIApplication::sharedApplication()->keyWindow()) viewController_ = window->rootViewController();
  AnalyticsFacade::logEvent("Word Looked Up");
  // Kept before the host and the touch are tested, so the share actions have the word and score
  // even when no definition can be shown.
  dictStr_ = placard.word();
  wordScore_ = static_cast<int>(placard.wordScore);

  Ref<UIKitView> host = hostOverride().lock();
  if (!host) host = NSApplication::sharedApplication()->uiKitView();
  if (!host || !event || event->allTouches().empty()) return;
  const Ref<UITouch>& touch = event->allTouches().front();
  const CGPoint inWindow = touch->locationInView(nullptr);
  // The touch is measured from the top of the window and the pop-up's point from the bottom, so y
  // is turned over: in a window 800 high, a click at y 100 becomes 700.
  const CGFloat height = host->window()->frame().size.height;
  host->showDefinitionForAttributedString_atPoint(dictStr_, CGPointMake(inWindow.x, height - inWindow.y));
}

void wordLookupManager::showRefusal(const char* key) { UIAlertView::create("", tableText(key), nullptr, "", {"OK"})->show(); }

// The refusal comes before the connection check, so a player who may not share the word is told so
// even when offline. The event is logged only for a post that goes ahead.
void wordLookupManager::doPostWordFacebook() {
  if (!isAuthor_) {
    showRefusal("nosocial_post");
    return;
  }
  if (!g_ResManager || !g_ResManager->checkInternetStatus()) return;
  AnalyticsFacade::logEvent("Pressed Facebook - from wordLookup");
  fbManager::instance()->publishWordFeed(dictStr_.c_str());
  // Tests for exactly three, so a count already past it does not report the achievement again.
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
  // The first tweet of today's word earns 25 and marks the word; a later tweet of it then fails
  // the second test and takes the ordinary text below, without pay.
  if (word == wotd->todaysWord() && !wotd->hasTweetedVUROFor(word)) {
    std::string upper = word;
    // The cast to unsigned char is needed because toupper is undefined for the negative values a
    // plain char can hold.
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
    // The page goes to the system's browser here, so no panel slides in and stoppedClose() can run
    // at once, with no animation to wait for.
    stoppedClose();
    UIApplication::sharedApplication()->openURL(onlinePage());
    return;
  }
  // The Mac and tablet frame.
  webView_ = UIWebView::create(CGRectMake(0, 73, 768, 951));
  webView_->setDelegate(std::dynamic_pointer_cast<wordLookupManager>(shared_from_this()));
  // Index 0 puts the page behind the loading notice and the header buttons. Its frame starts right
  // under the 73-high header and takes the rest: 1024 - 73 = 951.
  wordnicView_->insertSubview_atIndex(webView_, 0);
  webView_->loadRequest(onlinePage());
  wordnicView_->setHidden(false);
  openView();
}

// Takes off the parent of both the box and the online panel; the members still hold the views, so
// they can be put up again without a rebuild.
void wordLookupManager::doCloseDialog() { subview_->removeFromSuperview(); }

void wordLookupManager::doCloseWebview() {
  reportAchievement("WordNerd");
  closeView();
}

// Moves the panel down by its own height, to y 1024 with the layout's frame, then animates it to
// originalY_. The animation captures frame by value, already holding the end position.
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
  // The shared cache serves the whole process, so from the first close on its other users also get
  // one with no memory or disk capacity.
  NSURLCache::setSharedURLCache(NSURLCache::initWithMemoryCapacity_diskCapacity_diskPath(0, 0, ""));
  wordNotFoundView_->setHidden(true);
  CGRect frame = wordnicView_->frame();
  frame.origin.y = frame.size.height;
  // The completion holds a strong reference, so the manager outlives the slide even if the shared
  // instance is reset meanwhile. The web view is let go only there, once the panel has moved away.
  auto self = std::dynamic_pointer_cast<wordLookupManager>(shared_from_this());
  UIView::animateWithDuration_delay_options_animations_completion(
      0.3, 0, UIViewAnimationOptionCurveEaseIn, [this, frame] { wordnicView_->setFrame(frame); },
      [self](bool) { self->stoppedClose(); });
}

// Also reached from doWordNic before a web view was made, hence the test. The delegate is cleared
// before the reference goes, so a view still held elsewhere no longer calls back; the next
// doWordNic makes a new one.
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
  // At 0.75 a page laid out 1024 wide fits the 768 of the web view.
  webView->stringByEvaluatingJavaScriptFromString("document.body.style.zoom = 0.75;");
}
