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

  bool textField_shouldChangeCharactersInRange_replacementString(UITextField* field, std::size_t, std::size_t,
                                                                 const std::string& text) override;
  void textFieldDidEndEditing(UITextField* field) override;
  std::string className() const override { return "customTextField"; }

  Ref<UITextField> valueField;
  float value = 0;
  NSObject* master = nullptr;  // not retained, not used by the row
  bool isFloat = false;
};
