#include "GKPanelController.h"

#include "NSRunLoop.h"
#include "UIEvent.h"

void GKPanelController::keyPressed_withEvent(UIEvent* event) {
  if (event && event->keyCode() == kMacKeyEscape && !event->isCommandKeyPressed()) {
    cancelPanel();
    return;
  }
  UIViewController::keyPressed_withEvent(event);
}

void GKPanelController::setKeyField(const Ref<UITextField>& field) {
  keyField_ = field;
  if (field) field->setDelegate(std::static_pointer_cast<GKPanelController>(shared_from_this()));
}

void GKPanelController::viewDidAppear(bool animated) {
  UIViewController::viewDidAppear(animated);
  // Over the screen beneath: the keys come here first (its field first), whichever responder
  // last took them.
  view()->setKeyLayer();
  if (keyField_) keyField_->becomeFirstResponder();
}

bool GKPanelController::textFieldShouldReturn(UITextField*) {
  // After the key is handled: confirming closes the panel, and with it the field.
  const auto self = std::static_pointer_cast<GKPanelController>(shared_from_this());
  NSRunLoop::performOnMainThread([self] { self->confirmPanel(); });
  return false;
}
