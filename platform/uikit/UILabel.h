#pragma once
// A label: text in a font and colour, aligned, wrapped to a number of lines or truncated, and
// optionally shrunk to fit its width. The text block is centred vertically in the bounds, as
// the platform draws it. The laid-out text is kept until something that shapes it changes.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "UIFont.h"
#include "UITextLayout.h"
#include "UIView.h"

class UILabel : public UIView {
 public:
  static Ref<UILabel> create(CGRect frame = CGRectZero);
  void initWithFrame(CGRect frame) override;

  const std::string& text() const { return text_; }
  void setText(const std::string& text);
  // Never null: the system font of the default size until one is set.
  const Ref<UIFont>& font() const { return font_; }
  void setFont(const Ref<UIFont>& font);
  const Ref<UIColor>& textColor() const { return textColor_; }
  void setTextColor(const Ref<UIColor>& color);
  UITextAlignment textAlignment() const { return alignment_; }
  void setTextAlignment(UITextAlignment alignment);
  int numberOfLines() const { return numberOfLines_; }
  void setNumberOfLines(int lines);
  UILineBreakMode lineBreakMode() const { return lineBreakMode_; }
  void setLineBreakMode(UILineBreakMode mode);
  bool adjustsFontSizeToFitWidth() const { return adjustsFontSize_; }
  void setAdjustsFontSizeToFitWidth(bool adjusts);
  CGFloat minimumFontSize() const { return minimumFontSize_; }
  void setMinimumFontSize(CGFloat size);
  int baselineAdjustment() const { return baselineAdjustment_; }
  void setBaselineAdjustment(int adjustment) { baselineAdjustment_ = adjustment; }
  CGSize shadowOffset() const { return shadowOffset_; }
  void setShadowOffset(CGSize offset);
  const Ref<UIColor>& shadowColor() const { return shadowColor_; }
  void setShadowColor(const Ref<UIColor>& color);
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isHighlighted() const { return highlighted_; }
  void setHighlighted(bool highlighted) { highlighted_ = highlighted; }
  // Multiplies the font's size (the layer's Mac extension).
  void scaleFont(CGFloat scale);
  // Byte ranges [first, second) of the text drawn underlined (a field's text being composed).
  const std::vector<std::pair<std::size_t, std::size_t>>& underlines() const { return underlines_; }
  void setUnderlines(const std::vector<std::pair<std::size_t, std::size_t>>& ranges);

  // The size the text draws at after shrinking to fit, and the lines that show.
  CGFloat effectiveFontSize() const;
  int displayedLineCount() const;
  // Where the text block lands inside the bounds, and where its ink does.
  CGRect textRect() const;
  CGRect inkRect() const;

  void sizeToFit() override;
  void drawContent(CGContextRef context, CGFloat opacity) const override;
  std::string className() const override { return "UILabel"; }

 protected:
  void boundsSizeDidChange(CGSize) override { invalidateLayout(); }

 private:
  void invalidateLayout();
  const UITextLayout& layout() const;

  std::string text_;
  std::vector<std::pair<std::size_t, std::size_t>> underlines_;
  Ref<UIFont> font_;
  Ref<UIColor> textColor_;
  UITextAlignment alignment_ = UITextAlignmentLeft;
  int numberOfLines_ = 1;
  UILineBreakMode lineBreakMode_ = UILineBreakModeTailTruncation;
  bool adjustsFontSize_ = false;
  CGFloat minimumFontSize_ = 0;
  int baselineAdjustment_ = 0;
  CGSize shadowOffset_{0, -1};
  Ref<UIColor> shadowColor_;
  bool enabled_ = true;
  bool highlighted_ = false;
  mutable std::unique_ptr<UITextLayout> layout_;
  mutable CGFloat fittedSize_ = 0;
};
