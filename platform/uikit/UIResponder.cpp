/*
 * Tracks the responder that holds the keys and hands unhandled touches and keys up the chain. The
 * holder is one weak reference shared by all responders, so it keeps nobody alive and a destroyed
 * holder reads as none.
 */
#include "UIResponder.h"

namespace {
WeakRef<UIResponder>& current() {
  static WeakRef<UIResponder> responder;
  return responder;
}
}  // namespace

Ref<UIResponder> UIResponder::firstResponder() { return current().lock(); }

bool UIResponder::isFirstResponder() const { return current().lock().get() == this; }

// The old holder must agree to resign before the new one is recorded; if its override answers
// false, nothing changes here. Asking again while already holding the keys succeeds at once,
// without a resign in between.
bool UIResponder::becomeFirstResponder() {
  if (!canBecomeFirstResponder()) return false;
  const auto previous = current().lock();
  if (previous.get() == this) return true;
  if (previous && !previous->resignFirstResponder()) return false;
  current() = self();
  return true;
}

bool UIResponder::resignFirstResponder() {
  if (isFirstResponder()) current().reset();
  return true;
}

void UIResponder::touchesBegan_withEvent(const UITouchSet& touches, UIEvent* event) {
  if (auto next = nextResponder()) next->touchesBegan_withEvent(touches, event);
}
void UIResponder::touchesMoved_withEvent(const UITouchSet& touches, UIEvent* event) {
  if (auto next = nextResponder()) next->touchesMoved_withEvent(touches, event);
}
void UIResponder::touchesEnded_withEvent(const UITouchSet& touches, UIEvent* event) {
  if (auto next = nextResponder()) next->touchesEnded_withEvent(touches, event);
}
void UIResponder::touchesCancelled_withEvent(const UITouchSet& touches, UIEvent* event) {
  touchesEnded_withEvent(touches, event);
}
void UIResponder::keyPressed_withEvent(UIEvent* event) {
  if (auto next = nextResponder()) next->keyPressed_withEvent(event);
}
