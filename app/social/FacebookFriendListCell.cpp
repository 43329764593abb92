/*
 * Lays out one reusable table row and refills it. create() runs the initialiser, which must come
 * first because the other methods use the two subviews it makes. setNameLabelText() then fits the
 * label to its text, while prepareForReuse() empties the picture and leaves the old name until a
 * new one is set.
 */
#include "social/FacebookFriendListCell.h"

#include <cmath>

namespace {
constexpr CGFloat kRowHeight = 60;
}

Ref<FacebookFriendListCell> FacebookFriendListCell::create(const std::string& reuseIdentifier) {
  auto cell = std::make_shared<FacebookFriendListCell>();
  cell->initWithStyle_reuseIdentifier(UITableViewCellStyleDefault, reuseIdentifier);
  return cell;
}

void FacebookFriendListCell::initWithStyle_reuseIdentifier(UITableViewCellStyle style,
                                                           const std::string& reuseIdentifier) {
  UITableViewCell::initWithStyle_reuseIdentifier(style, reuseIdentifier);
  asyncImageView_ = AsyncImageView::create(CGRectMake(10, 5, 50, 50));
  addSubview(asyncImageView_);
  const CGRect text = textLabel()->frame();
  // The picture ends at x = 60, so the name starts at 70.
  nameLabel_ = UILabel::create(CGRectMake(CGRectGetMaxX(asyncImageView_->frame()) + 10, text.origin.y, text.size.width,
                                          text.size.height));
  nameLabel_->setTextColor(UIColor::blackColor());
  nameLabel_->setBackgroundColor(UIColor::clearColor());
  nameLabel_->setFont(UIFont::fontWithName_size("Interstate-Bold", 18));
  addSubview(nameLabel_);
}

void FacebookFriendListCell::setNameLabelText(const std::string& name) {
  nameLabel_->setText(name);
  nameLabel_->sizeToFit();
  CGRect frame = nameLabel_->frame();
  // Truncation keeps y whole: a label 21 points high gets (60 - 21) / 2 = 19.5, hence 19.
  frame.origin.y = std::trunc((kRowHeight - frame.size.height) / 2);
  nameLabel_->setFrame(frame);
}

void FacebookFriendListCell::prepareForReuse() {
  UITableViewCell::prepareForReuse();
  asyncImageView_->setImageURL(std::nullopt);
  asyncImageView_->setImage(nullptr);
}
