/*
 * Turns touches into highlight changes and control events, and delivers those events to the
 * registered actions. A press sets tracking_, which the later touch methods require, and its end
 * or cancellation clears it. Each step updates the state before sending its event, so actions see
 * the control as it now is. Subclasses follow along through stateDidChange and the tracking hooks.
 */
#include "UIControl.h"

Ref<UIControl> UIControl::create(CGRect frame) {
  auto c = std::make_shared<UIControl>();
  c->initWithFrame(frame);
  return c;
}

void UIControl::addTarget_action_forControlEvents(const Ref<NSObject>& target, Invoke invoke, unsigned events) {
  if (!invoke || events == 0) return;
  // Whether a target was given is stored apart from the weak reference. Otherwise a target that
  // has since died would look like a null one, and its action would wander up the responder chain.
  actions_.push_back({target, target != nullptr, std::move(invoke), events});
}

// Clears event bits and drops an action once none remain: one registered for 0x41 and removed for
// 0x40 still answers touch down (0x01).
void UIControl::removeTarget_forControlEvents(const NSObject* target, unsigned events) {
  for (Action& a : actions_)
    if (!target || a.target.lock().get() == target) a.events &= ~events;
  std::erase_if(actions_, [](const Action& a) { return a.events == 0; });
}

void UIControl::sendActionsForControlEvents(unsigned events, UIEvent* event) {
  // The control and each target stay alive through their calls, and the list is copied:
  // an action may remove the control, close its dialog or add further actions.
  const Ref<UIControl> keep = std::static_pointer_cast<UIControl>(self());
  if (!keep) return;
  const std::vector<Action> actions = actions_;
  for (const Action& a : actions) {
    // Events are a mask, so an action registered for both touch down and its repeat runs once when
    // they arrive together.
    if (!(a.events & events)) continue;
    if (a.hasTarget) {
      if (const Ref<NSObject> target = a.target.lock()) a.invoke(*target, *this, event);
      continue;
    }
    Ref<UIResponder> r = UIResponder::firstResponder();
    if (!r) r = keep;
    // Climbs until an invoke answers true; the bound member actions answer false for a responder
    // of another class.
    for (; r; r = r->nextResponder())
      if (a.invoke(*r, *this, event)) break;
  }
}

unsigned UIControl::state() const {
  unsigned s = UIControlStateNormal;
  if (highlighted_) s |= UIControlStateHighlighted;
  if (!enabled_) s |= UIControlStateDisabled;
  if (selected_) s |= UIControlStateSelected;
  return s;
}

void UIControl::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  // Written directly rather than through setHighlighted, so stateDidChange runs once for both
  // changes.
  if (!enabled) highlighted_ = false;
  stateDidChange();
  setNeedsDisplay();
}

void UIControl::setSelected(bool selected) {
  if (selected == selected_) return;
  selected_ = selected;
  stateDidChange();
  setNeedsDisplay();
}

void UIControl::setHighlighted(bool highlighted) {
  if (highlighted == highlighted_) return;
  highlighted_ = highlighted;
  stateDidChange();
  setNeedsDisplay();
}

void UIControl::setContentHorizontalAlignment(UIControlContentHorizontalAlignment a) {
  if (a == hAlign_) return;
  hAlign_ = a;
  setNeedsLayout();
}

void UIControl::setContentVerticalAlignment(UIControlContentVerticalAlignment a) {
  if (a == vAlign_) return;
  vAlign_ = a;
  setNeedsLayout();
}

// No touch counts as outside.
bool UIControl::touchInside(const UITouchSet& touches) const {
  const Ref<UITouch> touch = touches.anyObject();
  return touch && CGRectContainsPoint(bounds(), touch->locationInView(this));
}

// A disabled control takes its touches without acting on them, so a press on a greyed-out
// button never reaches the screen behind it.
void UIControl::touchesBegan_withEvent(const UITouchSet& touches, UIEvent* event) {
  if (!enabled_) return;
  tracking_ = true;
  setHighlighted(true);
  const Ref<UITouch> touch = touches.anyObject();
  if (touch) beginTracking(touch->locationInView(this));
  unsigned events = UIControlEventTouchDown;
  if (touch && touch->tapCount() > 1) events |= UIControlEventTouchDownRepeat;
  sendActionsForControlEvents(events, event);
}

// Leaving the bounds drops the highlight but not the tracking, so dragging back in lights the
// control again and a release there still counts as inside.
void UIControl::touchesMoved_withEvent(const UITouchSet& touches, UIEvent* event) {
  if (!tracking_) return;
  const bool inside = touchInside(touches);
  setHighlighted(inside);
  if (const Ref<UITouch> touch = touches.anyObject()) continueTracking(touch->locationInView(this));
  sendActionsForControlEvents(inside ? UIControlEventTouchDragInside : UIControlEventTouchDragOutside, event);
}

void UIControl::touchesEnded_withEvent(const UITouchSet& touches, UIEvent* event) {
  if (!tracking_) return;
  // Cleared before the action is sent, so an action that looks at the control finds the press
  // already over.
  tracking_ = false;
  const bool inside = touchInside(touches);
  setHighlighted(false);
  if (const Ref<UITouch> touch = touches.anyObject()) endTracking(touch->locationInView(this));
  sendActionsForControlEvents(inside ? UIControlEventTouchUpInside : UIControlEventTouchUpOutside, event);
}

// Sends neither touch-up event, so an action registered for a completed press doesn't fire.
void UIControl::touchesCancelled_withEvent(const UITouchSet&, UIEvent* event) {
  if (!tracking_) return;
  tracking_ = false;
  setHighlighted(false);
  sendActionsForControlEvents(UIControlEventTouchCancel, event);
}
