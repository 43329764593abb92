#pragma once
// What every tuning row shares: a 320 × 40 clear view at its origin that is the delegate of
// its own number fields, and whose fields give up the keyboard on Return.
#include "UITextField.h"
#include "UIView.h"

class TuningRow : public UIView, public UITextFieldDelegate {
 public:
  bool textFieldShouldReturn(UITextField* field) override;

 protected:
  void placeAt(CGPoint origin);
  // A number field of the rows' look with this row as its delegate, added to the row.
  Ref<UITextField> addField(CGRect frame);
};
