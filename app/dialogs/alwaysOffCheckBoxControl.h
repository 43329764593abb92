#pragma once
// The box handed out for every key while tutorials are forced off: it never lets a screen show
// and binds no button, only showing it unticked.
#include "checkBoxControl.h"

class alwaysOffCheckBoxControl : public checkBoxControl {
 public:
  static Ref<alwaysOffCheckBoxControl> create();

  bool showAlert() override { return false; }
  bool checkboxSelected() const override { return true; }
  bool prepareButton(const Ref<UIButton>& button) override;

  std::string className() const override { return "alwaysOffCheckBoxControl"; }
};
