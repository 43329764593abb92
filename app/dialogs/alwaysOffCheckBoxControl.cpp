/*
 * Makes a keyless box whose button gets the unticked picture but no toggle action, so a press here
 * stores nothing.
 */
#include "alwaysOffCheckBoxControl.h"

#include "common/ImageCache.h"

Ref<alwaysOffCheckBoxControl> alwaysOffCheckBoxControl::create() {
  // No key and no first-show allowance.
  return Ref<alwaysOffCheckBoxControl>(new alwaysOffCheckBoxControl());
}

bool alwaysOffCheckBoxControl::prepareButton(const Ref<UIButton>& button) {
  if (button) button->setImage_forState(GetUIImageNamed("checkbox_off.png"), UIControlStateNormal);
  return true;
}
