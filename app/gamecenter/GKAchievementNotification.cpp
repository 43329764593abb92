/*
 * Builds an achievement banner and drives it through a chain of animation callbacks. Both
 * factories compute the frames first, then store the text source, then call initWithFrame, which
 * reads both. From animateIn on, each step starts the next: slide in, a delayed call to
 * animateOut, slide out, removal from the superview. The handler delegate is told at each stage
 * and may be null.
 */
#include "gamecenter/GKAchievementNotification.h"

#include "PerformRequests.h"
#include "UIColor.h"
#include "UIDevice.h"
#include "UIFont.h"
#include "UIImage.h"
#include "common/Localization.h"

namespace {
// The banner's left edge: the phone's narrow screen, else centred on the tablet's and Mac's
// 768-point screen.
CGFloat bannerX() {
  const int idiom = UIDevice::currentDevice()->userInterfaceIdiom();
  // Centring the 284-point banner on 768 points gives (768 - 284) / 2 = 242; 18 is the same sum
  // for a width of 320.
  return idiom == UIUserInterfaceIdiomPad || idiom == UIUserInterfaceIdiomMac ? 242 : 18;
}
}  // namespace

Ref<GKAchievementNotification> GKAchievementNotification::initWithAchievementDescription(
    const Ref<GKAchievementDescription>& achievement) {
  auto banner = std::make_shared<GKAchievementNotification>();
  banner->setFramSize();
  banner->achievement = achievement;
  banner->initWithFrame(banner->kGKAchievementDefaultSize);
  return banner;
}

Ref<GKAchievementNotification> GKAchievementNotification::initWithTitle_andMessage(const std::string& title,
                                                                                   const std::string& message) {
  auto banner = std::make_shared<GKAchievementNotification>();
  banner->setFramSize();
  banner->title = title;
  banner->message = message;
  banner->initWithFrame(banner->kGKAchievementDefaultSize);
  return banner;
}

// Must run before initWithFrame and setImage, which take their rectangles from here. The slide
// covers 63 points, from y -53 to 10. With a logo the text starts at 45 instead of 10 but keeps
// its right edge: 45 + 229 = 10 + 264 = 274.
void GKAchievementNotification::setFramSize() {
  const CGFloat x = bannerX();
  kGKAchievementDefaultSize = CGRectMake(0, 0, 284, 72);
  kGKAchievementFrameStart = CGRectMake(x, -53, 284, 72);
  kGKAchievementFrameEnd = CGRectMake(x, 10, 284, 72);
  kGKAchievementText1 = CGRectMake(10, 6, 264, 22);
  kGKAchievementText2 = CGRectMake(10, 20, 264, 42);
  kGKAchievementText1WLogo = CGRectMake(45, 6, 229, 22);
  kGKAchievementText2WLogo = CGRectMake(45, 20, 229, 42);
}

void GKAchievementNotification::initWithFrame(CGRect frame) {
  UIView::initWithFrame(frame);
  const auto clear = UIColor::colorWithWhite_alpha(0, 0);
  const auto white = UIColor::colorWithWhite_alpha(1, 1);
  background = UIImageView::create(frame);
  // The left cap of 8 keeps that edge undistorted while the art widens; a top cap of 0 means no
  // vertical stretching.
  if (const auto art = UIImage::imageNamed("gk-notification.png"))
    background->setImage(art->stretchableImageWithLeftCapWidth_topCapHeight(8, 0));
  background->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  addSubview(background);
  setOpaque(false);

  textLabel = UILabel::create(kGKAchievementText1);
  textLabel->setTextAlignment(UITextAlignmentCenter);
  textLabel->setBackgroundColor(clear);
  textLabel->setTextColor(white);
  textLabel->setFont(UIFont::fontWithName_size("HelveticaNeue-Bold", 15));
  textLabel->setText(getTranslation("Achievement Unlocked"));

  detailLabel = UILabel::create(kGKAchievementText2);
  detailLabel->setTextAlignment(UITextAlignmentCenter);
  detailLabel->setNumberOfLines(2);
  detailLabel->setAdjustsFontSizeToFitWidth(true);
  detailLabel->setMinimumFontSize(10);
  detailLabel->setBackgroundColor(clear);
  detailLabel->setTextColor(white);
  detailLabel->setFont(UIFont::fontWithName_size("HelveticaNeue", 11));

  // An achievement replaces both texts, even with empty ones. Otherwise an empty title leaves the
  // translated default standing, and an empty message leaves the detail label unset.
  if (achievement) {
    textLabel->setText(achievement->title);
    detailLabel->setText(achievement->achievedDescription);
  } else {
    if (!title.empty()) textLabel->setText(title);
    if (!message.empty()) detailLabel->setText(message);
  }
  addSubview(textLabel);
  addSubview(detailLabel);
}

// Needs the labels made by initWithFrame. A later image reuses the logo view, while null removes
// it and gives the labels their full width back.
void GKAchievementNotification::setImage(const Ref<UIImage>& image) {
  if (image) {
    if (!logo) {
      logo = UIImageView::create(CGRectMake(7, 6, 34, 34));
      logo->setContentMode(UIViewContentModeCenter);
      addSubview(logo);
    }
    logo->setImage(image);
    textLabel->setFrame(kGKAchievementText1WLogo);
    detailLabel->setFrame(kGKAchievementText2WLogo);
  } else {
    if (logo) logo->removeFromSuperview();
    logo.reset();
    textLabel->setFrame(kGKAchievementText1);
    detailLabel->setFrame(kGKAchievementText2);
  }
}

// The frame change has to sit between begin and commit to be animated. It starts from the banner's
// present position, so a caller of animateIn must first place the banner at
// kGKAchievementFrameStart; initWithFrame leaves it at 0, 0.
void GKAchievementNotification::slideTo(CGRect frame, void (GKAchievementNotification::*didStop)()) {
  UIView::beginAnimations_context("", Value());
  UIView::setAnimationDuration(kSlideSeconds);
  UIView::setAnimationBeginsFromCurrentState(true);
  UIView::setAnimationDelegate(shared_from_this());
  UIView::setAnimationDidStopSelector(didStop);
  setFrame(frame);
  UIView::commitAnimations();
}

void GKAchievementNotification::animateIn() {
  if (handlerDelegate) handlerDelegate->willShowAchievementNotification(*this);
  slideTo(kGKAchievementFrameEnd, &GKAchievementNotification::animationInDidStop);
}

void GKAchievementNotification::animationInDidStop() {
  if (handlerDelegate) handlerDelegate->didShowAchievementNotification(*this);
  performSelector_withObject_afterDelay(shared_from_this(), [this](const Value&) { animateOut(); }, Value(),
                                        kShowSeconds);
}

void GKAchievementNotification::animateOut() {
  if (handlerDelegate) handlerDelegate->willHideAchievementNotification(*this);
  slideTo(kGKAchievementFrameStart, &GKAchievementNotification::animationOutDidStop);
}

void GKAchievementNotification::animationOutDidStop() {
  // The delegate may drop its reference during the call below, and removal drops the superview's;
  // this one keeps the banner alive until the function returns.
  const auto keep = shared_from_this();
  if (handlerDelegate) handlerDelegate->didHideAchievementNotification(*this);
  removeFromSuperview();
}
