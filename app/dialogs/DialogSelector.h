#pragma once
// Callbacks of dialogs: a selector without arguments, performed on a receiver the dialog does
// not retain (the open and close callbacks), and the "button_N" actions of two-player screens,
// which receive their key.
#include <functional>
#include <string>

#include "NSObject.h"
#include "Value.h"

// Performed on the receiver given at the time of the call; a receiver of another class is
// ignored, as an unanswered message would be.
using DialogSelector = std::function<void(NSObject& receiver)>;

template <class T>
DialogSelector dialogSelector(void (T::*method)()) {
  return [method](NSObject& receiver) {
    if (T* t = dynamic_cast<T*>(&receiver)) (t->*method)();
  };
}

// The value stored under a "button_N" key of a screen's params: the dialog calls it with the
// key when the button with tag N is pressed, while the screen's close delegate lives. The
// receiver is held weakly, as the close delegate is.
template <class T>
Value dialogButtonAction(const Ref<T>& receiver, void (T::*method)(const std::string& key)) {
  WeakRef<T> weak = receiver;
  return Value(Callable([weak, method](const Value& key) {
    if (const Ref<T> r = weak.lock()) ((*r).*method)(key.string());
  }));
}
