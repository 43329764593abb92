#pragma once
// An input event: the touches of a mouse event, or a key with its Mac virtual key code and
// the Command flag (the layer's Mac extension the game's key handlers read).
#include <string>
#include <vector>

#include "NSObject.h"

class UITouch;

// Physical keys as Mac virtual key codes, whatever the keyboard layout: the game's key
// handlers compare these numbers.
enum MacKeyCode : unsigned short {
  kMacKeyA = 0, kMacKeyS = 1, kMacKeyD = 2, kMacKeyF = 3, kMacKeyH = 4, kMacKeyG = 5, kMacKeyZ = 6,
  kMacKeyX = 7, kMacKeyC = 8, kMacKeyV = 9, kMacKeyB = 11, kMacKeyQ = 12, kMacKeyW = 13, kMacKeyE = 14,
  kMacKeyR = 15, kMacKeyY = 16, kMacKeyT = 17, kMacKeyO = 31, kMacKeyU = 32, kMacKeyI = 34, kMacKeyP = 35,
  kMacKeyL = 37, kMacKeyJ = 38, kMacKeyK = 40, kMacKeyN = 45, kMacKeyM = 46,
  kMacKeyReturn = 36, kMacKeyTab = 48, kMacKeySpace = 49, kMacKeyDelete = 51, kMacKeyEscape = 53,
  kMacKeyForwardDelete = 117, kMacKeyLeftArrow = 123, kMacKeyRightArrow = 124, kMacKeyDownArrow = 125,
  kMacKeyUpArrow = 126,
};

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
