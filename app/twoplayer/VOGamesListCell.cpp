#include "twoplayer/VOGamesListCell.h"

#include "UIButton.h"
#include "UIViewAnimator.h"
#include "twoplayer/NudgeRequest.h"

namespace {
constexpr double kFadeSeconds = 0.3;
constexpr CGRect kCellFrame = {{0, 0}, {600, 80}};
constexpr CGRect kNudgeFrame = {{490, 22}, {96, 36}};
}  // namespace

Ref<VOGamesListCell> VOGamesListCell::create(const std::string& reuseIdentifier) {
  auto cell = std::make_shared<VOGamesListCell>();
  cell->initWithStyle_reuseIdentifier(UITableViewCellStyleDefault, reuseIdentifier);
  return cell;
}

void VOGamesListCell::initWithStyle_reuseIdentifier(UITableViewCellStyle style, const std::string& reuseIdentifier) {
  UITableViewCell::initWithStyle_reuseIdentifier(style, reuseIdentifier);
  setFrame(kCellFrame);
  setSelectionStyle(UITableViewCellSelectionStyleNone);
  nudgeButton = UIButton::buttonWithType(UIButtonTypeCustom);
  nudgeButton->setFrame(kNudgeFrame);
  nudgeButton->setTitle_forState("NUDGE", UIControlStateNormal);
  nudgeButton->addTarget_action_forControlEvents(std::static_pointer_cast<VOGamesListCell>(shared_from_this()),
                                                 &VOGamesListCell::nudgeButtonPressed, UIControlEventTouchUpInside);
  addSubview(nudgeButton);
  setShowNudgeButton(false);
}

void VOGamesListCell::setShowNudgeButton(bool show) {
  if (show && NudgeRequest::wasNudged(matchID_)) show = false;
  showNudgeButton_ = show;
  if (nudgeButton) nudgeButton->setHidden(!show);
}

void VOGamesListCell::setMatchID(const std::string& id) {
  matchID_ = id;
  setShowNudgeButton(showNudgeButton_);
}

void VOGamesListCell::nudgeButtonPressed() {
  if (!showNudgeButton_) return;
  NudgeRequest::nudge(matchID_);
  const Ref<UIButton> button = nudgeButton;
  const WeakRef<VOGamesListCell> weak = std::static_pointer_cast<VOGamesListCell>(shared_from_this());
  UIView::animateWithDuration_delay_options_animations_completion(
      kFadeSeconds, 0, UIViewAnimationOptionLayoutSubviews, [button] { button->setAlpha(0); },
      [weak](bool) {
        if (const auto cell = weak.lock()) cell->setShowNudgeButton(false);
      });
}

void VOGamesListCell::removeMatchFromNudges(const std::string& id) { NudgeRequest::removeFromNudged(id); }

void VOGamesListCell::prepareForReuse() {
  matchID_.clear();
  setShowNudgeButton(false);
  if (nudgeButton) nudgeButton->setAlpha(1.0);
}
