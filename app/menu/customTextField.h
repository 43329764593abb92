#pragma once
// A tuning row of one labelled number, integer or float. The owning screen reads `value` when
// it saves and writes it through setValue when it refreshes.
#include "NSObject.h"
#include "UITextField.h"
#include "TuningRow.h"

class customTextField : public TuningRow {
 public:
  static Ref<customTextField> initWithMaster_atOrigin_withValue_andLabel_isFloat(NSObject* master, CGPoint origin,
                                                                                 float value, const std::string& label,
                                                                                 bool isFloat);
  static Ref<customTextField> initWithMaster_atOrigin_withValue_andLabel(NSObject* master, CGPoint origin, float value,
                                                                         const std::string& label) {
    return initWithMaster_atOrigin_withValue_andLabel_isFloat(master, origin, value, label, false);
  }

  void setValue(float v);
  // The value as the owner saves it: truncated, and never below 0 on a row that refuses
  // negative numbers.
  int intValue() const;

  bool textField_shouldChangeCharactersInRange_replacementString(UITextField* field, std::size_t, std::size_t,
                                                                 const std::string& text) override;
  void textFieldDidEndEditing(UITextField* field) override;
  std::string className() const override { return "customTextField"; }

  Ref<UITextField> valueField;
  float value = 0;
  NSObject* master = nullptr;  // not retained, not used by the row
  bool isFloat = false;
  // Set by the owner for prices and amounts: no "-" can be typed, and a value below 0 reads 0.
  bool refusesNegative = false;
};
