#include "twoplayer/iChatStyleMessageTableViewCell.h"

#include <algorithm>

#include "UIColor.h"
#include "UIFont.h"
#include "UIImage.h"
#include "UIImageView.h"
#include "UILabel.h"
#include "UIStringDrawing.h"
#include "UITextView.h"
#include "common/ImageCache.h"
#include "common/VOAvatarView.h"
#include "common/ViewUtils.h"

namespace {
constexpr CGRect kCell = {{0, 0}, {300, 80}};
constexpr CGFloat kBubbleY = 15;
constexpr int kCapLeft = 24;
constexpr int kCapTop = 19;
constexpr int kBlueBubble = 0;
constexpr int kRedBubble = 1;
// The text view draws inside a margin on each side, wider together than the 10 points the
// bubble's text width adds to the measured width: without these points every measured line
// would wrap once more and the last one fall below the bubble.
constexpr CGFloat kTextSlack = 2 * UITextView::kInset - 10 + 2;  // and 2 for rounding
// The bubble's height around its text. The text's first line starts 18 below the bubble's top
// (the text's offset of 10 and the text view's margin); the picture's lowest 8 points are its
// tail, under the body; 1 point of body is left below the last line, as a one-line message has
// in its 45-high bubble. A bubble only 20 higher than its text let every line after the first
// run down over the tail.
constexpr CGFloat kTextBelowBubbleTop = 10 + UITextView::kInset;
constexpr CGFloat kBubbleTail = 8;
constexpr CGFloat kBodyBelowText = 1;
constexpr CGFloat kBubbleAroundText = kTextBelowBubbleTop + kBodyBelowText + kBubbleTail;
constexpr CGFloat kOneLineBubble = 45;

Ref<UIImageView> bezel(CGRect frame) {
  auto view = UIImageView::create(frame);
  view->setImage(GetUIImageNamed("shared-ig-2p-avatar-bezel.png"));
  view->setHidden(true);
  return view;
}
}  // namespace

Ref<UIFont> iChatStyleMessageTableViewCell::messageFont() { return UIFont::fontWithName_size("Copperplate", 18); }

Ref<iChatStyleMessageTableViewCell> iChatStyleMessageTableViewCell::cellFromXibh() {
  auto cell = std::make_shared<iChatStyleMessageTableViewCell>();
  cell->initWithStyle_reuseIdentifier(UITableViewCellStyleDefault, "UITableViewCellReuseIdentifier");
  cell->setFrame(kCell);
  cell->setSelectionStyle(UITableViewCellSelectionStyleBlue);
  cell->setIndentationWidth(10);
  cell->avatarImageView_Mine = VOAvatarView::initFromInterface(CGRectMake(7, 27, kAvatarWidth, 48));
  cell->bgImageView = UIImageView::create(CGRectMake(69, 14, 168, 57));
  cell->bgImageView->setImage(GetUIImageNamed("shared-ig-2p-chat-bubble-left.png"));
  cell->messageContentView = UITextView::create(CGRectMake(kMineTextX, 14, 172, 64));
  cell->messageContentView->setFont(messageFont());
  cell->messageContentView->setTextColor(UIColor::blackColor());
  cell->senderAndTimeLabel = UILabel::create(CGRectMake(68, -7 + 2, 162, 21));
  cell->senderAndTimeLabel->setText("Label");
  cell->senderAndTimeLabel->setTextColor(UIColor::colorWithRed_green_blue_alpha(0.776, 0.651, 0.459, 1));
  cell->senderAndTimeLabel->setAdjustsFontSizeToFitWidth(true);
  cell->senderAndTimeLabel->setMinimumFontSize(10);
  cell->avatarImageView_Theirs = VOAvatarView::initFromInterface(CGRectMake(kTheirAvatarX, 27, kAvatarWidth, 48));
  cell->avatarImageBorder_Mine = bezel(CGRectMake(3, 23, 59, 59));
  cell->avatarImageBorder_Theirs = bezel(CGRectMake(240, 23, 59, 59));
  for (const Ref<UIView>& v :
       std::initializer_list<Ref<UIView>>{cell->avatarImageView_Mine, cell->bgImageView, cell->messageContentView,
                                          cell->senderAndTimeLabel, cell->avatarImageView_Theirs,
                                          cell->avatarImageBorder_Mine, cell->avatarImageBorder_Theirs})
    cell->addSubview(v);
  cell->awakeFromNib();
  return cell;
}

void iChatStyleMessageTableViewCell::awakeFromNib() {
  senderAndTimeLabel->setTextAlignment(UITextAlignmentCenter);
  senderAndTimeLabel->setFont(UIFont::systemFontOfSize(11));
  senderAndTimeLabel->setOpaque(false);
  senderAndTimeLabel->setBackgroundColor(UIColor::clearColor());
  messageContentView->setBackgroundColor(UIColor::clearColor());
  messageContentView->setEditable(false);
  messageContentView->setScrollEnabled(false);
}

ChatBubble iChatStyleMessageTableViewCell::bubbleFor(CGSize size, bool mine) {
  const CGFloat height = std::max(kOneLineBubble, size.height + kBubbleAroundText);
  const CGFloat textWidth = size.width < 30 ? 20 : size.width - 10;
  if (mine)
    return {CGRectMake(kMineTextX, kBubbleY, textWidth + 20, height),
            CGRectMake(kMineTextX - 10, kBubbleY, textWidth + 50, height)};
  const CGFloat wanted = kTheirAvatarX - (textWidth + 50);
  const CGFloat x = wanted > 10 ? static_cast<int>(wanted) : 10;
  return {CGRectMake(x, kBubbleY, textWidth + 20, height), CGRectMake(x - 10, kBubbleY, textWidth + 20 + 40, height)};
}

void iChatStyleMessageTableViewCell::showMessage(const std::string& text, bool mine, const std::string& senderAlias,
                                                 const std::string& timeText) {
  messageContentView->setText(text);
  const CGSize size = sizeWithFont_constrainedToSize_lineBreakMode(text, messageContentView->font(),
                                                                   CGSizeMake(textWidthLimit(), 10000),
                                                                   UILineBreakModeWordWrap);
  const ChatBubble b = bubbleFor(size, mine);
  const auto image = GetUIImageNamed(mine ? "shared-ig-2p-chat-bubble-left.png" : "shared-ig-2p-chat-bubble-right.png");
  messageContentView->setFrame(CGRectMake(b.text.origin.x, b.text.origin.y, b.text.size.width + kTextSlack, b.text.size.height));
  bgImageView->setFrame(b.bubble);
  const Ref<VOAvatarView>& avatar = mine ? avatarImageView_Mine : avatarImageView_Theirs;
  avatar->setBackgroundColor(mine ? kBlueBubble : kRedBubble);
  avatar->setLetter(Value(senderAlias));
  avatar->setHidden(false);
  (mine ? avatarImageBorder_Mine : avatarImageBorder_Theirs)->setHidden(false);
  ViewUtils::nudgeView_byOffset(*messageContentView, CGSizeMake(4, 10));
  if (image) bgImageView->setImage(image->stretchableImageWithLeftCapWidth_topCapHeight(kCapLeft, kCapTop));
  senderAndTimeLabel->setText(timeText);
}
