/*
 * Builds the common parts of a developer screen: styled buttons, labels and fields, and a shell
 * holding a banner, a scroll view and a row of buttons. A caller makes the shell first and then
 * fits it to the visible height; the autoresizing masks set while building decide how the parts
 * follow that change.
 */
#include "DeveloperLayout.h"

#include "UIColor.h"
#include "UIFont.h"

namespace DeveloperLayout {

namespace {
constexpr CGRect kContainer = CGRectMake(0, 0, 768, 1024);
constexpr CGRect kBanner = CGRectMake(309, 0, 149, 21);
constexpr CGRect kScrollView = CGRectMake(224, 20, 320, 951);
}  // namespace

// Only the normal title is set; UIKit uses it for the highlighted state too, where just the colour
// turns white.
Ref<UIButton> makeButton(const std::string& title, CGRect frame) {
  auto button = UIButton::buttonWithType(UIButtonTypeRoundedRect);
  button->setFrame(frame);
  button->setTitle_forState(title, UIControlStateNormal);
  button->setTitleColor_forState(UIColor::colorWithRed_green_blue_alpha(0.196, 0.31, 0.522, 1), UIControlStateNormal);
  button->setTitleColor_forState(UIColor::whiteColor(), UIControlStateHighlighted);
  button->setTitleShadowColor_forState(UIColor::colorWithWhite_alpha(0.5, 1), UIControlStateNormal);
  return button;
}

// Text too long for the frame shrinks on its single line, down to size 10 at the least.
Ref<UILabel> makeLabel(CGRect frame, const std::string& text, bool rightAligned) {
  auto label = UILabel::create(frame);
  label->setBackgroundColor(UIColor::clearColor());
  label->setTextColor(UIColor::blackColor());
  label->setTextAlignment(rightAligned ? UITextAlignmentRight : UITextAlignmentLeft);
  label->setNumberOfLines(1);
  label->setAdjustsFontSizeToFitWidth(true);
  label->setMinimumFontSize(10);
  label->setText(text);
  return label;
}

Ref<UITextField> makeField(CGRect frame) {
  auto field = UITextField::create(frame);
  field->setBorderStyle(UITextBorderStyleRoundedRect);
  field->setTextColor(UIColor::blackColor());
  return field;
}

// Button frames are in the container's coordinates, and the buttons lie over the scroll view
// because they are added after it. The buttons list keeps the order of the input, so callers can
// match them by index. Titles must not be null, as each is turned into a std::string.
Shell makeShell(const std::vector<std::pair<const char*, CGRect>>& buttons) {
  Shell shell;
  shell.subview = UIView::create(kContainer);
  shell.subview->setBackgroundColor(UIColor::whiteColor());
  shell.bannerLabel = makeLabel(kBanner, "OPTIONS", false);
  // makeLabel offers only left or right, so the centring is set afterwards.
  shell.bannerLabel->setTextAlignment(UITextAlignmentCenter);
  shell.bannerLabel->setAutoresizingMask(UIViewAutoresizingFlexibleRightMargin | UIViewAutoresizingFlexibleBottomMargin);
  shell.subview->addSubview(shell.bannerLabel);
  shell.scrollView = UIScrollView::create(kScrollView);
  shell.scrollView->setScrollEnabled(true);
  shell.scrollView->setShowsHorizontalScrollIndicator(true);
  shell.scrollView->setShowsVerticalScrollIndicator(true);
  shell.scrollView->setBounces(true);
  // Only the height flexes, so a container 64 points lower cuts the scroll view from 951 to 887.
  shell.scrollView->setAutoresizingMask(UIViewAutoresizingFlexibleHeight);
  shell.subview->addSubview(shell.scrollView);
  for (const auto& [title, frame] : buttons) {
    auto button = makeButton(title, frame);
    // Flexible left and top margins keep each button at its distance from the right and bottom
    // edges.
    button->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleTopMargin);
    shell.subview->addSubview(button);
    shell.buttons.push_back(button);
  }
  return shell;
}

// Needs a shell from makeShell. Only the height changes, and repeating the call has no further
// effect.
void fitToSurface(const Shell& shell) {
  CGRect frame = shell.subview->frame();
  frame.size.height = kVisibleHeight;
  shell.subview->setFrame(frame);
}

}  // namespace DeveloperLayout
