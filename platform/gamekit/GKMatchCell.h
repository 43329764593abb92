#pragma once
// A row of the matchmaker's list: the match's line on a plate a little shorter than the row (the
// rows stand apart), amber while the row is selected. The list hands it from row to row as
// they scroll by.
#include <string>

#include "UILabel.h"
#include "UITableViewCell.h"

class GKMatchCell : public UITableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "GKMatchCell";
  static Ref<GKMatchCell> create();

  void setLine(const std::string& line);
  const std::string& line() const;
  void setSelected_animated(bool selected, bool animated) override;
  std::string className() const override { return "GKMatchCell"; }

 protected:
  void boundsSizeDidChange(CGSize old) override;

 private:
  void build();
  void colour();

  Ref<UIView> plate_;
  Ref<UILabel> label_;
};
