#pragma once
// A tuning row of one level: a button that opens the level's tuning screen, and the number of
// words the level needs. Unlike the other rows it reads the live level list itself.
#include "UIButton.h"
#include "UITextField.h"
#include "TuningRow.h"
#include "customLevelButtonMaster.h"

class customLevelButton : public TuningRow {
 public:
  static Ref<customLevelButton> initWithMaster_atOrigin_withIndex(customLevelButtonMaster* master, CGPoint origin,
                                                                  int index);

  void setValue(float v);
  // From the level at levelIndex; a row without a level (the list got shorter) keeps its value.
  void resetValue();
  void doPrefs();

  bool textField_shouldChangeCharactersInRange_replacementString(UITextField* field, std::size_t, std::size_t,
                                                                 const std::string& text) override;
  void textFieldDidEndEditing(UITextField* field) override;
  std::string className() const override { return "customLevelButton"; }

  Ref<UITextField> valueField;
  Ref<UIButton> button;
  int levelIndex = 0;
  int value = 0;  // words needed to pass the level
  customLevelButtonMaster* master = nullptr;  // not retained
};
