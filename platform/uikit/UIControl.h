#pragma once
// A control: tracks the mouse's touch (highlighted while the touch is inside), and sends
// actions to targets for the events it was told to. Several target/action pairs per event run
// in the order added. A target is not retained, but is kept alive for the length of its call
// (one press may send two actions, and the first may close the dialog that owns the second).
// A null target sends the action up the responder chain from the first responder, to the
// first responder of the action's class.
#include <functional>
#include <vector>

#include "UIEvent.h"
#include "UIView.h"

enum UIControlEvents : unsigned {
  UIControlEventTouchDown = 1 << 0,
  UIControlEventTouchDownRepeat = 1 << 1,
  UIControlEventTouchDragInside = 1 << 2,
  UIControlEventTouchDragOutside = 1 << 3,
  UIControlEventTouchUpInside = 1 << 6,
  UIControlEventTouchUpOutside = 1 << 7,
  UIControlEventTouchCancel = 1 << 8,
  UIControlEventValueChanged = 1 << 12,
  UIControlEventEditingDidEnd = 1 << 18,
  UIControlEventAllTouchEvents = 0x0FFF,
  UIControlEventAllEvents = 0xFFFFFFFF,
};

enum UIControlState : unsigned {
  UIControlStateNormal = 0,
  UIControlStateHighlighted = 1 << 0,
  UIControlStateDisabled = 1 << 1,
  UIControlStateSelected = 1 << 2,
};

enum UIControlContentHorizontalAlignment { UIControlContentHorizontalAlignmentCenter = 0, UIControlContentHorizontalAlignmentLeft = 1, UIControlContentHorizontalAlignmentRight = 2, UIControlContentHorizontalAlignmentFill = 3 };
enum UIControlContentVerticalAlignment { UIControlContentVerticalAlignmentCenter = 0, UIControlContentVerticalAlignmentTop = 1, UIControlContentVerticalAlignmentBottom = 2, UIControlContentVerticalAlignmentFill = 3 };

class UIControl : public UIView {
 public:
  // The general form: a call that receives the target, the sender and the event, and answers
  // whether the target was of its kind (used when searching the responder chain).
  using Invoke = std::function<bool(NSObject& target, UIControl& sender, UIEvent* event)>;

  static Ref<UIControl> create(CGRect frame = CGRectZero);

  void addTarget_action_forControlEvents(const Ref<NSObject>& target, Invoke invoke, unsigned events);
  // Member actions with no argument, the sender, or the sender and the event.
  template <class T>
  void addTarget_action_forControlEvents(const Ref<T>& target, void (T::*action)(), unsigned events) {
    addTarget_action_forControlEvents(target, bind<T>([action](T& t, UIControl&, UIEvent*) { (t.*action)(); }), events);
  }
  template <class T>
  void addTarget_action_forControlEvents(const Ref<T>& target, void (T::*action)(UIControl* sender), unsigned events) {
    addTarget_action_forControlEvents(target, bind<T>([action](T& t, UIControl& s, UIEvent*) { (t.*action)(&s); }),
                                      events);
  }
  template <class T>
  void addTarget_action_forControlEvents(const Ref<T>& target, void (T::*action)(UIControl* sender, UIEvent* event),
                                         unsigned events) {
    addTarget_action_forControlEvents(
        target, bind<T>([action](T& t, UIControl& s, UIEvent* e) { (t.*action)(&s, e); }), events);
  }
  // Removes every action of the target for the events (a null target: every action).
  void removeTarget_forControlEvents(const NSObject* target, unsigned events);
  void sendActionsForControlEvents(unsigned events, UIEvent* event = nullptr);
  std::size_t actionCount() const { return actions_.size(); }

  bool isEnabled() const { return enabled_; }
  virtual void setEnabled(bool enabled);
  bool isSelected() const { return selected_; }
  virtual void setSelected(bool selected);
  bool isHighlighted() const { return highlighted_; }
  virtual void setHighlighted(bool highlighted);
  unsigned state() const;
  bool isTracking() const { return tracking_; }

  UIControlContentHorizontalAlignment contentHorizontalAlignment() const { return hAlign_; }
  void setContentHorizontalAlignment(UIControlContentHorizontalAlignment a);
  UIControlContentVerticalAlignment contentVerticalAlignment() const { return vAlign_; }
  void setContentVerticalAlignment(UIControlContentVerticalAlignment a);

  void touchesBegan_withEvent(const UITouchSet& touches, UIEvent* event) override;
  void touchesMoved_withEvent(const UITouchSet& touches, UIEvent* event) override;
  void touchesEnded_withEvent(const UITouchSet& touches, UIEvent* event) override;
  void touchesCancelled_withEvent(const UITouchSet& touches, UIEvent* event) override;

  std::string className() const override { return "UIControl"; }

 protected:
  // Tracking hooks for sliders and switches; the point is in the control's coordinates.
  virtual void beginTracking(CGPoint) {}
  virtual void continueTracking(CGPoint) {}
  virtual void endTracking(CGPoint) {}
  virtual void stateDidChange() {}

 private:
  template <class T, class F>
  static Invoke bind(F f) {
    return [f](NSObject& target, UIControl& sender, UIEvent* event) {
      T* t = dynamic_cast<T*>(&target);
      if (!t) return false;
      f(*t, sender, event);
      return true;
    };
  }
  struct Action {
    WeakRef<NSObject> target;
    bool hasTarget;
    Invoke invoke;
    unsigned events;
  };
  bool touchInside(const UITouchSet& touches) const;

  std::vector<Action> actions_;
  bool enabled_ = true;
  bool selected_ = false;
  bool highlighted_ = false;
  bool tracking_ = false;
  UIControlContentHorizontalAlignment hAlign_ = UIControlContentHorizontalAlignmentCenter;
  UIControlContentVerticalAlignment vAlign_ = UIControlContentVerticalAlignmentCenter;
};
