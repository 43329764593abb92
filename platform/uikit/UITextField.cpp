#include "UITextField.h"

#include <utility>
#include <vector>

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

// The byte where the character numbered `characters` of UTF-8 text begins (its size when the
// text has no more).
std::size_t byteOfCharacter(const std::string& s, std::size_t characters) {
  std::size_t at = 0;
  for (; at < s.size() && characters > 0; --characters)
    do ++at;
    while (at < s.size() && (static_cast<unsigned char>(s[at]) & 0xC0) == 0x80);
  return at;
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
  const bool showPlaceholder = text_.empty() && marked_.empty() && !placeholder_.empty();
  if (showPlaceholder) {
    label_->setText(placeholder_);
    label_->setUnderlines({});
  } else {
    // Text being composed follows the text, underlined as desktops show it, the caret at the
    // input method's cursor inside it.
    const std::string caret = isEditing() ? "|" : "";
    const std::size_t composedAt = text_.size(), caretAt = composedAt + markedCursor_;
    std::vector<std::pair<std::size_t, std::size_t>> underlines;
    if (markedCursor_ > 0) underlines.emplace_back(composedAt, caretAt);
    if (markedCursor_ < marked_.size())
      underlines.emplace_back(caretAt + caret.size(), composedAt + marked_.size() + caret.size());
    label_->setText(text_ + marked_.substr(0, markedCursor_) + caret + marked_.substr(markedCursor_));
    label_->setUnderlines(underlines);
  }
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
  // What was being composed goes with the keys: the input method drops it too.
  marked_.clear();
  markedCursor_ = 0;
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
  // Committed text takes the place of what was being composed.
  marked_.clear();
  markedCursor_ = 0;
  replace(text_.size(), 0, text);
  refresh();
}

void UITextField::setMarkedText(const std::string& text, std::size_t cursor) {
  if (!isEditing()) return;
  marked_ = text;
  markedCursor_ = byteOfCharacter(text, cursor);
  refresh();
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
