// The building blocks every screen's content routine is made of: texts by key, formats, params,
// notices, counters, frame sequences, the checkbox and the players' colours.
#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "NSString.h"
#include "NSStringFormat.h"
#include "PerformRequests.h"
#include "checkBoxControl.h"
#include "dialog.h"
#include "dialogManager.h"
#include "common/BGLocalizedString.h"
#include "common/imgAnimView.h"
#include "common/numberAnim.h"
#include "common/Localization.h"

namespace {
constexpr double kNoticeDelay = 0.3;

// The only texts of the content step that prefer their "_mac" entry.
constexpr std::array<std::string_view, 7> kDesktopWordedKeys = {
    "alert_olderdevice", "tutorial_jump_38",   "tutorial_group_35",  "tutorial_reverse_30",
    "alert_firstword",   "alert_weldoftheday", "alert_facebooknudge",
};
}  // namespace

std::string dialog::textForKey(const std::string& key) {
  if (std::find(kDesktopWordedKeys.begin(), kDesktopWordedKeys.end(), key) != kDesktopWordedKeys.end())
    return BGLocalizedString(key);
  return tableText(key);
}

void dialog::setTextForKey(DialogOutlet which, const std::string& key) const { setText(which, textForKey(key)); }

std::string dialog::formatText(const std::string& format, std::initializer_list<Value> values) {
  const std::vector<Value> arguments(values);
  return NSString::stringWithFormatArguments(format, arguments);
}

std::string dialog::paramAlias(const std::string& key) const {
  return NSString::uppercaseString(params_[key].stringValue());
}

void dialog::scheduleNotice(void (dialog::*notice)()) {
  performSelector_withObject_afterDelay(
      self(), [this, notice](const Value&) { (this->*notice)(); }, Value(), kNoticeDelay);
}

void dialog::scheduleWinTitleBlink() {
  performSelector_withObject_afterDelay(
      self(), [this](const Value& on) { blinkWinTitle(on.boolValue()); }, Value(true), kNoticeDelay);
}

void dialog::countUp(DialogOutlet which, int value) const {
  const auto label = std::dynamic_pointer_cast<UILabel>(outlet(which));
  if (!label) return;
  // Shown from 0, so the player sees the count run; the final text is the value either way.
  label->setText(formatText("%i", {Value(value > 0 ? 0 : value)}));
  if (value <= 0) return;
  numberAnim::initWithLabel(label)->animateTo(value);
}

void dialog::startImageSequence(Ref<imgAnimView>& field, const std::string& prefix, int frames,
                                DialogOutlet placeholder, bool hidePlaceholder) {
  if (hidePlaceholder) setHidden(placeholder, true);
  // A sequence replaced while playing would go on drawing, held by its own timer.
  if (field && field->isPlaying()) field->setIsPlaying(false);
  field = imgAnimView::initWithPrefix_numFrames_atRect(prefix, frames, frameOf(placeholder));
  if (subview_) subview_->addSubview(field);
  field->setIsPlaying(true);
}

void dialog::bindCheckbox(const std::string& key) const {
  if (const Ref<dialogManager> manager = master())
    manager->getCheckbox(key)->prepareButton(alert_checkBox());
}

Ref<UIColor> dialog::localPlayerColor(bool gameCompletePanel) {
  return UIColor::colorWithRed_green_blue_alpha(0.03529, 0.18823, gameCompletePanel ? 0.82745 : 0.8274, 1);
}

Ref<UIColor> dialog::opponentColor() { return UIColor::colorWithRed_green_blue_alpha(0.73333, 0.02745, 0.06666, 1); }
