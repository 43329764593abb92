#pragma once
// A Game Center panel's controller. While its panel shows, the panel has the keys: its text
// field first where it has one (Return there confirms the panel, the keys the field has no use
// for go on up), else the controller itself; Escape closes the panel as its Cancel (or Done)
// button does.
#include "UITextField.h"
#include "UIViewController.h"

class GKPanelController : public UIViewController, public UITextFieldDelegate {
 public:
  bool canBecomeFirstResponder() const override { return true; }
  void keyPressed_withEvent(UIEvent* event) override;
  // The field, if any, takes the keys.
  void viewDidAppear(bool animated) override;
  bool textFieldShouldReturn(UITextField*) override;

  // What the panel's Cancel or Done button does.
  virtual void cancelPanel() = 0;
  // What its confirming button does (Sign In, Send); only panels with a field have one.
  virtual void confirmPanel() {}

 protected:
  // The field that has the keys while the panel shows; the controller becomes its delegate.
  void setKeyField(const Ref<UITextField>& field);

 private:
  Ref<UITextField> keyField_;
};
