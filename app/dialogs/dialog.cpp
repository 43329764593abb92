#include "dialog.h"

#include <algorithm>
#include <iterator>

#include "DialogContent.h"
#include "DialogSound.h"
#include "DialogScreenTable.h"
#include "NSNotificationCenter.h"
#include "PerformRequests.h"
#include "UIApplication.h"
#include "UIEvent.h"
#include "UIFont.h"
#include "UIViewAnimator.h"
#include "UIViewController.h"
#include "UIWindow.h"
#include "board/gameViewController.h"
#include "dialogManager.h"
#include "economy/gigawattManager.h"
#include "common/numberAnim.h"
#include "model/ResourceManager.h"
#include "common/ImageCache.h"
#include "common/passthroughView.h"
#include "common/imgAnimView.h"
#include "titlePowerupLights.h"
#include "board/DialogNumbers.h"

namespace {
constexpr double kDialogSlideSeconds = 0.3;
constexpr double kBlinkSeconds = 0.3;
constexpr double kApocalypseCloseSeconds = 1.8;
constexpr const char* kDialogFont = "Interstate-Bold";

// The frame sequences a screen may play, made as its pages first show.
constexpr Ref<imgAnimView> dialog::*kFilms[] = {
    &dialog::tutorial_page1_animView,     &dialog::tutorial_page1U_animView,    &dialog::tutorial_page2_animView,
    &dialog::tutorial_page3_animView,     &dialog::tutorial_page4_animView,     &dialog::tutorial_jumpSwaps_animView,
    &dialog::tutorial_groupSwaps_animView, &dialog::tutorial_reverseSwaps_animView};

DialogLayoutBuilder gLayoutBuilder = nullptr;
int gLiveDialogs = 0;

bool resolveSlide(DialogSlide rule, bool requested) {
  switch (rule) {
    case DialogSlide::Yes: return true;
    case DialogSlide::No: return false;
    case DialogSlide::AsRequested: return requested;
  }
  return false;
}

Ref<UIView> placementLayer(gameViewController& game, int placement) {
  switch (placement) {
    case 0: return game.panelView;
    case 1: return game.subPanelView;
    default: return game.alertView;
  }
}

Ref<UIView> rootScreenView() {
  const Ref<UIWindow> window = UIApplication::sharedApplication()->keyWindow();
  const Ref<UIViewController> root = window ? window->rootViewController() : nullptr;
  return root ? root->view() : nullptr;
}
}  // namespace

dialog::dialog() { ++gLiveDialogs; }

dialog::~dialog() {
  cancelPreviousPerformRequestsWithTarget(this);
  NSNotificationCenter::defaultCenter().removeObserver(this);
  stopImageSequences();
  if (powerupVegasLights) powerupVegasLights->stopAll();
  if (subview_) subview_->removeFromSuperview();
  --gLiveDialogs;
}

int dialog::liveCount() { return gLiveDialogs; }

void dialog::setLayoutBuilder(DialogLayoutBuilder builder) { gLayoutBuilder = builder; }
DialogLayoutBuilder dialog::layoutBuilder() { return gLayoutBuilder; }

Ref<dialog> dialog::initScreen_withParams_onOpen_onClose_animate_closeDelegate(unsigned screenNumber, Value params,
                                                                              DialogSelector onOpen,
                                                                              DialogSelector onClose, bool animate,
                                                                              const Ref<NSObject>& closeDelegate) {
  const DialogScreenRow* row = dialogScreenRow(screenNumber);
  if (!row) return nullptr;
  Ref<dialog> d(new dialog());
  const Ref<dialogManager> manager = dialogManager::instance();
  const Ref<gameViewController> game = manager->game();
  d->master_ = manager;
  d->screen = static_cast<std::int32_t>(screenNumber);
  d->params_ = std::move(params);
  d->onOpen = std::move(onOpen);
  d->onClose = std::move(onClose);
  d->closeDelagate_ = closeDelegate;
  d->openDelagate_ = game;

  d->XIBname = row->layout;
  d->viewPlacement = row->placement;
  if ((row->flags & kOverStartScreen) && d->params_["overStartScreen"].boolValue()) d->viewPlacement = 0;
  d->animate = resolveSlide(row->open, animate);
  d->animateClose = resolveSlide(row->close, animate);
  if (row->flags & kStoredAs32) d->screen = dialognumber::kNextLevelPanel;
  if (row->flags & kFromBelow) d->direction = 1;

  // The host is fixed now: a dialog made without a game sits on the screen showing at the time.
  if (!game)
    d->hostView_ = rootScreenView();
  else if (row->flags & kOnGameView)
    d->hostView_ = game->view();
  else
    d->hostView_ = placementLayer(*game, d->viewPlacement);
  return d;
}

Ref<gameViewController> dialog::game() const {
  const Ref<dialogManager> m = master();
  return m ? m->game() : nullptr;
}

// ----- Content ---------------------------------------------------------------------------------

void dialog::loadContent() {
  if (XIBname.empty()) return;
  if (gLayoutBuilder) gLayoutBuilder(*this);
  if (screen >= 0 && screen < kDialogScreenCount)
    if (const DialogContentRoutine routine = dialogContentRoutine(screen)) routine(*this);
  applyFontForLabelsInView(subview_.get());
}

void dialog::applyFontForLabelsInView(UIView* view) {
  if (!view) return;
  const auto* button = dynamic_cast<const UIButton*>(view);
  // A copy: nothing here adds or removes views, but the walk must not depend on that.
  const std::vector<Ref<UIView>> children = view->subviews();
  for (const Ref<UIView>& child : children) {
    // A button's title keeps the font its button was styled with.
    if (button && child == button->titleLabel()) continue;
    if (auto* label = dynamic_cast<UILabel*>(child.get()))
      label->setFont(UIFont::fontWithName_size(kDialogFont, label->font()->pointSize()));
    // A text field's own label is its editing text, not a label of the layout.
    if (!child->subviews().empty() && !dynamic_cast<UITextField*>(child.get())) applyFontForLabelsInView(child.get());
  }
}

// ----- Opening -----------------------------------------------------------------------------------

void dialog::setRootY(bool offScreen) const {
  if (!subview_) return;
  CGRect f = subview_->frame();
  f.origin.y = offScreen ? static_cast<CGFloat>(direction) * f.size.height : 0;
  subview_->setFrame(f);
}

void dialog::openDialog() {
  keepAlive_ = self();
  loadContent();
  const Ref<UIView> host = hostView();
  const Ref<dialogManager> manager = master();
  if (subview_ && host) {
    subview_->setKeyLayer([weak = WeakRef<dialog>(self())](const UIEvent& event) {
      const Ref<dialog> d = weak.lock();
      return d && d->answerKey(event);
    });
    host->addSubview(subview_);
    const DialogScreenRow* row = dialogScreenRow(static_cast<unsigned>(screen));
    const bool inFront = row && (row->flags & kOnGameView);
    if (manager && manager->game() && !inFront) host->sendSubviewToBack(subview_);
  }
  if (animate) {
    setRootY(true);
    UIView::beginAnimations_context("", Value());
    UIView::setAnimationCurve(UIViewAnimationCurveEaseOut);
    UIView::setAnimationDuration(kDialogSlideSeconds);
    UIView::setAnimationDelegate(self());
    UIView::setAnimationDidStopSelector(&dialog::stoppedOpen);
    setRootY(false);
    UIView::commitAnimations();
    openSoundRef = dialogsound::play("panelDown.caf");
  } else {
    setRootY(false);
    stoppedOpen();
  }
}

void dialog::stoppedOpen() {
  const Ref<dialog> keep = self();
  if (animate) {
    dialogsound::stop(openSoundRef);
    dialogsound::play("panelDownLand.caf");
  }
  if (onOpen)
    if (const Ref<NSObject> receiver = openDelagate()) onOpen(*receiver);
  if (screen == dialognumber::kRestartCover) {
    closeDialog();
  } else if (screen == dialognumber::kApocalypseCover) {
    performSelector_withObject_afterDelay(
        keep, [this](const Value&) { closeDialog(); }, Value(), kApocalypseCloseSeconds);
  }
}

// ----- Closing -----------------------------------------------------------------------------------

void dialog::closeDialog() { closeDialog_withDelegate(onClose, closeDelagate_); }

void dialog::closeDialog_withDelegate(const DialogSelector& selector, const WeakRef<NSObject>& delegate) {
  if (isClosing) return;
  // The callback may restart the game or close other dialogs; this one stays whole meanwhile.
  const Ref<dialog> keep = self();
  // A level panel closed by any path (Return, Escape, the manager) hands the game what its
  // pending steps carry before the close cancels their calls.
  if (!stepList.empty()) {
    cancelPreviousPerformRequestsWithTarget(this);
    runPendingLevelSteps();
  }
  isClosing = true;
  const DialogSelector callback = selector;
  if (animateClose) {
    UIView::beginAnimations_context("", Value());
    UIView::setAnimationCurve(UIViewAnimationCurveEaseIn);
    UIView::setAnimationDuration(kDialogSlideSeconds);
    UIView::setAnimationDelegate(keep);
    UIView::setAnimationDidStopSelector(&dialog::stoppedClose);
  }
  setRootY(true);
  if (animateClose) UIView::commitAnimations();
  // Callback and hand-off run as the slide starts, so the next dialog of the placement slides
  // in while this one leaves.
  if (callback)
    if (const Ref<NSObject> receiver = delegate.lock()) callback(*receiver);
  if (const Ref<dialogManager> manager = master()) manager->onWaitingDialogClose(viewPlacement, *this);
  if (animateClose) {
    closeSoundRef = dialogsound::play("coverUp.caf");
    dialogsound::play("coverUpLand.caf");
  } else {
    stoppedClose();
  }
  // Keys go to the screen again.
  if (const Ref<UIWindow> window = UIApplication::sharedApplication()->keyWindow())
    if (const Ref<UIViewController> root = window->rootViewController()) root->becomeFirstResponder();
}

void dialog::stoppedClose() {
  // Let go of the dialog's hold on itself last: it may be the final owner.
  const Ref<dialog> last = std::move(keepAlive_);
  stopImageSequences();
  if (powerupVegasLights) powerupVegasLights->stopAll();
  if (subview_) subview_->removeFromSuperview();
  cancelPreviousPerformRequestsWithTarget(this);
  // The dialog's pictures (its panel, a tutorial's pages), which the caches and the panels the
  // board keeps built would hold while the board screen stays, until the next level: they go
  // once the dialog and its views have gone, at the next turn of the run loop, with their copies
  // at a drawn size and the files' pixels a large screen draws them scaled from (the panel's 9
  // MB at 3840 by 2160, held under the tutorial that follows). What the window still shows
  // keeps them: a full trim here would also take the board's own copies and pixels, drawn again
  // at once.
  dispatchAfter(0, [] {
    if (const Ref<UIWindow> window = UIApplication::sharedApplication()->keyWindow())
      dropPicturesNotShown(*window);
    else
      dropUnheldImages();
  });
}

void dialog::stopImageSequences() {
  // A running sequence is held by its own timer: one left playing after the close (Escape, or
  // any close but the screen's own OK) would go on drawing for the rest of the run, unseen.
  for (const auto field : kFilms)
    if (const Ref<imgAnimView>& film = this->*field; film && film->isPlaying()) film->setIsPlaying(false);
}

void dialog::doClose() {
  using namespace dialognumber;
  static constexpr std::array kTutorialScreens = {kJumpSwapIntro,          kGroupSwapIntro,
                                                  kReverseSwapIntro,       kBlankHintDialog,
                                                  kTutorialGuide,          kTutorialGuideInGame,
                                                  kDragBeforeLinesDialog,  kTwoPlayerTutorial,
                                                  kTwoPlayerTutorialInGame, kGroupSwapTutorial2P,
                                                  kReverseSwapTutorial2P,  kJumpSwapTutorial2P};
  const Ref<dialog> keep = self();
  const bool olderDevice = ResourceManager::instance() && ResourceManager::instance()->isOlderDevice;
  if (!olderDevice && std::find(kTutorialScreens.begin(), kTutorialScreens.end(), screen) != kTutorialScreens.end()) {
    for (imgAnimView* v : {tutorial_jumpSwaps_animView.get(), tutorial_groupSwaps_animView.get(),
                           tutorial_reverseSwaps_animView.get()})
      if (v) v->setIsPlaying(false);
    flushImageCache();
  }
  dialogsound::playClick("nextButton.caf");
  cancelPreviousPerformRequestsWithTarget(this);
  runPendingLevelSteps();
  closeDialog();
}

// ----- Notices ---------------------------------------------------------------------------------

void dialog::blink(std::initializer_list<DialogOutlet> outlets, void (dialog::*again)()) {
  for (const DialogOutlet o : outlets) toggleHidden(o);
  performSelector_withObject_afterDelay(
      self(), [this, again](const Value&) { (this->*again)(); }, Value(), kBlinkSeconds);
}

void dialog::blinkLastLevel() { blink({DialogOutlet::nextLevelLabel_numLevelsLeft}, &dialog::blinkLastLevel); }
void dialog::blinkMineNotif() { blink({DialogOutlet::alert_genericText7}, &dialog::blinkMineNotif); }
void dialog::blinkToxicNotif() { blink({DialogOutlet::alert_genericText6}, &dialog::blinkToxicNotif); }
void dialog::blinkWordsNotif() {
  blink({DialogOutlet::alert_genericText5, DialogOutlet::alert_genericText13, DialogOutlet::alert_genericText14,
         DialogOutlet::alert_genericText15},
        &dialog::blinkWordsNotif);
}
void dialog::blinkWordsEndNotif() { blink({DialogOutlet::alert_genericText12}, &dialog::blinkWordsEndNotif); }
void dialog::blinkTiedNotif() { blink({DialogOutlet::alert_genericText4}, &dialog::blinkTiedNotif); }

void dialog::blinkWinTitle(bool on) {
  if (const Ref<UIImageView> title = gameOver_winTitle())
    title->setImage(GetUIImageNamed(on ? "wv-ui-endscreen-header-text-off.png" : "wv-ui-endscreen-header-text-on.png"));
  performSelector_withObject_afterDelay(
      self(), [this](const Value& next) { blinkWinTitle(next.boolValue()); }, Value(!on), kBlinkSeconds);
}

void dialog::animateWatts() {
  const Ref<UILabel> label = powerupGigawattsLabel();
  if (!label) return;
  // The counter runs on its own timer; the dialog keeps no hold on it.
  const Ref<numberAnim> counter = numberAnim::initWithLabel(label);
  counter->useSound = true;
  counter->numSteps = 15.0f;
  counter->animateTo(gigawattManager::instance()->numWatts());
}

// ----- Outlets -----------------------------------------------------------------------------------

Ref<UIView> dialog::outlet(DialogOutlet which) const { return outlets_[static_cast<std::size_t>(which)].lock(); }

void dialog::setOutlet(DialogOutlet which, const Ref<UIView>& view) {
  outlets_[static_cast<std::size_t>(which)] = view;
}

void dialog::setText(DialogOutlet which, const std::string& text) const {
  const Ref<UIView> v = outlet(which);
  if (auto* label = dynamic_cast<UILabel*>(v.get())) label->setText(text);
  else if (auto* field = dynamic_cast<UITextField*>(v.get())) field->setText(text);
  else if (auto* button = dynamic_cast<UIButton*>(v.get())) button->setTitle_forState(text, UIControlStateNormal);
}

void dialog::setHidden(DialogOutlet which, bool hidden) const {
  if (const Ref<UIView> v = outlet(which)) v->setHidden(hidden);
}

void dialog::toggleHidden(DialogOutlet which) const {
  if (const Ref<UIView> v = outlet(which)) v->setHidden(!v->isHidden());
}

CGRect dialog::frameOf(DialogOutlet which) const {
  const Ref<UIView> v = outlet(which);
  return v ? v->frame() : CGRectZero;
}
