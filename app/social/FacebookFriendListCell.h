#pragma once
// One row of a friend list: the friend's picture and name, in a 60-point row. No screen of the
// game opens such a list.
#include "UITableViewCell.h"
#include "social/AsyncImageView.h"

class FacebookFriendListCell : public UITableViewCell {
 public:
  static Ref<FacebookFriendListCell> create(const std::string& reuseIdentifier);
  void initWithStyle_reuseIdentifier(UITableViewCellStyle style, const std::string& reuseIdentifier) override;
  void setNameLabelText(const std::string& name);
  void prepareForReuse() override;
  const Ref<AsyncImageView>& asyncImageView() const { return asyncImageView_; }
  const Ref<UILabel>& nameLabel() const { return nameLabel_; }
  std::string className() const override { return "FacebookFriendListCell"; }

 private:
  Ref<AsyncImageView> asyncImageView_;
  Ref<UILabel> nameLabel_;
};
