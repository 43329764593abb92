#pragma once
// What the two tuning screens share: the views of their common layout, and their part as
// delegates of their own number fields: Return gives up the keyboard, and a field takes digits
// and one decimal point, no sign.
#include <vector>

#include "DeveloperLayout.h"
#include "UITextField.h"
#include "common/GameState.h"

class DeveloperScreen : public GameState, public UITextFieldDelegate {
 public:
  bool textFieldShouldReturn(UITextField* field) override;
  bool textField_shouldChangeCharactersInRange_replacementString(UITextField* field, std::size_t, std::size_t,
                                                                 const std::string& text) override;

  Ref<UIView> subview;
  Ref<UILabel> bannerLabel;
  Ref<UIScrollView> scrollView;
  // The layout's buttons along the bottom, left to right.
  std::vector<Ref<UIButton>> buttons;

 protected:
  // Takes the shell's views as this screen's own.
  void adoptShell(const DeveloperLayout::Shell& shell);
};
