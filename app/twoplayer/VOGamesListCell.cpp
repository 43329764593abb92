/*
 * Builds one row of the games list and switches its parts on and off as the list fills it in. The
 * subviews are made once, and the setters afterwards only change their colour, text or visibility.
 * The nudge button depends on two pieces of state, the match identifier and the wish to show it,
 * which are checked again against the stored nudges whenever either is set. Pressing it records
 * the nudge, fades the button and then hides it. Before a row is reused, the spinner, the
 * identifier and the button are reset.
 */
#include "twoplayer/VOGamesListCell.h"

#include "UIActivityIndicatorView.h"
#include "UIColor.h"
#include "UIDevice.h"
#include "UIFont.h"
#include "UIImageView.h"
#include "UIViewAnimator.h"
#include "common/RedBorderedButton.h"
#include "common/VOAvatarView.h"
#include "common/VOUtils.h"
#include "common/ViewUtils.h"
#include "twoplayer/NudgeRequest.h"

namespace {

constexpr double kFadeSeconds = 0.3;
constexpr double kCornerRadius = 8.0;
constexpr const char* kGamesListCellFont = "Interstate-Bold";
constexpr const char* kClearBackgroundImage = "mac-og-2p-gameslist-cell-bg.png";
constexpr const char* kWonImage = "mac-og-2p-gameslist-won.png";
constexpr const char* kLostImage = "mac-og-2p-gameslist-lost.png";
constexpr const char* kVuroWithText = "WELDING WITH";

// The row's layout (ours): the plate inset from the row's edges, the avatar and three lines of
// text on the left, the marks, spinner and nudge button on the right.
constexpr CGRect kPlate = {{6, 4}, {548, 68}};
constexpr CGRect kPlayerPic = {{16, 10}, {56, 56}};
constexpr CGRect kVuroWith = {{86, 12}, {300, 14}};
constexpr CGRect kName = {{86, 27}, {300, 22}};
constexpr CGRect kLastPlayed = {{86, 51}, {300, 12}};
constexpr CGRect kMark = {{430, 9}, {100, 58}};
constexpr CGRect kSpinner = {{392, 20}, {37, 37}};
constexpr CGRect kNudge = {{440, 20}, {96, 36}};

// Font sizes: tablet, then every other idiom.
struct FontSize {
  CGFloat tablet, other;
};
constexpr FontSize kVuroWithSize = {15, 11};
constexpr FontSize kNameSize = {25, 17};
constexpr FontSize kLastPlayedSize = {13, 9};

Ref<UILabel> gamesListCellLabel(CGRect frame, FontSize size, int tag) {
  const bool tablet = UIDevice::currentDevice()->userInterfaceIdiom() == UIUserInterfaceIdiomPad;
  auto l = UILabel::create(frame);
  l->setBackgroundColor(UIColor::clearColor());
  l->setFont(UIFont::fontWithName_size(kGamesListCellFont, tablet ? size.tablet : size.other));
  l->setTag(tag);
  return l;
}

// Pictures start hidden; setCellColor and setYouWon reveal the one that applies.
Ref<UIImageView> gamesListCellPicture(CGRect frame, const char* name, int tag) {
  auto view = ViewUtils::newImageViewWithFrame_andImageName(frame, name);
  view->setTag(tag);
  view->setHidden(true);
  return view;
}

}  // namespace

// The cell must be owned by a shared pointer before it is initialised, because the initialiser
// calls shared_from_this.
Ref<VOGamesListCell> VOGamesListCell::create(const std::string& reuseIdentifier) {
  auto cell = std::make_shared<VOGamesListCell>();
  cell->initWithStyle_reuseIdentifier(UITableViewCellStyleDefault, reuseIdentifier);
  return cell;
}

void VOGamesListCell::initWithStyle_reuseIdentifier(UITableViewCellStyle style, const std::string& reuseIdentifier) {
  UITableViewCell::initWithStyle_reuseIdentifier(style, reuseIdentifier);
  setFrame(CGRectMake(0, 0, kWidth, kHeight));
  setBackgroundColor(UIColor::clearColor());
  setSelectionStyle(UITableViewCellSelectionStyleNone);
  // Must come before the calls below, which use nudgeButton and roundedBGView.
  buildSubviews();
  setShowNudgeButton(false);
  nudgeButton->addTarget_action_forControlEvents(std::static_pointer_cast<VOGamesListCell>(shared_from_this()),
                                                 &VOGamesListCell::nudgeButtonPressed, UIControlEventTouchUpInside);
  VOUtils::roundCornersWithRadius(*roundedBGView, kCornerRadius);
}

void VOGamesListCell::buildSubviews() {
  clearBackgroundImage = gamesListCellPicture(kPlate, kClearBackgroundImage, kClearBackgroundTag);
  roundedBGView = UIView::create(kPlate);
  roundedBGView->setTag(kRoundedBGTag);
  highlight = UIView::create(kPlate);
  highlight->setTag(kHighlightTag);
  highlight->setBackgroundColor(UIColor::colorWithWhite_alpha(1, 0.22));
  highlight->setHidden(true);
  VOUtils::roundCornersWithRadius(*highlight, kCornerRadius);
  playerPic = VOAvatarView::initFromInterface(kPlayerPic);
  playerPic->setTag(kPlayerPicTag);
  vuroWithLabel = gamesListCellLabel(kVuroWith, kVuroWithSize, kVuroWithTag);
  vuroWithLabel->setText(kVuroWithText);
  nameLabel = gamesListCellLabel(kName, kNameSize, kNameTag);
  lastPlayedLabel = gamesListCellLabel(kLastPlayed, kLastPlayedSize, kLastPlayedTag);
  youWonImage = gamesListCellPicture(kMark, kWonImage, kYouWonTag);
  youLostImage = gamesListCellPicture(kMark, kLostImage, kYouLostTag);
  spinner = UIActivityIndicatorView::initWithActivityIndicatorStyle(UIActivityIndicatorViewStyleWhiteLarge);
  spinner->setFrame(kSpinner);
  spinner->setTag(kSpinnerTag);
  // Stopping the spinner also hides it, so prepareForReuse needs no separate call for that.
  spinner->setHidesWhenStopped(true);
  nudgeButton = RedBorderedButton::initFromInterface(kNudge);
  nudgeButton->setTag(kNudgeTag);
  nudgeButton->setTitle_forState("NUDGE", UIControlStateNormal);
  // Later subviews lie on top. The background picture is lowest and shows through a clear plate,
  // while the highlight covers the plate but stays beneath the text and the button.
  for (const Ref<UIView>& view : std::initializer_list<Ref<UIView>>{
           clearBackgroundImage, roundedBGView, highlight, playerPic, vuroWithLabel, nameLabel, lastPlayedLabel,
           youWonImage, youLostImage, spinner, nudgeButton})
    addSubview(view);
}

void VOGamesListCell::setCellColor(const Ref<UIColor>& color) {
  roundedBGView->setBackgroundColor(color);
  // Matches only the colour whose four components are all zero. A null colour counts as not
  // transparent and hides the picture.
  const bool transparent = color && color->cgColor() == CGColor{0, 0, 0, 0};
  clearBackgroundImage->setHidden(!transparent);
}

void VOGamesListCell::setMainTextColor_secondaryColor(const Ref<UIColor>& main, const Ref<UIColor>& secondary) {
  nameLabel->setTextColor(main);
  vuroWithLabel->setTextColor(secondary);
  lastPlayedLabel->setTextColor(secondary);
}

void VOGamesListCell::setUseLastPlayedLabel(bool use) {
  lastPlayedLabel->setHidden(!use);
}

// Passing true changes nothing, since setYouWon decides which mark appears. Passing false must
// come after setYouWon, which always reveals one of the two.
void VOGamesListCell::setUseWonOrLost(bool use) {
  if (use) return;
  youWonImage->setHidden(true);
  youLostImage->setHidden(true);
}

void VOGamesListCell::setYouWon(bool won) {
  youWonImage->setHidden(!won);
  youLostImage->setHidden(won);
}

// Only stores the choice; the highlight follows it from the next setSelected_animated call.
void VOGamesListCell::setShouldLightUp(bool light) { shouldLightUp_ = light; }

void VOGamesListCell::setAvatarColor_letter(int color, const Value& letter) {
  playerPic->setBackgroundColor(color);
  if (letter.isString() && !letter.string().empty()) playerPic->setLetter(letter);
  else playerPic->setHidden(true);
}

// A match on the nudged list turns a request to show into a hide, and the stored flag takes the
// final result. The list is read only when showing is asked for.
void VOGamesListCell::setShowNudgeButton(bool show) {
  if (show && NudgeRequest::wasNudged(matchID_)) show = false;
  showNudgeButton_ = show;
  nudgeButton->setHidden(!show);
}

void VOGamesListCell::setMatchID(const std::string& id) {
  matchID_ = id;
  // Checks the button again for the new match, so it may be shown before or after the identifier
  // is set. This can hide a shown button but does not bring back a hidden one: the flag is then
  // already false, and setShowNudgeButton(true) has to be called.
  setShowNudgeButton(showNudgeButton_);
}

void VOGamesListCell::setSelected_animated(bool selected, bool animated) {
  UITableViewCell::setSelected_animated(selected, animated);
  // Without the light-up choice the highlight keeps the state it had.
  if (shouldLightUp_) highlight->setHidden(!selected);
}

void VOGamesListCell::prepareForReuse() {
  spinner->stopAnimating();
  matchID_.clear();
  setShowNudgeButton(false);
  // The fade after a press leaves the button at alpha 0, so without this a reused row would show
  // an invisible button.
  nudgeButton->setAlpha(1.0);
}

void VOGamesListCell::nudgeButtonPressed() {
  if (!showNudgeButton_) return;
  // Recorded before the fade starts, so a later request to show the button for this match is
  // already refused.
  NudgeRequest::nudge(matchID_);
  const Ref<UIButton> button = nudgeButton;
  // The animation holds the button itself but only a weak reference to the cell. A cell released
  // during the fade is not kept alive by the completion, which then does nothing.
  const WeakRef<VOGamesListCell> weak = std::static_pointer_cast<VOGamesListCell>(shared_from_this());
  UIView::animateWithDuration_delay_options_animations_completion(
      kFadeSeconds, 0, UIViewAnimationOptionLayoutSubviews, [button] { button->setAlpha(0); },
      [weak](bool) {
        if (const auto cell = weak.lock()) cell->setShowNudgeButton(false);
      });
}

// Changes the stored list only. A row already on screen keeps its button hidden until
// setShowNudgeButton(true) is called on it again.
void VOGamesListCell::removeMatchFromNudges(const std::string& id) { NudgeRequest::removeFromNudged(id); }
