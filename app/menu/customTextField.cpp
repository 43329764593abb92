/*
 * Builds a row for one labelled number, where isFloat decides how setValue stores and shows it. A
 * finished edit stores the number its text begins with, and intValue derives the whole number from
 * that without changing it.
 */
#include "customTextField.h"

#include "TuningNumbers.h"
#include "UILabel.h"

using namespace TuningNumbers;

Ref<customTextField> customTextField::initWithMaster_atOrigin_withValue_andLabel_isFloat(NSObject* master,
                                                                                         CGPoint origin, float value,
                                                                                         const std::string& label,
                                                                                         bool isFloat) {
  auto row = std::make_shared<customTextField>();
  row->placeAt(origin);
  row->master = master;
  row->isFloat = isFloat;
  row->addSubview(makeLabel(CGRectMake(0, 15, 220, 20), label, true));
  row->valueField = row->addField(CGRectMake(245, 10, 70, 30));
  // isFloat and valueField must be set before this call, which uses both.
  row->setValue(value);
  return row;
}

void customTextField::setValue(float v) {
  if (isFloat) {
    // The full value is kept and one decimal shown: 3.14 shows as 3.1.
    value = v;
    valueField->setText(formatFloat("%3.1f", v));
  } else {
    // Here the stored value loses its fraction too: 7.9 is kept and shown as 7.
    const int n = truncated(v);
    value = static_cast<float>(n);
    valueField->setText(formatInt(n));
  }
}

bool customTextField::textField_shouldChangeCharactersInRange_replacementString(UITextField* field, std::size_t,
                                                                                std::size_t,
                                                                                const std::string& text) {
  // The flag is read at each edit, so the owner can set it after the row is built.
  return editAccepted(refusesNegative ? kUnsigned : kSigned, field->text(), text);
}

int customTextField::intValue() const {
  const int n = truncated(value);
  // On a refusing row a value of -3.5 truncates to -3 and reads 0.
  return refusesNegative && n < 0 ? 0 : n;
}

// The fraction is kept even on an integer row: the owner truncates when it saves.
void customTextField::textFieldDidEndEditing(UITextField* field) { value = leadingFloat(field->text()); }
