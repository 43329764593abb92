/*
 * Builds a row of two labelled fields, each backed by a float. setValue1_andValue2 writes both
 * floats and both texts, and the end of an edit reads the edited field back into its float.
 */
#include "customDoubleTextField.h"

#include "TuningNumbers.h"
#include "UILabel.h"

using namespace TuningNumbers;

Ref<customDoubleTextField> customDoubleTextField::initWithMaster_atOrigin_withValue1_andLabel1_withValue2_andLabel2(
    NSObject* master, CGPoint origin, float value1, const std::string& label1, float value2,
    const std::string& label2) {
  auto row = std::make_shared<customDoubleTextField>();
  row->placeAt(origin);
  row->master = master;
  row->addSubview(makeLabel(CGRectMake(0, 15, 120, 20), label1, true));
  row->value1Field = row->addField(CGRectMake(125, 10, 40, 30));
  row->addSubview(makeLabel(CGRectMake(150, 15, 100, 20), label2, true));
  row->value2Field = row->addField(CGRectMake(255, 10, 60, 30));
  // Comes last because it writes into both fields, which must exist by then.
  row->setValue1_andValue2(value1, value2);
  return row;
}

void customDoubleTextField::setValue1_andValue2(float v1, float v2) {
  value1 = v1;
  value2 = v2;
  // Only the text loses the fraction: 2.7 shows as 2 while value1 stays 2.7.
  value1Field->setText(formatInt(truncated(v1)));
  value2Field->setText(formatInt(truncated(v2)));
}

bool customDoubleTextField::textField_shouldChangeCharactersInRange_replacementString(UITextField* field,
                                                                                      std::size_t, std::size_t,
                                                                                      const std::string& text) {
  return editAccepted(kUnsigned, field->text(), text);
}

// The field's address picks the float, and a field other than value1Field goes to value2. "12.5"
// is stored as 12.5, an emptied field as 0.
void customDoubleTextField::textFieldDidEndEditing(UITextField* field) {
  (field == value1Field.get() ? value1 : value2) = leadingFloat(field->text());
}
