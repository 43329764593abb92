/*
 * Gives the tuning rows their frame and look, and creates fields that report back to the row.
 */
#include "TuningRow.h"

#include "TuningNumbers.h"

bool TuningRow::textFieldShouldReturn(UITextField* field) {
  field->resignFirstResponder();
  return true;
}

void TuningRow::placeAt(CGPoint origin) {
  initWithFrame(CGRectMake(origin.x, origin.y, 320, 40));
  setBackgroundColor(UIColor::clearColor());
}

Ref<UITextField> TuningRow::addField(CGRect frame) {
  auto field = UITextField::create(frame);
  field->setBorderStyle(UITextBorderStyleRoundedRect);
  // shared_from_this needs a row already owned by a shared_ptr, so add fields after make_shared,
  // not in a constructor.
  auto self = std::static_pointer_cast<TuningRow>(shared_from_this());
  field->setDelegate(std::shared_ptr<UITextFieldDelegate>(self, static_cast<UITextFieldDelegate*>(self.get())));
  addSubview(field);
  return field;
}
