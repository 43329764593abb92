/*
 * Keeps a table of looks keyed by control state and shows the one that fits the current state.
 * Setters write one state's entry and then call updateContent, as does each state change; that
 * resolves title, colours and image through lookup and hands them to the label and image view.
 * layoutSubviews later places those two, while drawContent paints the background image beneath
 * them. The label and image view exist only after initWithFrame, and the code uses them unchecked,
 * so it must run before a setter or state change.
 */
#include "UIButton.h"

#include <algorithm>
#include <cmath>

#include "UIStringDrawing.h"

Ref<UIButton> UIButton::buttonWithType(UIButtonType type) {
  auto b = std::make_shared<UIButton>();
  // Set before initWithFrame, which reads the type to choose the border, background and title
  // colour.
  b->type_ = type;
  b->initWithFrame(CGRectZero);
  return b;
}

Ref<UIButton> UIButton::create(CGRect frame) {
  auto b = std::make_shared<UIButton>();
  b->initWithFrame(frame);
  return b;
}

void UIButton::initWithFrame(CGRect frame) {
  setOpaque(false);
  imageView_ = UIImageView::create();
  titleLabel_ = UILabel::create();
  titleLabel_->setFont(UIFont::boldSystemFontOfSize(UIFont::buttonFontSize()));
  titleLabel_->setTextAlignment(UITextAlignmentCenter);
  titleLabel_->setLineBreakMode(UILineBreakModeMiddleTruncation);
  titleLabel_->setShadowOffset(CGSizeZero);
  titleLabel_->setClipsToBounds(false);
  // Image below the title; both are drawn by the tree like any subview.
  addSubview(imageView_);
  addSubview(titleLabel_);
  UIView::initWithFrame(frame);
  if (type_ == UIButtonTypeRoundedRect) {
    layer()->setCornerRadius(8);
    layer()->setBorderWidth(1);
    layer()->setBorderColor({0.6, 0.6, 0.6, 1});
    setBackgroundColor(UIColor::whiteColor());
    content_[UIControlStateNormal].titleColor = UIColor::colorWithRed_green_blue_alpha(0.196, 0.31, 0.522, 1);
  } else {
    content_[UIControlStateNormal].titleColor = UIColor::whiteColor();
  }
  // Runs last so that the label picks up the normal title colour stored just above.
  updateContent();
}

// Looks for a value under the exact state, then its highlighted part, its selected part, and
// normal. State 5 (highlighted and selected) tries 5, 1, 4, 0; state 6 (disabled and selected)
// tries 6, 4, 0, the zero highlighted part being skipped so that normal can't win over selected. A
// null colour or image counts as unset, but an empty title counts as set, so it can blank the
// title for one state.
template <class T>
T UIButton::lookup(unsigned state, T StateContent::*field) const {
  if (auto it = content_.find(state); it != content_.end() && it->second.*field) return it->second.*field;
  // A mixed state falls back to its highlighted or selected part before the normal state.
  for (unsigned part : {state & UIControlStateHighlighted, state & UIControlStateSelected})
    if (part)
      if (auto it = content_.find(part); it != content_.end() && it->second.*field) return it->second.*field;
  if (auto it = content_.find(UIControlStateNormal); it != content_.end()) return it->second.*field;
  return T{};
}

std::string UIButton::titleForState(unsigned state) const {
  return lookup(state, &StateContent::title).value_or("");
}
Ref<UIColor> UIButton::titleColorForState(unsigned state) const { return lookup(state, &StateContent::titleColor); }
Ref<UIImage> UIButton::imageForState(unsigned state) const { return lookup(state, &StateContent::image); }
Ref<UIImage> UIButton::backgroundImageForState(unsigned state) const {
  return lookup(state, &StateContent::backgroundImage);
}

void UIButton::setTitle_forState(const std::string& title, unsigned state) {
  content_[state].title = title;
  updateContent();
}
void UIButton::setTitleColor_forState(const Ref<UIColor>& color, unsigned state) {
  content_[state].titleColor = color;
  updateContent();
}
void UIButton::setTitleShadowColor_forState(const Ref<UIColor>& color, unsigned state) {
  content_[state].titleShadowColor = color;
  updateContent();
}
void UIButton::setImage_forState(const Ref<UIImage>& image, unsigned state) {
  content_[state].image = image;
  updateContent();
}
void UIButton::setBackgroundImage_forState(const Ref<UIImage>& image, unsigned state) {
  content_[state].backgroundImage = image;
  updateContent();
  setNeedsDisplay();
}

void UIButton::setAdjustsImageWhenHighlighted(bool on) {
  if (on == adjustsWhenHighlighted_) return;
  adjustsWhenHighlighted_ = on;
  setNeedsDisplay();
}

// Checks only the entry for plain highlighted, also when the button is selected as well. A title
// or colour of its own there doesn't stop the darkening; an image or background image does.
bool UIButton::drawsImageDarkened() const {
  if (!isHighlighted() || !adjustsWhenHighlighted_) return false;
  auto it = content_.find(UIControlStateHighlighted);
  return it == content_.end() || (!it->second.image && !it->second.backgroundImage);
}

// Asks for a new layout as well as a redraw, since another state's title or image may have another
// size.
void UIButton::updateContent() {
  const unsigned s = state();
  titleLabel_->setText(titleForState(s));
  titleLabel_->setTextColor(titleColorForState(s));
  titleLabel_->setShadowColor(lookup(s, &StateContent::titleShadowColor));
  const Ref<UIImage> image = imageForState(s);
  imageView_->setImage(image);
  imageView_->setDrawsDarkened(drawsImageDarkened());
  setNeedsDisplay();
  setNeedsLayout();
}

void UIButton::layoutSubviews() {
  const CGRect b = bounds();
  const Ref<UIImage> image = imageView_->image();
  CGSize imageSize = image ? image->size() : CGSizeZero;
  // An image larger than the button shrinks to fit, keeping its shape.
  if (imageSize.width > b.size.width || imageSize.height > b.size.height) {
    // One factor for both sides keeps the shape: a 200×100 image in a 100×80 button gets min(0.5,
    // 0.8) = 0.5 and becomes 100×50. The floor of 1 avoids dividing by zero when one side of the
    // image is 0.
    const CGFloat k = std::min(b.size.width / std::max(1.0, imageSize.width), b.size.height / std::max(1.0, imageSize.height));
    imageSize = {imageSize.width * k, imageSize.height * k};
  }
  const std::string& title = titleLabel_->text();
  CGSize titleSize = title.empty() ? CGSizeZero : sizeWithFont(title, titleLabel_->font());
  const CGFloat wholeWidth = titleSize.width;
  // The image takes its width first and the title gets what is left, never less than 0.
  titleSize.width = std::min(titleSize.width, std::max(0.0, b.size.width - imageSize.width));
  titleSize.height = std::min(titleSize.height, b.size.height);
  const bool fill = contentHorizontalAlignment() == UIControlContentHorizontalAlignmentFill;
  // Fill gives the title all the remaining width, even beyond its text. The squeeze test below
  // still holds, because it compares with the text's own width.
  if (fill) titleSize.width = std::max(0.0, b.size.width - imageSize.width);
  // A title squeezed beside its picture into less room than one letter and the ellipsis would
  // show only a stray "…": it takes no room and shows nothing (the picture carries the words).
  // A short title that fits whole (an "OK" narrower than "O…") is never squeezed.
  if (!title.empty() && titleSize.width < wholeWidth) {
    // Bytes of the form 10xxxxxx continue a UTF-8 letter, so \"é\" gives 2 here. Cutting after one
    // byte would measure a broken string.
    std::size_t first = 1;  // the bytes of the first letter (UTF-8)
    while (first < title.size() && (static_cast<unsigned char>(title[first]) & 0xC0) == 0x80) ++first;
    if (titleSize.width < sizeWithFont(title.substr(0, first) + "\u2026", titleLabel_->font()).width) titleSize.width = 0;
  }
  const CGFloat groupWidth = imageSize.width + titleSize.width;
  CGFloat x = b.origin.x;
  // Left and fill both start at the left edge. With bounds 100 wide and a group of 20 + 40, centre
  // starts 20 in and right starts 40 in.
  switch (contentHorizontalAlignment()) {
    case UIControlContentHorizontalAlignmentCenter: x += (b.size.width - groupWidth) / 2; break;
    case UIControlContentHorizontalAlignmentRight: x += b.size.width - groupWidth; break;
    default: break;
  }
  auto top = [&](CGFloat h) {
    switch (contentVerticalAlignment()) {
      case UIControlContentVerticalAlignmentTop: return b.origin.y;
      case UIControlContentVerticalAlignmentBottom: return b.origin.y + b.size.height - h;
      default: return b.origin.y + (b.size.height - h) / 2;
    }
  };
  // With both heights set to the full height, the default branch of top adds an offset of 0, so
  // image and title start at the top edge.
  if (contentVerticalAlignment() == UIControlContentVerticalAlignmentFill) {
    imageSize.height = image ? b.size.height : 0;
    titleSize.height = b.size.height;
  }
  imageView_->setFrame(CGRectMake(x, top(imageSize.height), imageSize.width, imageSize.height));
  titleLabel_->setFrame(CGRectMake(x + imageSize.width, top(titleSize.height), titleSize.width, titleSize.height));
}

// Measures for the current state, taking the background image's size only when there is no
// foreground image. The origin stays; widths add up and the taller of the two sets the height.
void UIButton::sizeToFit() {
  const Ref<UIImage> image = currentImage() ? currentImage() : currentBackgroundImage();
  const CGSize imageSize = image ? image->size() : CGSizeZero;
  const std::string title = currentTitle();
  const CGSize titleSize = title.empty() ? CGSizeZero : sizeWithFont(title, titleLabel_->font());
  const CGRect f = frame();
  setFrame(CGRectMake(f.origin.x, f.origin.y, imageSize.width + titleSize.width,
                      std::max(imageSize.height, titleSize.height)));
}

// Paints only the background image; the image and title are subviews and draw themselves.
void UIButton::drawContent(CGContextRef context, CGFloat opacity) const {
  const Ref<UIImage> background = currentBackgroundImage();
  if (!background) return;
  cairo_t* cr = context->cairo();
  background->drawInRect(cr, bounds(), opacity);
  if (drawsImageDarkened()) {
    // Pressed look: a third darker wherever the background image has paint.
    cairo_push_group(cr);
    // Drawn at full opacity into a group that serves only as a mask, so transparent corners stay
    // unshaded. The view's opacity enters once, through the black: at 0.6 the shade has alpha 0.2.
    background->drawInRect(cr, bounds(), 1);
    cairo_pattern_t* mask = cairo_pop_group(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, opacity / 3);
    cairo_mask(cr, mask);
    // cairo_pop_group hands over ownership of the pattern, so it must be released here.
    cairo_pattern_destroy(mask);
  }
}
