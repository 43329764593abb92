/*
 * Copies a built shell's references into the screen's own members, and answers the number fields
 * by passing each edit, with the field's present text, to the shared character check.
 */
#include "DeveloperScreen.h"

#include "TuningNumbers.h"

void DeveloperScreen::adoptShell(const DeveloperLayout::Shell& shell) {
  subview = shell.subview;
  bannerLabel = shell.bannerLabel;
  scrollView = shell.scrollView;
  buttons = shell.buttons;
}

// Resigning first responder is what ends the edit.
bool DeveloperScreen::textFieldShouldReturn(UITextField* field) {
  field->resignFirstResponder();
  return true;
}

bool DeveloperScreen::textField_shouldChangeCharactersInRange_replacementString(UITextField* field, std::size_t,
                                                                                std::size_t, const std::string& text) {
  return TuningNumbers::editAccepted(TuningNumbers::kUnsigned, field->text(), text);
}
