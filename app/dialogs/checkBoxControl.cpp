/*
 * Loads a box's state from user defaults, lets showAlert gate a screen with it, and writes it back
 * through update. Binding a button and pressing it both end in update, so memory, picture and
 * stored value change together.
 */
#include "checkBoxControl.h"

#include "NSUserDefaults.h"
#include "common/AnalyticsFacade.h"
#include "common/ImageCache.h"

Ref<checkBoxControl> checkBoxControl::initWithID(const std::string& key) { return initWithID_defaultValue(key, false); }

Ref<checkBoxControl> checkBoxControl::initWithID_defaultValue(const std::string& key, bool ticked) {
  Ref<checkBoxControl> box(new checkBoxControl());
  box->idString_ = key;
  box->initDefault_ = ticked;
  const auto stored = static_cast<int>(NSUserDefaults::standardUserDefaults()->integerForKey(key));
  // integerForKey gives 0 for a missing key, which is why the real states start at 1.
  if (stored == 0) {
    box->firstLaunch_ = true;
    box->storedValue_ = ticked ? kTicked : kUnticked;
  } else {
    box->storedValue_ = stored;
  }
  return box;
}

bool checkBoxControl::showAlert() {
  // With a ticked default and nothing stored, the first call answers true and the second false, as
  // storedValue_ is already 2.
  if (firstLaunch_) {
    firstLaunch_ = false;
    return true;
  }
  return !checkboxSelected();
}

bool checkBoxControl::checkboxSelected() const { return storedValue_ == kTicked; }

bool checkBoxControl::prepareButton(const Ref<UIButton>& button) {
  if (!button) return checkboxSelected();
  checkBox_ = button;
  // This stores even an untouched default, so the next run finds a value and grants no first-show
  // allowance.
  update();
  button->addTarget_action_forControlEvents(std::static_pointer_cast<checkBoxControl>(shared_from_this()),
                                            &checkBoxControl::toggleButton, UIControlEventTouchUpInside);
  return checkboxSelected();
}

void checkBoxControl::toggleButton(UIControl*) {
  storedValue_ = storedValue_ == kTicked ? kUnticked : kTicked;
  update();
  AnalyticsFacade::logEvent("Game_Checkbox");
}

void checkBoxControl::update() {
  const Ref<UIButton> button = checkBox_.lock();
  if (!button) return;
  button->setImage_forState(GetUIImageNamed(checkboxSelected() ? "checkbox_on.png" : "checkbox_off.png"),
                            UIControlStateNormal);
  const auto defaults = NSUserDefaults::standardUserDefaults();
  defaults->setInteger_forKey(storedValue_, idString_);
  defaults->synchronizeBehind();
}

void checkBoxControl::reset() {
  // Set directly, since update would write the key again; a bound button keeps its old picture.
  storedValue_ = initDefault_ ? kTicked : kUnticked;
  const auto defaults = NSUserDefaults::standardUserDefaults();
  defaults->removeObjectForKey(idString_);
  defaults->synchronizeBehind();
  firstLaunch_ = true;
}
