#pragma once
// A property-list value whose making is left to whoever first needs it: for a large value set on
// the main thread whose bytes cost as much as it is large (the saved games' list), so that the
// thread that writes the preferences makes it, and the main thread only when it reads the value
// first. Made once, on whichever thread asks first (the others wait for it); what was made is
// kept while the value is.
//
// NSUserDefaults holds it as it holds any value (setValueMadeBehind_forKey) and writes the made
// value. One that cannot be made stands for the value it replaced (its fallback, set by the
// defaults): the file keeps what it held, and the maker tells why (it reports the failure where
// the player learns of it). A value made lets its fallback go.
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "NSObject.h"
#include "Value.h"

class MadeBehindValue : public NSObject {
 public:
  // Makes the value, or answers none, having told why where the value's owner tells its failures.
  using Maker = std::function<std::optional<Value>()>;

  static Ref<MadeBehindValue> create(Maker make);
  explicit MadeBehindValue(Maker make) : make_(std::move(make)) {}
  std::string className() const override { return "MadeBehindValue"; }

  // The value, made on the caller's thread if it was not yet; when it cannot be made, the
  // fallback's (a value made behind in turn is made), and null when there is none. The
  // reference lasts as long as this object.
  const Value& value() const;
  // Whether making it was tried and failed (false before it was tried).
  bool failed() const;
  // What it stands for when it cannot be made. Only before it is read or written.
  void setFallback(Value replaced);

 private:
  enum class State { Waiting, Made, Failed };
  mutable std::mutex mutex_;
  mutable Maker make_;
  mutable State state_ = State::Waiting;
  mutable Value made_;
  mutable Value fallback_;
};

// A value as it is written: a value made behind is made (or stands for its fallback); any other
// is itself.
const Value& madeValueOf(const Value& value);
