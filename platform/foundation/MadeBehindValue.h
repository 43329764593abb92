#pragma once
// A property-list value whose making is left to whoever first needs it: for a large value set on
// the main thread whose bytes cost as much as it is large (the saved games' list), so that the
// thread that writes the preferences makes it, and the main thread only when it reads the value
// first. Made on whichever thread asks first (the others wait for it).
//
// What was made is kept while the value is (Keeping::Kept), or only while someone holds it
// (Keeping::WhileHeld): a list of megabytes that is wanted only to be written is let go once
// the writes that held it together are done, and made again by a later reader or write (its
// maker is kept, and makes the same value again from what it holds).
//
// NSUserDefaults holds it as it holds any value (setValueMadeBehind_forKey) and writes the made
// value. One that cannot be made stands for the value it replaced (its fallback, set by the
// defaults): the file keeps what it held, and the maker tells why (it reports the failure where
// the player learns of it). A value made lets its fallback go.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "NSObject.h"
#include "Value.h"

class MadeBehindValue : public NSObject {
 public:
  // Makes the value, or answers none, having told why where the value's owner tells its failures.
  using Maker = std::function<std::optional<Value>()>;
  // The value as asked for: it lasts as long as the hold does.
  using Hold = std::shared_ptr<const Value>;
  enum class Keeping { Kept, WhileHeld };

  static Ref<MadeBehindValue> create(Maker make, Keeping keeping = Keeping::Kept);
  // A value made already, kept: for sharing a large value between its holders (the defaults
  // and the snapshots their writes behind take) instead of copying it.
  static Ref<MadeBehindValue> holding(Value made);
  MadeBehindValue(Maker make, Keeping keeping) : make_(std::move(make)), keeping_(keeping) {}
  std::string className() const override { return "MadeBehindValue"; }

  // The value, made on the caller's thread if it was not yet (or no longer is held); when it
  // cannot be made, the fallback's (a value made behind in turn is made), and null when there
  // is none.
  Hold value() const;
  // The value if it is made and kept or held now; null otherwise. Never makes it: for looking
  // at a value where that costs nothing.
  Hold madeAlready() const;
  // Whether making it was tried and failed (false before it was tried).
  bool failed() const;
  // What it stands for when it cannot be made. Only before it is read or written.
  void setFallback(Value replaced);

 private:
  enum class State { Waiting, Made, Failed };
  Hold fallbackHold() const;

  mutable std::mutex mutex_;
  mutable Maker make_;
  const Keeping keeping_;
  mutable State state_ = State::Waiting;
  // Kept: what was made; while held: the hold of the last making, while anyone holds it.
  mutable Hold kept_;
  mutable std::weak_ptr<const Value> held_;
  mutable Value fallback_;
};

// A value as it is written, held while it is used: a value made behind is made (or stands for
// its fallback); any other is itself, not copied, and must outlive the hold.
MadeBehindValue::Hold madeValueOf(const Value& value);
