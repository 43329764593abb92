#pragma once
// A row of the games list: one match, with the opponent's letter avatar and name, the time
// since the last move, won or lost marks for past games, a highlight while selected, a spinner
// while a turn of the match waits to be sent, and the nudge button. Built in code (the layout
// is ours); the subviews carry the tags an interface file would give them. The screen sets the
// colours, flags and texts again for every row: reuse resets only the spinner, the match, the
// nudge offer and the button's opacity.
//
// A match nudged once offers no button again while it is in the nudged list (the user
// defaults), so the offer survives restarts; the games list clears it for past games.
#include <string>

#include "UITableViewCell.h"
#include "Value.h"

class RedBorderedButton;
class UIActivityIndicatorView;
class UIColor;
class UIImageView;
class VOAvatarView;

class VOGamesListCell : public UITableViewCell {
 public:
  static constexpr CGFloat kWidth = 560;
  static constexpr CGFloat kHeight = 76;
  enum Tag {
    kClearBackgroundTag = 2,
    kPlayerPicTag = 3,
    kVuroWithTag = 4,
    kNameTag = 5,
    kLastPlayedTag = 6,
    kYouWonTag = 7,
    kYouLostTag = 8,
    kRoundedBGTag = 9,
    kHighlightTag = 10,
    kSpinnerTag = 11,
    kNudgeTag = 12,
  };

  static Ref<VOGamesListCell> create(const std::string& reuseIdentifier);
  void initWithStyle_reuseIdentifier(UITableViewCellStyle style, const std::string& reuseIdentifier) override;
  std::string className() const override { return "VOGamesListCell"; }

  // The rounded background takes the colour; the clear background picture shows only for
  // fully transparent black.
  void setCellColor(const Ref<UIColor>& color);
  void setMainTextColor_secondaryColor(const Ref<UIColor>& main, const Ref<UIColor>& secondary);
  void setUseLastPlayedLabel(bool use);
  // NO hides both marks; YES waits for setYouWon.
  void setUseWonOrLost(bool use);
  void setYouWon(bool won);
  void setShouldLightUp(bool light);
  // Colour 0 blue or 1 red. Without a text the avatar hides (a reused cell would otherwise
  // show the previous opponent's letter).
  void setAvatarColor_letter(int color, const Value& letter);
  // A YES is withdrawn for a match already nudged; the button shows only for the result.
  void setShowNudgeButton(bool show);
  // Keeps the identifier and applies the nudge offer again, so an offer made before the
  // identifier was known is withdrawn for a match already nudged.
  void setMatchID(const std::string& id);
  void setSelected_animated(bool selected, bool animated) override;
  void prepareForReuse() override;

  void nudgeButtonPressed();
  void removeMatchFromNudges(const std::string& id);

  bool shouldLightUp() const { return shouldLightUp_; }
  bool showNudgeButton() const { return showNudgeButton_; }
  const std::string& matchID() const { return matchID_; }

  Ref<UIImageView> clearBackgroundImage;
  Ref<VOAvatarView> playerPic;
  Ref<UILabel> vuroWithLabel;
  Ref<UILabel> nameLabel;
  Ref<UILabel> lastPlayedLabel;
  Ref<UIImageView> youWonImage;
  Ref<UIImageView> youLostImage;
  Ref<UIView> roundedBGView;
  Ref<UIView> highlight;
  Ref<UIActivityIndicatorView> spinner;
  Ref<RedBorderedButton> nudgeButton;

 private:
  // Makes the subviews, each under its tag, in drawing order.
  void buildSubviews();

  bool shouldLightUp_ = false;
  bool showNudgeButton_ = false;
  std::string matchID_;
};
