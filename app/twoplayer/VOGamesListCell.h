#pragma once
// A row of the games list: one match. Built in code; this part holds the nudge offer (a match
// nudged once offers no button again while it is in the nudged list) and the button's press.
// The avatar, names, time, won/lost marks and highlight come with the games-list screen.
#include <string>

#include "UITableViewCell.h"

class UIButton;

class VOGamesListCell : public UITableViewCell {
 public:
  static Ref<VOGamesListCell> create(const std::string& reuseIdentifier);
  void initWithStyle_reuseIdentifier(UITableViewCellStyle style, const std::string& reuseIdentifier) override;
  std::string className() const override { return "VOGamesListCell"; }

  // A YES is withdrawn for a match already nudged; the button shows only for the result.
  void setShowNudgeButton(bool show);
  bool showNudgeButton() const { return showNudgeButton_; }
  // Keeps the identifier and applies the nudge offer again, so an offer made before the
  // identifier was known is withdrawn for a match already nudged.
  void setMatchID(const std::string& id);
  const std::string& matchID() const { return matchID_; }
  void nudgeButtonPressed();
  void removeMatchFromNudges(const std::string& id);
  void prepareForReuse() override;

  Ref<UIButton> nudgeButton;

 private:
  bool showNudgeButton_ = false;
  std::string matchID_;
};
