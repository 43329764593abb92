/*
 * Shows a message panel over the key window and reports which button closed it. Creating an alert
 * only stores its texts; showing it builds the views afresh for the window's current size and
 * scale and enters it in a list shared by all alerts. A click, Escape and Return all end in
 * dismissWithClickedButtonIndex, which takes the alert down before it tells the delegate.
 */
#include "UIAlertView.h"

#include <algorithm>
#include <cmath>

#include "SurfaceScale.h"
#include "UIApplication.h"
#include "UIButton.h"
#include "UIEvent.h"
#include "UILabel.h"
#include "UIMetalPlate.h"
#include "UIStringDrawing.h"
#include "UIViewController.h"
#include "UIWindow.h"

namespace {
// In the order shown, newest last. The entries are weak, so they can expire and must be locked
// before use.
std::vector<WeakRef<UIAlertView>>& shown() {
  static std::vector<WeakRef<UIAlertView>> alerts;
  return alerts;
}
constexpr CGFloat kPanelWidth = 420;
constexpr CGFloat kMargin = 20;
constexpr CGFloat kButtonHeight = 44;
}  // namespace

Ref<UIAlertView> UIAlertView::create(const std::string& title, const std::string& message,
                                     const std::shared_ptr<UIAlertViewDelegate>& delegate,
                                     const std::string& cancelButtonTitle, std::vector<std::string> otherButtonTitles) {
  auto a = std::make_shared<UIAlertView>();
  a->initWithFrame(CGRectZero);
  a->title_ = title;
  a->message_ = message;
  a->delegate_ = delegate;
  // An empty cancel title means no cancel button. With one, cancel is index 0 and the others start
  // at 1; without one, the others start at 0.
  a->hasCancel_ = !cancelButtonTitle.empty();
  if (a->hasCancel_) a->buttons_.push_back(cancelButtonTitle);
  for (auto& t : otherButtonTitles) a->buttons_.push_back(std::move(t));
  return a;
}

std::string UIAlertView::buttonTitleAtIndex(int index) const {
  return index >= 0 && index < numberOfButtons() ? buttons_[static_cast<std::size_t>(index)] : std::string();
}

// Sweeps out expired entries, then searches from the newest back.
Ref<UIAlertView> UIAlertView::frontmostAlert() {
  auto& list = shown();
  std::erase_if(list, [](const WeakRef<UIAlertView>& a) { return a.expired(); });
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if (auto a = it->lock(); a && a->visible_) return a;
  return nullptr;
}

void UIAlertView::show() {
  if (visible_) return;
  const Ref<UIWindow> window = UIApplication::sharedApplication()->keyWindow();
  // Without a key window nothing is marked as shown, so a later call can try again.
  if (!window) return;
  // An alert of fixed pixels would be a third of its size beside the game on a screen 3840
  // wide; scaled with the surface it keeps its place and is drawn as crisply as the rest (the
  // scale is drawn, not a picture stretched).
  build(window->bounds(), surfaceScale(*window));
  // On top of everything, it takes every key: none goes on to what it covers.
  setKeyLayer();
  window->addSubview(std::static_pointer_cast<UIView>(self()));
  visible_ = true;
  // The alert keeps itself alive while it shows, as the platform's alerts do.
  shown().push_back(std::static_pointer_cast<UIAlertView>(self()));
}

// Heights are added up first, because the panel must be centred before its contents are placed.
// The alert itself fills the area as a dimming sheet, and everything inside the panel is laid out
// in unscaled units.
void UIAlertView::build(CGRect area, CGFloat scale) {
  for (auto v : subviews()) v->removeFromSuperview();
  shownButtons_.clear();
  setFrame(area);
  setBackgroundColor(UIColor::colorWithWhite_alpha(0, 0.4));
  const CGFloat textWidth = kPanelWidth - 2 * kMargin;
  const auto titleFont = UIFont::boldSystemFontOfSize(18);
  const auto messageFont = UIFont::systemFontOfSize(15);
  const CGFloat titleH = title_.empty() ? 0 : sizeWithFont_constrainedToSize(title_, titleFont, {textWidth, 200}).height;
  const CGFloat messageH =
      message_.empty() ? 0 : sizeWithFont_constrainedToSize(message_, messageFont, {textWidth, 400}).height;
  // Two buttons side by side, more in a column.
  const bool row = buttons_.size() <= 2;
  // Three buttons in a column take 3 · 44 + 2 · 8 = 148. An alert with no buttons counts as a row,
  // which keeps size() − 1 from wrapping below zero.
  const CGFloat buttonsH = row ? kButtonHeight : kButtonHeight * static_cast<CGFloat>(buttons_.size()) + 8 * (buttons_.size() - 1);
  const CGFloat panelH = kMargin + titleH + (messageH > 0 ? 8 + messageH : 0) + kMargin + buttonsH + kMargin;
  auto panel = UIMetalPlate::create(CGRectMake(CGRectGetMidX(area) - kPanelWidth / 2,
                                               CGRectGetMidY(area) - panelH / 2, kPanelWidth, panelH));
  // Scaled about its centre, which stays the window's.
  panel->setTransform(CGAffineTransformMakeScale(scale, scale));
  addSubview(panel);
  CGFloat y = kMargin;
  auto addText = [&](const std::string& text, const Ref<UIFont>& font, CGFloat h) {
    auto label = UILabel::create(CGRectMake(kMargin, y, textWidth, h));
    label->setText(text);
    label->setFont(font);
    label->setNumberOfLines(0);
    label->setTextAlignment(UITextAlignmentCenter);
    label->setTextColor(UIColor::colorWithCGColor(font == titleFont ? UIMetalPlate::headingColor()
                                                                     : UIMetalPlate::textColor()));
    panel->addSubview(label);
    y += h;
  };
  if (titleH > 0) addText(title_, titleFont, titleH);
  if (messageH > 0) {
    y += 8;
    addText(message_, messageFont, messageH);
  }
  y += kMargin;
  // Two buttons share the text width of 380: each is (380 − 10) / 2 = 185 wide, the second starts
  // at 20 + 195 = 215 and ends at 400, one margin from the panel's edge.
  const CGFloat buttonW = row && buttons_.size() == 2 ? (textWidth - 10) / 2 : textWidth;
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    const CGFloat bx = row ? kMargin + static_cast<CGFloat>(i) * (buttonW + 10) : kMargin;
    const CGFloat by = row ? y : y + static_cast<CGFloat>(i) * (kButtonHeight + 8);
    auto button = UIButton::buttonWithType(UIButtonTypeRoundedRect);
    button->setFrame(CGRectMake(bx, by, buttonW, kButtonHeight));
    button->setTitle_forState(buttons_[i], UIControlStateNormal);
    // The tag carries the button's index, which dressButtons compares with the default one.
    button->setTag(static_cast<int>(i));
    WeakRef<UIAlertView> weak = std::static_pointer_cast<UIAlertView>(self());
    const int index = static_cast<int>(i);
    button->addTarget_action_forControlEvents(
        self(),
        [index](NSObject& target, UIControl&, UIEvent*) {
          static_cast<UIAlertView&>(target).dismissWithClickedButtonIndex(index);
          return true;
        },
        UIControlEventTouchUpInside);
    panel->addSubview(button);
    shownButtons_.push_back(button);
  }
  dressButtons();
}

// Runs at the end of build and again when the default changes, so the highlighted button stays the
// one Return presses. Before the first build there are no buttons to dress.
void UIAlertView::dressButtons() {
  const int chosen = defaultButtonIndex();
  for (const WeakRef<UIButton>& weak : shownButtons_)
    if (const Ref<UIButton> button = weak.lock()) UIMetalPlate::dressButton(*button, button->tag() == chosen);
}

// Cancel with one other button gives 1, or 0 when Return is set to cancel. Cancel alone gives 0,
// as do other buttons without a cancel. With no buttons the −1 matches no tag.
int UIAlertView::defaultButtonIndex() const {
  if (buttons_.empty()) return -1;
  const bool toOther = numberOfButtons() > (hasCancel_ ? 1 : 0) && !(hasCancel_ && returnCancels_);
  return toOther && hasCancel_ ? 1 : 0;
}

void UIAlertView::setReturnCancels(bool cancels) {
  if (returnCancels_ == cancels) return;
  returnCancels_ = cancels;
  dressButtons();
}

void UIAlertView::dismissWithClickedButtonIndex(int index) {
  if (!visible_) return;
  // Leaving the superview may drop the last other reference, and members are still used below.
  const Ref<UIAlertView> keep = std::static_pointer_cast<UIAlertView>(self());
  // Cleared before anything else, so a second dismissal returns at once and the delegate hears of
  // one click per showing.
  visible_ = false;
  removeFromSuperview();
  std::erase_if(shown(), [this](const WeakRef<UIAlertView>& a) { return a.lock().get() == this || a.expired(); });
  // Told last, when the alert is already out of the window and the list, so the delegate may show
  // another alert or this one again.
  if (auto d = delegate_.lock()) d->alertView_clickedButtonAtIndex(this, index);
}

void UIAlertView::keyPressed_withEvent(UIEvent* event) {
  if (!event || buttons_.empty()) return;
  // Escape does nothing on an alert without a cancel button, whereas Return works whenever there
  // is a button.
  if (event->keyCode() == kMacKeyEscape && hasCancel_) dismissWithClickedButtonIndex(0);
  if (event->keyCode() == kMacKeyReturn) dismissWithClickedButtonIndex(defaultButtonIndex());
}
