#pragma once
// A row of a table: a plain view with a reuse identifier under which the table keeps it for
// another row once it scrolls away, and an optional text label made on first use.
#include <string>

#include "UILabel.h"
#include "UIView.h"

enum UITableViewCellStyle { UITableViewCellStyleDefault = 0 };
enum UITableViewCellSelectionStyle {
  UITableViewCellSelectionStyleNone = 0,
  UITableViewCellSelectionStyleBlue = 1,
  UITableViewCellSelectionStyleGray = 2,
};

class UITableViewCell : public UIView {
 public:
  static Ref<UITableViewCell> create(UITableViewCellStyle style, const std::string& reuseIdentifier);
  virtual void initWithStyle_reuseIdentifier(UITableViewCellStyle style, const std::string& reuseIdentifier);

  const std::string& reuseIdentifier() const { return reuseIdentifier_; }
  // Made on first use, filling the cell with a small inset.
  const Ref<UILabel>& textLabel();
  // Called when the table hands the cell out again; subclasses clear their row's content.
  virtual void prepareForReuse() {}

  bool isSelected() const { return selected_; }
  virtual void setSelected_animated(bool selected, bool animated);
  void setSelected(bool selected) { setSelected_animated(selected, false); }
  UITableViewCellSelectionStyle selectionStyle() const { return selectionStyle_; }
  void setSelectionStyle(UITableViewCellSelectionStyle style) { selectionStyle_ = style; }
  int accessoryType() const { return accessoryType_; }
  void setAccessoryType(int type) { accessoryType_ = type; }
  CGFloat indentationWidth() const { return indentationWidth_; }
  void setIndentationWidth(CGFloat width) { indentationWidth_ = width; }

  std::string className() const override { return "UITableViewCell"; }

 protected:
  void boundsSizeDidChange(CGSize) override;

 private:
  std::string reuseIdentifier_;
  Ref<UILabel> textLabel_;
  bool selected_ = false;
  UITableViewCellSelectionStyle selectionStyle_ = UITableViewCellSelectionStyleBlue;
  int accessoryType_ = 0;
  CGFloat indentationWidth_ = 10;
};
