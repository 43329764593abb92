#pragma once
// A row of the chat table: the message in a speech bubble on its sender's side (the local
// player's on the left with a blue avatar, the opponent's on the right with a red one), and
// the time since it was sent above it. Built in code in a 300 by 80 space.
#include <string>

#include "CGGeometry.h"
#include "UITableViewCell.h"

class UIFont;
class UIImageView;
class UITextView;
class VOAvatarView;

// Where the bubble and the text go for a text of the measured size.
struct ChatBubble {
  CGRect text;    // before the text's own offset of (4, 10)
  CGRect bubble;
};

class iChatStyleMessageTableViewCell : public UITableViewCell {
 public:
  static constexpr CGFloat kAvatarWidth = 48;
  static constexpr CGFloat kTheirAvatarX = 245;
  static constexpr CGFloat kMineTextX = 65;

  static Ref<iChatStyleMessageTableViewCell> cellFromXibh();
  std::string className() const override { return "iChatStyleMessageTableViewCell"; }
  void awakeFromNib();

  // The message's font; the table measures its rows' texts in it.
  static Ref<UIFont> messageFont();
  // The width the text may take in a bubble: 260 - (avatar width + 20), whole points.
  static constexpr CGFloat textWidthLimit() { return static_cast<int>(260 - (kAvatarWidth + 20)); }
  // The bubble of a text measuring `size` within textWidthLimit: 45 high, or the text's height
  // + 27 when that is more, so the last line stays on the bubble's body above its tail; the
  // text 20 wide below 30, else its width - 10. The opponent's bubble is 10 wider and ends at
  // its avatar, never starting left of 10.
  static ChatBubble bubbleFor(CGSize size, bool mine);
  // Fills the row with a message of the local player (`mine`) or of the opponent.
  void showMessage(const std::string& text, bool mine, const std::string& senderAlias, const std::string& timeText);

  Ref<UITextView> messageContentView;
  Ref<UILabel> senderAndTimeLabel;
  Ref<UIImageView> bgImageView;
  Ref<VOAvatarView> avatarImageView_Mine, avatarImageView_Theirs;
  Ref<UIImageView> avatarImageBorder_Mine, avatarImageBorder_Theirs;
};
