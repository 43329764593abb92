/*
 * Keeps one text layout and a content size that follows it. Setters that change the text's shape
 * drop the layout and rebuild it at once for its height; a colour change only redraws, since
 * colour is handed over at drawing.
 */
#include "UITextView.h"

#include <cmath>

Ref<UITextView> UITextView::create(CGRect frame) {
  auto view = std::make_shared<UITextView>();
  view->initWithFrame(frame);
  return view;
}

void UITextView::initWithFrame(CGRect frame) {
  // Set before the frame: a new width reaches boundsSizeDidChange, which lays the text out with
  // this font.
  font_ = UIFont::systemFontOfSize(12);
  textColor_ = UIColor::blackColor();
  UIScrollView::initWithFrame(frame);
  setBackgroundColor(UIColor::whiteColor());
}

// The content is the text with its margins, so a long text scrolls by the wheel.
void UITextView::invalidateLayout() {
  layout_.reset();
  // Asking for the size rebuilds the layout just dropped: text 30.2 points high gives 31 + 16 =
  // 47.
  setContentSize({bounds().size.width, std::ceil(layout().size().height) + 2 * kInset});
  setNeedsDisplay();
}

void UITextView::setText(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  invalidateLayout();
}

void UITextView::setFont(const Ref<UIFont>& font) {
  const Ref<UIFont> f = font ? font : UIFont::systemFontOfSize(12);
  if (f->isEqual(*font_)) return;
  font_ = f;
  invalidateLayout();
}

void UITextView::setTextColor(const Ref<UIColor>& color) {
  if (color == textColor_ || (color && textColor_ && color->isEqual(*textColor_))) return;
  textColor_ = color;
  setNeedsDisplay();
}

void UITextView::setTextAlignment(UITextAlignment alignment) {
  if (alignment == alignment_) return;
  alignment_ = alignment;
  invalidateLayout();
}

void UITextView::boundsSizeDidChange(CGSize oldSize) {
  // Lines wrap by width alone, so a new height leaves the layout valid.
  if (bounds().size.width != oldSize.width) invalidateLayout();
}

const UITextLayout& UITextView::layout() const {
  if (!layout_) {
    UITextLayout::Params p;
    p.text = text_;
    p.font = font_;
    // A view 10 points wide would give -6, which the layout takes as unlimited; 1 keeps the text
    // wrapping.
    p.width = std::max<CGFloat>(1, bounds().size.width - 2 * kInset);
    p.alignment = alignment_;
    layout_ = std::make_unique<UITextLayout>(p);
  }
  return *layout_;
}

void UITextView::sizeToFit() {
  const CGRect f = frame();
  // The content height already includes both margins.
  setFrame(CGRectMake(f.origin.x, f.origin.y, f.size.width, contentSize().height));
}

void UITextView::drawContent(CGContextRef context, CGFloat opacity) const {
  if (text_.empty() || !textColor_) return;
  const CGColor& c = textColor_->cgColor();
  layout().draw(context->cairo(), {kInset, kInset}, c.withAlpha(c.alpha * opacity));
}
