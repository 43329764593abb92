#include "UILabel.h"

#include <algorithm>
#include <cmath>

Ref<UILabel> UILabel::create(CGRect frame) {
  auto label = std::make_shared<UILabel>();
  label->initWithFrame(frame);
  return label;
}

void UILabel::initWithFrame(CGRect frame) {
  font_ = UIFont::systemFontOfSize(UIFont::labelFontSize());
  textColor_ = UIColor::blackColor();
  setUserInteractionEnabled(false);
  setClipsToBounds(true);
  setOpaque(false);
  UIView::initWithFrame(frame);
}

void UILabel::invalidateLayout() {
  layout_.reset();
  setNeedsDisplay();
  // A container that places this label by its text (a button's title) must place it again.
  if (auto parent = superview()) parent->setNeedsLayout();
}

void UILabel::setText(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  invalidateLayout();
}

void UILabel::setUnderlines(const std::vector<std::pair<std::size_t, std::size_t>>& ranges) {
  if (ranges == underlines_) return;
  underlines_ = ranges;
  invalidateLayout();
}

void UILabel::setFont(const Ref<UIFont>& font) {
  const Ref<UIFont> f = font ? font : UIFont::systemFontOfSize(UIFont::labelFontSize());
  if (font_ && f->isEqual(*font_)) return;
  font_ = f;
  invalidateLayout();
}

void UILabel::setTextColor(const Ref<UIColor>& color) {
  if (color == textColor_ || (color && textColor_ && color->isEqual(*textColor_))) return;
  textColor_ = color;
  setNeedsDisplay();
}

void UILabel::setTextAlignment(UITextAlignment alignment) {
  if (alignment == alignment_) return;
  alignment_ = alignment;
  invalidateLayout();
}

void UILabel::setNumberOfLines(int lines) {
  lines = std::max(0, lines);
  if (lines == numberOfLines_) return;
  numberOfLines_ = lines;
  invalidateLayout();
}

void UILabel::setLineBreakMode(UILineBreakMode mode) {
  if (mode == lineBreakMode_) return;
  lineBreakMode_ = mode;
  invalidateLayout();
}

void UILabel::setAdjustsFontSizeToFitWidth(bool adjusts) {
  if (adjusts == adjustsFontSize_) return;
  adjustsFontSize_ = adjusts;
  invalidateLayout();
}

void UILabel::setMinimumFontSize(CGFloat size) {
  if (size == minimumFontSize_) return;
  minimumFontSize_ = size;
  invalidateLayout();
}

void UILabel::setShadowOffset(CGSize offset) {
  if (offset == shadowOffset_) return;
  shadowOffset_ = offset;
  if (shadowColor_) setNeedsDisplay();
}

void UILabel::setShadowColor(const Ref<UIColor>& color) {
  if (color == shadowColor_) return;
  shadowColor_ = color;
  setNeedsDisplay();
}

void UILabel::scaleFont(CGFloat scale) { setFont(font_->fontWithSize(font_->pointSize() * scale)); }

const UITextLayout& UILabel::layout() const {
  if (layout_) return *layout_;
  const CGSize box = bounds().size;
  UITextLayout::Params p;
  p.text = text_;
  p.underlines = underlines_;
  p.width = box.width;
  p.height = box.height;
  p.numberOfLines = numberOfLines_;
  p.lineBreakMode = lineBreakMode_;
  p.alignment = alignment_;
  fittedSize_ = font_->pointSize();
  // Only one-line labels shrink, as on the platform: find the largest size down to the minimum
  // at which the whole line fits the width. Text width grows with the size, so start from the
  // proportional guess and step down a point at a time.
  if (adjustsFontSize_ && numberOfLines_ == 1 && box.width > 0 && !text_.empty()) {
    UITextLayout::Params line = p;
    line.width = 0;
    line.font = font_;
    const CGFloat full = UITextLayout(line).size().width;
    if (full > box.width) {
      const CGFloat floorSize = std::min(minimumFontSize_ > 0 ? minimumFontSize_ : font_->pointSize(), font_->pointSize());
      CGFloat size = std::max(floorSize, std::floor(font_->pointSize() * box.width / full));
      while (size > floorSize) {
        line.font = font_->fontWithSize(size);
        if (UITextLayout(line).size().width <= box.width) break;
        size = std::max(floorSize, size - 1);
      }
      fittedSize_ = size;
    }
  }
  p.font = fittedSize_ == font_->pointSize() ? font_ : font_->fontWithSize(fittedSize_);
  layout_ = std::make_unique<UITextLayout>(p);
  // A line's ink is never cut by the label's height: a script whose stacks stand taller than the
  // box (Tibetan, Javanese, Kannada above the line, Mongolian below it) draws at the largest
  // size whose ink fits; textRect then moves the line so that the ink lies inside.
  if (numberOfLines_ == 1 && box.height > 0 && !text_.empty() && layout_->inkBox().size.height > box.height) {
    CGFloat size = std::floor(fittedSize_ * box.height / layout_->inkBox().size.height);
    for (; size > 1; size -= 1) {
      p.font = font_->fontWithSize(size);
      layout_ = std::make_unique<UITextLayout>(p);
      if (layout_->inkBox().size.height <= box.height) break;
    }
    fittedSize_ = std::max<CGFloat>(size, 1);
  }
  return *layout_;
}

CGFloat UILabel::effectiveFontSize() const {
  layout();
  return fittedSize_;
}

int UILabel::displayedLineCount() const { return layout().lineCount(); }

CGRect UILabel::textRect() const {
  const CGRect b = bounds();
  const CGSize s = layout().size();
  CGFloat y = (b.size.height - s.height) / 2;
  if (numberOfLines_ == 1) {
    // Centred by its lines, but with the ink inside the box where the ink fits it.
    const CGRect ink = layout().inkBox();
    if (y + CGRectGetMaxY(ink) > b.size.height) y = b.size.height - CGRectGetMaxY(ink);
    if (y + CGRectGetMinY(ink) < 0) y = -CGRectGetMinY(ink);
  }
  return CGRectMake(b.origin.x, b.origin.y + y, b.size.width, s.height);
}

CGRect UILabel::inkRect() const {
  const CGRect text = textRect();
  const CGRect ink = layout().inkBox();
  return CGRectOffset(ink, text.origin.x, text.origin.y);
}

void UILabel::sizeToFit() {
  UITextLayout::Params p;
  p.text = text_;
  p.font = font_;
  p.numberOfLines = numberOfLines_;
  p.lineBreakMode = lineBreakMode_;
  // Multi-line labels keep their width and grow in height; one line takes what it needs.
  if (numberOfLines_ != 1) p.width = bounds().size.width;
  const CGSize s = UITextLayout(p).size();
  const CGRect f = frame();
  setFrame(CGRectMake(f.origin.x, f.origin.y, std::ceil(s.width), std::ceil(s.height)));
}

void UILabel::drawContent(CGContextRef context, CGFloat opacity) const {
  if (text_.empty() || !textColor_) return;
  const UITextLayout& l = layout();
  const CGRect r = textRect();
  cairo_t* cr = context->cairo();
  if (shadowColor_ && (shadowOffset_.width != 0 || shadowOffset_.height != 0)) {
    const CGColor& c = shadowColor_->cgColor();
    l.draw(cr, {r.origin.x + shadowOffset_.width, r.origin.y + shadowOffset_.height}, c.withAlpha(c.alpha * opacity));
  }
  const CGColor& c = textColor_->cgColor();
  l.draw(cr, r.origin, c.withAlpha(c.alpha * opacity));
}
