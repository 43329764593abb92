#pragma once
// A tuning row of two labelled numbers (the swap bonus and the score after which it is given).
#include "NSObject.h"
#include "UITextField.h"
#include "TuningRow.h"

class customDoubleTextField : public TuningRow {
 public:
  static Ref<customDoubleTextField> initWithMaster_atOrigin_withValue1_andLabel1_withValue2_andLabel2(
      NSObject* master, CGPoint origin, float value1, const std::string& label1, float value2,
      const std::string& label2);

  // Both kept with their fractions; each shown truncated.
  void setValue1_andValue2(float v1, float v2);

  bool textField_shouldChangeCharactersInRange_replacementString(UITextField* field, std::size_t, std::size_t,
                                                                 const std::string& text) override;
  void textFieldDidEndEditing(UITextField* field) override;
  std::string className() const override { return "customDoubleTextField"; }

  Ref<UITextField> value1Field, value2Field;
  float value1 = 0, value2 = 0;
  NSObject* master = nullptr;  // not retained, not used by the row
};
