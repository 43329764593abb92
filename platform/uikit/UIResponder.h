#pragma once
// The responder chain: touches and keys go to a responder, which handles them or hands them
// to its next responder (a view's controller or superview, a controller's superview ...).
// One first responder at a time receives the keys.
#include <string>

#include "NSObject.h"
#include "UITouch.h"

class UIEvent;

class UIResponder : public NSObject {
 public:
  virtual Ref<UIResponder> nextResponder() const { return nullptr; }

  virtual bool canBecomeFirstResponder() const { return false; }
  // False when this responder cannot take the keys or the current one refuses to give them up.
  virtual bool becomeFirstResponder();
  virtual bool resignFirstResponder();
  bool isFirstResponder() const;
  static Ref<UIResponder> firstResponder();

  // By default each passes the touches up the chain.
  virtual void touchesBegan_withEvent(const UITouchSet& touches, UIEvent* event);
  virtual void touchesMoved_withEvent(const UITouchSet& touches, UIEvent* event);
  virtual void touchesEnded_withEvent(const UITouchSet& touches, UIEvent* event);
  // A press interrupted by the window losing focus. Handlers that only know "ended" must
  // still see their gesture finish (the board otherwise waits for an end for ever), so by
  // default a cancellation is handled as an end.
  virtual void touchesCancelled_withEvent(const UITouchSet& touches, UIEvent* event);
  // A key (Mac key code and Command flag in the event); passed up the chain by default.
  virtual void keyPressed_withEvent(UIEvent* event);
  // Typed text for the responder that edits text; ignored by every other.
  virtual void insertText(const std::string&) {}
  // Whether it edits typed text (see insertText): while it holds the keys, the host lets the
  // desktop's input method compose text; the rest of the time the keys go past it.
  virtual bool editsText() const { return false; }
  // Text the input method is composing for the responder that edits text, shown until
  // insertText commits it or an empty one cancels it; the cursor counts characters (code
  // points) into the text. Ignored by every other.
  virtual void setMarkedText(const std::string&, std::size_t /*cursor*/) {}

  std::string className() const override { return "UIResponder"; }

 protected:
  Ref<UIResponder> self() const {
    return std::static_pointer_cast<UIResponder>(std::const_pointer_cast<NSObject>(weak_from_this().lock()));
  }
};
