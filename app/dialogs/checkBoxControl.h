#pragma once
// One do-not-show-again box: its stored state under its own user-defaults key (1 unticked, the
// screen shows; 2 ticked, it stays away), the first-show allowance, and the button it is bound
// to while its screen is open. The dialog manager keeps one per key for the whole run.
#include <string>

#include "NSObject.h"
#include "UIButton.h"

class checkBoxControl : public NSObject {
 public:
  static constexpr int kUnticked = 1;
  static constexpr int kTicked = 2;

  static Ref<checkBoxControl> initWithID(const std::string& key);
  static Ref<checkBoxControl> initWithID_defaultValue(const std::string& key, bool ticked);

  // May the gated screen show? The first question after creation without a stored value, or
  // after a reset, answers YES and spends that allowance.
  virtual bool showAlert();
  virtual bool checkboxSelected() const;
  // Binds the button (not retained), shows the state on it and stores it, and makes a press
  // toggle it. With no button nothing is bound and nothing stored. Answers checkboxSelected.
  virtual bool prepareButton(const Ref<UIButton>& button);
  void toggleButton(UIControl* sender);
  // Only while a button is bound: its image, the stored value, synchronised.
  void update();
  // Back to the default, stored value removed, first-show allowance given back.
  void reset();

  const std::string& idString() const { return idString_; }
  int storedValue() const { return storedValue_; }
  bool firstLaunch() const { return firstLaunch_; }
  Ref<UIButton> checkBox() const { return checkBox_.lock(); }

  std::string className() const override { return "checkBoxControl"; }

 protected:
  checkBoxControl() = default;

  std::string idString_;
  int storedValue_ = kUnticked;
  bool initDefault_ = false;
  bool firstLaunch_ = false;
  WeakRef<UIButton> checkBox_;
};
