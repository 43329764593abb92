#pragma once
// What an observer of the notification centre receives: a name, the posting object and an
// optional userInfo dictionary. The object is a Value because senders also post numbers
// ("CustomKeyboardDidHideNotification" carries the letter); a sending object travels as an
// object Value. A plain value: observers may copy it.
#include <string>
#include <utility>

#include "Value.h"

class NSNotification {
 public:
  NSNotification(std::string name, Value object, Value userInfo)
      : name_(std::move(name)), object_(std::move(object)), userInfo_(std::move(userInfo)) {}

  const std::string& name() const { return name_; }
  const Value& object() const { return object_; }
  const Value& userInfo() const { return userInfo_; }

 private:
  std::string name_;
  Value object_;
  Value userInfo_;
};
