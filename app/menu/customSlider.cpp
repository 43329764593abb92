/*
 * Keeps one weight in a slider, a text field and a member, either for a letter row with a score
 * field or for a wider macro row without one. A slider move or a finished weight edit stores the
 * value and ends in tellMaster, which asks the owner to rebalance. setValue and setScore change
 * only the row, so the owner can call them while balancing.
 */
#include "customSlider.h"

#include "TuningNumbers.h"
#include "UILabel.h"

using namespace TuningNumbers;

namespace {
// The blend row's bounds, compared in double precision, stored as floats.
constexpr double kBlendMax = 99.9, kBlendMin = 0.1;
constexpr float kLetterMax = 100;
}  // namespace

Ref<customSlider> customSlider::initWithMaster_atOrigin_withValue_withScore_andLabel_andIndex_isMacro(
    customSliderMaster* master, CGPoint origin, float value, int score, const std::string& label, int index,
    bool isMacro) {
  auto row = std::make_shared<customSlider>();
  row->placeAt(origin);
  row->master = master;
  row->letterIndex = index;
  row->isMacro = isMacro;
  row->addSubview(makeLabel(CGRectMake(10, 0, 220, 20), label, false));
  row->slider = UISlider::create(isMacro ? CGRectMake(10, 20, 240, 20) : CGRectMake(10, 20, 170, 20));
  // The range is set before the first value goes in; a letter slider ends at 25, a macro slider at
  // 99.9.
  row->slider->setMinimumValue(0.01f);
  row->slider->setMaximumValue(isMacro ? 99.9f : 25.0f);
  row->slider->setContinuous(true);
  row->slider->addTarget_action_forControlEvents(row, &customSlider::updateValue, UIControlEventValueChanged);
  row->addSubview(row->slider);
  row->valueField = row->addField(isMacro ? CGRectMake(250, 10, 60, 30) : CGRectMake(190, 10, 60, 30));
  row->valueField->setPlaceholder(formatFloat("%3.2f", value));
  if (!isMacro) {
    row->scoreField = row->addField(CGRectMake(255, 10, 60, 30));
    row->scoreField->setPlaceholder(formatInt(score));
    row->setScore(score);
  } else {
    row->score = score;
  }
  row->slider->setValue(50);
  row->setValue(value);
  return row;
}

void customSlider::setValue(float v) {
  valueField->setText(formatFloat("%3.2f", v));
  // Taken from v and not read back from the slider, so a letter weight of 40 is kept although its
  // slider ends at 25.
  value = v;
  slider->setValue(v);
}

void customSlider::setScore(int n) {
  score = n;
  // A macro row has no score field and keeps just the number.
  if (scoreField) scoreField->setText(formatInt(n));
}

void customSlider::updateValue(UIControl*) {
  value = slider->value();
  valueField->setText(formatFloat("%3.2f", value));
  tellMaster();
}

void customSlider::tellMaster() {
  // Without a master the row still holds its value and skips the balancing.
  if (!master) return;
  if (isMacro)
    master->balanceVowels(value);
  else
    master->balanceValues(*this);
}

bool customSlider::textField_shouldChangeCharactersInRange_replacementString(UITextField* field, std::size_t,
                                                                             std::size_t, const std::string& text) {
  // The point test looks at the weight field's text, whichever field is edited.
  return editAccepted(field == scoreField.get() ? kScore : kUnsigned, valueField->text(), text);
}

void customSlider::textFieldDidEndEditing(UITextField* field) {
  const float typed = leadingFloat(field->text());
  // A score edit returns early, since it changes no weight and needs no balancing. On a macro row
  // scoreField is null, so its field falls through to the weight part.
  if (field == scoreField.get()) {
    score = truncated(typed);
    return;
  }
  float v = typed;
  if (isMacro) {
    // A typed 150 becomes 99.9, and an emptied field reads 0 and becomes 0.1.
    if (static_cast<double>(v) > kBlendMax) v = static_cast<float>(kBlendMax);
    if (static_cast<double>(v) < kBlendMin) v = static_cast<float>(kBlendMin);
  } else if (v > kLetterMax) {
    v = kLetterMax;
  }
  slider->setValue(v);
  value = v;
  tellMaster();
}
