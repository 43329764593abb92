/*
 * Builds a table row's cell, whose text label is made only when first asked for and then refitted
 * whenever the cell's size changes.
 */
#include "UITableViewCell.h"

namespace {
// The label's inset from the cell's left and right edges.
constexpr CGFloat kTextInset = 10;
}  // namespace

Ref<UITableViewCell> UITableViewCell::create(UITableViewCellStyle style, const std::string& reuseIdentifier) {
  auto cell = std::make_shared<UITableViewCell>();
  cell->initWithStyle_reuseIdentifier(style, reuseIdentifier);
  return cell;
}

void UITableViewCell::initWithStyle_reuseIdentifier(UITableViewCellStyle, const std::string& reuseIdentifier) {
  reuseIdentifier_ = reuseIdentifier;
  initWithFrame(CGRectMake(0, 0, 320, 44));
}

const Ref<UILabel>& UITableViewCell::textLabel() {
  if (!textLabel_) {
    const CGSize size = bounds().size;
    // A cell narrower than both insets gets a label of no width: 15 points would leave 15 - 20 =
    // -5, raised to 0.
    textLabel_ = UILabel::create(CGRectMake(kTextInset, 0, std::max<CGFloat>(0, size.width - 2 * kTextInset), size.height));
    textLabel_->setBackgroundColor(UIColor::clearColor());
    textLabel_->setFont(UIFont::boldSystemFontOfSize(20));
    addSubview(textLabel_);
  }
  return textLabel_;
}

void UITableViewCell::boundsSizeDidChange(CGSize) {
  // A label made later takes the bounds of that moment, so nothing is lost here.
  if (!textLabel_) return;
  const CGSize size = bounds().size;
  textLabel_->setFrame(CGRectMake(kTextInset, 0, std::max<CGFloat>(0, size.width - 2 * kTextInset), size.height));
}

// The animation flag is ignored, and a redraw is asked for only when the state really changes.
void UITableViewCell::setSelected_animated(bool selected, bool) {
  if (selected == selected_) return;
  selected_ = selected;
  setNeedsDisplay();
}
