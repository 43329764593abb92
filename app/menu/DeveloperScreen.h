#pragma once
// What the two tuning screens share as delegates of their own number fields: Return gives up
// the keyboard, and a field takes digits and one decimal point, no sign.
#include "UITextField.h"
#include "shell/GameState.h"

class DeveloperScreen : public GameState, public UITextFieldDelegate {
 public:
  bool textFieldShouldReturn(UITextField* field) override;
  bool textField_shouldChangeCharactersInRange_replacementString(UITextField* field, std::size_t, std::size_t,
                                                                 const std::string& text) override;
};
