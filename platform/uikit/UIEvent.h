#pragma once
// An input event: the touches of a mouse event, or a key with its Mac virtual key code and
// the Command flag (the layer's Mac extension the game's key handlers read).
#include <string>
#include <vector>

#include "NSObject.h"

class UITouch;

enum UIEventType { UIEventTypeTouches = 0, UIEventTypeMotion = 1, UIEventTypeKey = 100 };

class UIEvent : public NSObject {
 public:
  explicit UIEvent(UIEventType type) : type_(type) {}
  static Ref<UIEvent> keyEvent(unsigned short keyCode, bool command, std::string characters = {});

  UIEventType type() const { return type_; }
  const std::vector<Ref<UITouch>>& allTouches() const { return touches_; }
  void setTouches(std::vector<Ref<UITouch>> touches) { touches_ = std::move(touches); }

  unsigned short keyCode() const { return keyCode_; }
  bool isCommandKeyPressed() const { return command_; }
  // The text the key types, when it types any.
  const std::string& characters() const { return characters_; }

  std::string className() const override { return "UIEvent"; }

 private:
  UIEventType type_;
  std::vector<Ref<UITouch>> touches_;
  unsigned short keyCode_ = 0;
  bool command_ = false;
  std::string characters_;
};
