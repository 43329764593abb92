#include "UITextField.h"

#include "UIEvent.h"

namespace {

// Bytes of the last UTF-8 character of the text.
std::size_t lastCharacterLength(const std::string& s) {
  std::size_t n = 0;
  for (auto it = s.rbegin(); it != s.rend(); ++it) {
    ++n;
    if ((static_cast<unsigned char>(*it) & 0xC0) != 0x80) break;
  }
  return n;
}
}  // namespace

Ref<UITextField> UITextField::create(CGRect frame) {
  auto f = std::make_shared<UITextField>();
  f->initWithFrame(frame);
  return f;
}

void UITextField::initWithFrame(CGRect frame) {
  label_ = UILabel::create();
  label_->setFont(UIFont::systemFontOfSize(UIFont::labelFontSize()));
  textColor_ = UIColor::blackColor();
  setClipsToBounds(true);
  addSubview(label_);
  UIControl::initWithFrame(frame);
  refresh();
}

void UITextField::layoutLabel() {
  // Rounded fields keep their text off the border.
  const CGFloat inset = borderStyle_ == UITextBorderStyleRoundedRect ? 8 : 0;
  label_->setFrame(CGRectInset(bounds(), inset, 0));
}

void UITextField::refresh() {
  const bool showPlaceholder = text_.empty() && !placeholder_.empty();
  label_->setText(showPlaceholder ? placeholder_ : text_ + (isEditing() ? "|" : ""));
  label_->setTextColor(showPlaceholder ? UIColor::colorWithWhite_alpha(0.7, 1) : textColor_);
}

void UITextField::setText(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  refresh();
}

void UITextField::setPlaceholder(const std::string& text) {
  placeholder_ = text;
  refresh();
}

void UITextField::setTextColor(const Ref<UIColor>& color) {
  textColor_ = color ? color : UIColor::blackColor();
  refresh();
}

void UITextField::setBorderStyle(UITextBorderStyle style) {
  if (style == borderStyle_) return;
  borderStyle_ = style;
  const bool rounded = style == UITextBorderStyleRoundedRect;
  layer()->setCornerRadius(rounded ? 6 : 0);
  layer()->setBorderWidth(rounded ? 1 : 0);
  layer()->setBorderColor({0.6, 0.6, 0.6, 1});
  if (rounded && !backgroundColor()) setBackgroundColor(UIColor::whiteColor());
  layoutLabel();
}

bool UITextField::becomeFirstResponder() {
  if (!UIControl::becomeFirstResponder()) return false;
  refresh();
  return true;
}

bool UITextField::resignFirstResponder() {
  if (!isFirstResponder()) return true;
  UIControl::resignFirstResponder();
  refresh();
  if (auto d = delegate_.lock()) d->textFieldDidEndEditing(this);
  sendActionsForControlEvents(UIControlEventEditingDidEnd);
  return true;
}

void UITextField::replace(std::size_t location, std::size_t length, const std::string& with) {
  if (location > text_.size() || length > text_.size() - location) return;
  if (auto d = delegate_.lock())
    if (!d->textField_shouldChangeCharactersInRange_replacementString(this, location, length, with)) return;
  text_.replace(location, length, with);
  refresh();
  sendActionsForControlEvents(UIControlEventValueChanged);
}

void UITextField::insertText(const std::string& text) {
  if (!isEditing() || text.empty()) return;
  replace(text_.size(), 0, text);
}

void UITextField::keyPressed_withEvent(UIEvent* event) {
  if (!event) return;
  if (event->keyCode() == kMacKeyDelete) {
    if (!text_.empty()) {
      const std::size_t n = lastCharacterLength(text_);
      replace(text_.size() - n, n, "");
    }
    return;
  }
  if (event->keyCode() == kMacKeyReturn) {
    if (auto d = delegate_.lock()) d->textFieldShouldReturn(this);
    return;
  }
  // Keys a text field has no use for (Escape, arrows, Command shortcuts) go on up the chain.
  UIControl::keyPressed_withEvent(event);
}

void UITextField::touchesEnded_withEvent(const UITouchSet& touches, UIEvent* event) {
  UIControl::touchesEnded_withEvent(touches, event);
  becomeFirstResponder();
}
