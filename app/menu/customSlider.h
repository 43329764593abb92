#pragma once
// A tuning row of one letter of the weighted letter table (weight on a slider and in a field,
// score in a field), or the vowel-share "blend" row. The owner's balancing writes the other
// rows through setValue, which never calls back, so one user change makes one balancing pass.
#include "UISlider.h"
#include "UITextField.h"
#include "TuningRow.h"
#include "customSliderMaster.h"

class customSlider : public TuningRow {
 public:
  static Ref<customSlider> initWithMaster_atOrigin_withValue_withScore_andLabel_andIndex_isMacro(
      customSliderMaster* master, CGPoint origin, float value, int score, const std::string& label, int index,
      bool isMacro);
  static Ref<customSlider> initWithMaster_atOrigin_withValue_withScore_andLabel_andIndex(
      customSliderMaster* master, CGPoint origin, float value, int score, const std::string& label, int index) {
    return initWithMaster_atOrigin_withValue_withScore_andLabel_andIndex_isMacro(master, origin, value, score, label,
                                                                                 index, false);
  }

  void setValue(float v);
  void setScore(int n);
  void updateValue(UIControl* sender);

  bool textField_shouldChangeCharactersInRange_replacementString(UITextField* field, std::size_t, std::size_t,
                                                                 const std::string& text) override;
  void textFieldDidEndEditing(UITextField* field) override;
  std::string className() const override { return "customSlider"; }

  Ref<UITextField> valueField, scoreField;  // no score field on the blend row
  Ref<UISlider> slider;
  float value = 0;  // weight in percent
  int score = 0;
  int letterIndex = -1;
  customSliderMaster* master = nullptr;  // not retained
  bool isMacro = false;

 private:
  void tellMaster();
};
