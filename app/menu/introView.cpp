/*
 * Plays a timed opening and then asks the screen manager for the main menu.
 * initWithFrame_andManager() builds the views, hides the title art behind the logo and schedules
 * startAnim(), which starts the counter, fills the queue of steps and schedules one nextStep() per
 * step. A nextStep() call takes the front of that queue and either reveals a line or calls
 * launch(). A click reaches launch() as well, at any moment, so launch() has to cancel what is
 * still pending and cope with an animation that has not started.
 */
#include "introView.h"

#include "NSStringFormat.h"
#include "PerformRequests.h"
#include "UIDevice.h"
#include "UIViewAnimator.h"
#include "mainMenuViewController.h"
#include "common/UIImageMac.h"
#include "common/ViewUtils.h"

namespace {
constexpr double kLogoSeconds = 2.5;
// Half a second less than the end step's 4.0 s, so a run held to this cap ends before the menu
// takes over.
constexpr float kCounterLongestRun = 3.5f;
constexpr double kPlaqueSlideSeconds = 0.6;
constexpr double kLineRevealSeconds = 1.0;
constexpr CGFloat kDimmedWord = 0.4;
const CGSize kDesignSize = CGSizeMake(1440, 810);

// The queue of steps: (delay after the animation starts, step).
struct Step {
  double delay;
  int step;
};
// Keep the delays ascending: a timer carries no step number, and nextStep() takes whatever is at
// the front of a list filled in this order. At 1.5 s the third timer fires and finds step 2, so
// the third line appears.
constexpr Step kSteps[] = {{0.5, 0}, {1.0, 1}, {1.5, 2}, {2.0, 3}, {2.5, 4}, {3.0, 5}, {4.0, introView::kEndStep}};

struct LineFrames {
  CGRect word;
  CGRect letter;
  char initial;
};
// Neighbouring words overlap a little: the first ends at y 225 + 62 = 287 while the second starts
// at 283, so the stacking order decides which is on top.
const LineFrames kIntroLines[6] = {
    {CGRectMake(177, 225, 182, 62), CGRectMake(183, 235, 66, 44), 'v'},
    {CGRectMake(179, 283, 356, 60), CGRectMake(185, 289, 46, 48), 'o'},
    {CGRectMake(179, 339, 448, 60), CGRectMake(185, 345, 46, 46), 'r'},
    {CGRectMake(179, 395, 250, 60), CGRectMake(185, 403, 50, 44), 'l'},
    {CGRectMake(179, 453, 430, 60), CGRectMake(185, 459, 46, 48), 'i'},
    {CGRectMake(179, 509, 410, 60), CGRectMake(185, 517, 50, 44), 'x'},
};
// Left to right, so digits_[0] is the highest place of the number.
constexpr CGFloat kDigitX[5] = {258, 312, 365, 415, 467};
// Back to front: the words in this order, then the letters, then the digits in this order.
constexpr int kWordStacking[6] = {4, 2, 5, 3, 6, 1};
constexpr int kDigitStacking[5] = {3, 4, 5, 1, 2};

Ref<UIImageView> introImageView(CGRect frame, const std::string& name) {
  auto v = UIImageView::create(frame);
  v->setImage(UIImageMac::macImageNamed(name));
  return v;
}

Ref<UILabel> digitLabel(CGFloat x) {
  auto d = UILabel::create(CGRectMake(x, 637, 38, 60));
  d->setText("0");
  d->setTextColor(UIColor::colorWithRed_green_blue_alpha(1, 1, 1, 1));
  d->setTextAlignment(UITextAlignmentCenter);
  d->setNumberOfLines(1);
  d->setFont(UIFont::systemFontOfSize(51));
  d->setAdjustsFontSizeToFitWidth(true);
  d->setMinimumFontSize(10);
  d->setShadowOffset(CGSizeMake(0, -1));
  d->setBackgroundColor(UIColor::clearColor());
  return d;
}
}  // namespace

const ScreenClass& introView::screenClass() {
  static const ScreenClass c{"introView", nullptr,
                             [](CGRect frame, GameStateManager* manager) -> Ref<GameState> {
                               return GameState::create<introView>(frame, manager);
                             },
                             nullptr};
  return c;
}

void introView::initWithFrame_andManager(CGRect frame, GameStateManager* manager) {
  GameState::initWithFrame_andManager(frame, manager);
  // The desktop builds the Mac layout; the phone and tablet layout files do not exist here.
  loadView();
  // loadView() has already put the background picture straight into this view, so adding subview_
  // now leaves the picture behind it.
  if (subview_) addSubview(subview_);
  stepList_.clear();
  for (auto& v : lines_) v->setHidden(true);
  for (auto& v : letters_) v->setHidden(true);
  for (auto& d : digits_) d->setHidden(true);
  digit_bg_->setHidden(true);
  message_plaque_->setHidden(true);
  title_plaque_->setHidden(true);
  // This object is the request's target, which lets launch() cancel it when a click comes during
  // the logo.
  performSelector_withObject_afterDelay(shared_from_this(), [this](const Value&) { startAnim(); }, {}, kLogoSeconds);
}

void introView::loadView() {
  subview_ = UIView::create(CGRectMake(0, 0, 768, 1024));
  subview_->setBackgroundColor(UIColor::colorWithWhite_alpha(0, 1));
  backgroundImage_ = introImageView(CGRectMake(0, 0, 768, 1024), "mac-og-uni-bg.png");
  title_plaque_ = introImageView(CGRectMake(180, 20, 408, 170), "wv-ui-ipad-vert-menu-title-home.png");
  message_plaque_ = introImageView(CGRectMake(85, 811, 608, 120), "launch-screen-message-plaque.png");
  digit_bg_ = introImageView(CGRectMake(187, 607, 406, 170), "launch-screen-gauge.png");
  for (int i = 0; i < 5; ++i) digits_[i] = digitLabel(kDigitX[i]);
  for (int n = 1; n <= 6; ++n) {
    const LineFrames& f = kIntroLines[n - 1];
    lines_[n - 1] = introImageView(f.word, NSString::stringWithFormat("launch-screen-word-%d.png", n));
    letters_[n - 1] = introImageView(f.letter, std::string("launch-screen-letter-") + f.initial + ".png");
  }
  // An opaque sheet, added after the artwork so that it covers it until startAnim() hides the
  // sheet.
  logo_ = UIView::create(CGRectMake(0, 0, 768, 1024));
  logo_->setBackgroundColor(UIColor::colorWithWhite_alpha(0, 1));
  auto logoImage = introImageView(CGRectMake(135, 264, 500, 500), "brl_logo.png");
  logo_->addSubview(logoImage);
  // Has no image or title, so it is invisible. Being added last keeps it in front of the logo too,
  // and the intro can be skipped from the start.
  skipButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  skipButton_->setFrame(CGRectMake(0, 0, 768, 1024));

  subview_->addSubview(backgroundImage_);
  subview_->addSubview(title_plaque_);
  subview_->addSubview(message_plaque_);
  subview_->addSubview(digit_bg_);
  for (int n : kWordStacking) subview_->addSubview(lines_[n - 1]);
  for (auto& l : letters_) subview_->addSubview(l);
  for (int n : kDigitStacking) subview_->addSubview(digits_[n - 1]);
  subview_->addSubview(logo_);
  subview_->addSubview(skipButton_);

  // From the 768-wide layout to the 1440 × 810 design surface.
  ViewUtils::resizeView_toSize(*this, kDesignSize);
  ViewUtils::resizeView_toSize(*backgroundImage_, kDesignSize);
  // Centres the 768-wide layout: 720 - 384 = 336 points to the right.
  ViewUtils::nudgeView_byOffset(*subview_, CGSizeMake(720 - subview_->frame().size.width / 2, 0));
  ViewUtils::nudgeView_byOffset(*logoImage, CGSizeMake(0, -120));
  ViewUtils::moveView_toOrigin_withNewSuper(backgroundImage_, CGPointMake(0, 0), std::static_pointer_cast<UIView>(shared_from_this()));
  // With its parent's 336 added, the plaque rests at (516, 10), the frame mainMenuLayout.cpp gives
  // its own title plaques, so the title keeps its place when the menu appears.
  ViewUtils::nudgeView_byOffset(*title_plaque_, CGSizeMake(0, -10));
  setBackgroundColor(UIColor::blackColor());
  backgroundImage_->setHidden(true);
  skipButton_->addTarget_action_forControlEvents(std::static_pointer_cast<introView>(shared_from_this()),
                                                 &introView::doTouchScreen, UIControlEventTouchUpInside);
}

void introView::startAnim() {
  logo_->setHidden(true);
  backgroundImage_->setHidden(false);
  // The black backing has to go, or it would cover the background picture behind subview_.
  subview_->setBackgroundColor(UIColor::clearColor());
  for (auto& d : digits_) d->setHidden(false);
  digit_bg_->setHidden(false);
  message_plaque_->setHidden(false);
  title_plaque_->setHidden(false);

  // Least significant first.
  countDisplay_ = numberController::initWithArray({digits_[4], digits_[3], digits_[2], digits_[1], digits_[0]});
  countDisplay_->maxDuration = kCounterLongestRun;
  countDisplay_->update_animated(kCountTarget, true);

  for (const Step& s : kSteps) {
    performSelector_withObject_afterDelay(shared_from_this(), [this](const Value&) { nextStep(); }, {}, s.delay);
    stepList_.push_back(s.step);
  }

  CGRect home = title_plaque_->frame();
  CGRect above = home;
  // Set outside the animation block, so it takes effect at once; the slide then covers 180 points,
  // from y -170 down to 10.
  above.origin.y = -home.size.height;
  title_plaque_->setFrame(above);
  UIView::beginAnimations_context("", {});
  UIView::setAnimationDuration(kPlaqueSlideSeconds);
  UIView::setAnimationCurve(UIViewAnimationCurveEaseInOut);
  title_plaque_->setFrame(home);
  UIView::commitAnimations();
}

// A step other than 0 to 5 or kEndStep is taken off the list without effect.
void introView::nextStep() {
  if (stepList_.empty()) return;
  const int step = stepList_.front();
  stepList_.pop_front();
  if (step == kEndStep) {
    launch();
  } else if (step >= 0 && step < 6) {
    animLine_letter(lines_[step], letters_[step]);
  }
}

void introView::animLine_letter(const Ref<UIImageView>& line, const Ref<UIImageView>& letter) {
  line->setHidden(false);
  letter->setHidden(false);
  // The fade needs this starting value. The letter then rises to full while its word dims to 0.4,
  // and since letters are stacked above words the initial stands out.
  letter->setAlpha(0);
  UIView::beginAnimations_context("", {});
  UIView::setAnimationDuration(kLineRevealSeconds);
  UIView::setAnimationCurve(UIViewAnimationCurveLinear);
  letter->setAlpha(1.0);
  line->setAlpha(kDimmedWord);
  UIView::commitAnimations();
}

void introView::launch() {
  // Keep this view alive through the switch: the manager may let it go.
  const auto self = shared_from_this();
  // After a click, timers for later steps may still be waiting; left alone, the end step would
  // call launch() a second time.
  cancelPreviousPerformRequestsWithTarget(this);
  // Null while the logo still shows, because startAnim() creates the counter.
  if (countDisplay_) countDisplay_->stop();
  if (!m_pManager) return;
  if (const ScreenClass* menu = ScreenClass::named("mainMenuViewController")) m_pManager->doStateChange(*menu);
  m_pManager->displayInstallationNews();
}
