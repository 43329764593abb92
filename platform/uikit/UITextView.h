#pragma once
// A text view: several lines of text word-wrapped to the view's width, inside a margin of
// 8 points on every side, scrolling when the text is longer than the view (unless scrolling is
// off). The game shows text with it and never edits: `editable` is kept, typing is not taken.
#include <memory>
#include <string>

#include "UIFont.h"
#include "UIScrollView.h"
#include "UITextLayout.h"

class UITextView : public UIScrollView {
 public:
  static Ref<UITextView> create(CGRect frame = CGRectZero);
  void initWithFrame(CGRect frame) override;

  // The margin around the text.
  static constexpr CGFloat kInset = 8;

  const std::string& text() const { return text_; }
  void setText(const std::string& text);
  // Never null: the system font of 12 points until one is set.
  const Ref<UIFont>& font() const { return font_; }
  void setFont(const Ref<UIFont>& font);
  const Ref<UIColor>& textColor() const { return textColor_; }
  void setTextColor(const Ref<UIColor>& color);
  UITextAlignment textAlignment() const { return alignment_; }
  void setTextAlignment(UITextAlignment alignment);
  bool isEditable() const { return editable_; }
  void setEditable(bool editable) { editable_ = editable; }

  // Keeps the width; the height becomes the text's plus the margins.
  void sizeToFit() override;
  void drawContent(CGContextRef context, CGFloat opacity) const override;
  std::string className() const override { return "UITextView"; }

 protected:
  void boundsSizeDidChange(CGSize oldSize) override;

 private:
  void invalidateLayout();
  const UITextLayout& layout() const;

  std::string text_;
  Ref<UIFont> font_;
  Ref<UIColor> textColor_;
  UITextAlignment alignment_ = UITextAlignmentLeft;
  bool editable_ = true;
  mutable std::unique_ptr<UITextLayout> layout_;
};
