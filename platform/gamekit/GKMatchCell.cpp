/*
 * Builds a list row from a plate and a text label inside it, then keeps the two fitted to the
 * row's bounds and the plate's colour in step with the selection. The label is the only store of
 * the row's text, so a reused cell shows its old line until setLine() is called.
 */
#include "GKMatchCell.h"

#include <algorithm>

#include "GKPanel.h"
#include "UIColor.h"

namespace {
// The gap under each row's plate, and the line's inset from the plate's sides.
constexpr CGFloat kGap = 2, kInset = 10, kTextSize = 14;
}  // namespace

Ref<GKMatchCell> GKMatchCell::create() {
  auto cell = std::make_shared<GKMatchCell>();
  cell->initWithStyle_reuseIdentifier(UITableViewCellStyleDefault, kReuseIdentifier);
  cell->build();
  return cell;
}

void GKMatchCell::build() {
  plate_ = UIView::create(CGRectZero);
  label_ = GKPanel::text("", CGRectZero, kTextSize);
  plate_->addSubview(label_);
  addSubview(plate_);
  // Both views start with empty frames; this call gives them their first layout from the current
  // bounds.
  boundsSizeDidChange(CGSizeZero);
  colour();
}

void GKMatchCell::setLine(const std::string& line) { label_->setText(line); }

const std::string& GKMatchCell::line() const { return label_->text(); }

void GKMatchCell::setSelected_animated(bool selected, bool animated) {
  // The base goes first because colour() reads isSelected().
  UITableViewCell::setSelected_animated(selected, animated);
  colour();
}

void GKMatchCell::colour() {
  if (!plate_) return;
  plate_->setBackgroundColor(isSelected() ? UIColor::colorWithRed_green_blue_alpha(0.55, 0.38, 0.12, 0.9)
                                          : UIColor::colorWithWhite_alpha(1, 0.06));
}

void GKMatchCell::boundsSizeDidChange(CGSize old) {
  UITableViewCell::boundsSizeDidChange(old);
  // The plate is null until build() makes it.
  if (!plate_) return;
  const CGSize size = bounds().size;
  // A 320 by 44 row gets a plate 42 high and a label 300 wide; tiny rows clamp to zero, never
  // negative.
  const CGFloat height = std::max<CGFloat>(0, size.height - kGap);
  plate_->setFrame(CGRectMake(0, 0, size.width, height));
  label_->setFrame(CGRectMake(kInset, 0, std::max<CGFloat>(0, size.width - 2 * kInset), height));
}
