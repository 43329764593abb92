#include "MadeBehindValue.h"

Ref<MadeBehindValue> MadeBehindValue::create(Maker make, Keeping keeping) {
  return std::make_shared<MadeBehindValue>(std::move(make), keeping);
}

Ref<MadeBehindValue> MadeBehindValue::holding(Value made) {
  auto held = std::make_shared<MadeBehindValue>(nullptr, Keeping::Kept);
  held->state_ = State::Made;
  held->kept_ = std::make_shared<const Value>(std::move(made));
  return held;
}

MadeBehindValue::Hold MadeBehindValue::madeAlready() const {
  const std::lock_guard lock(mutex_);
  if (state_ != State::Made) return nullptr;
  return kept_ ? kept_ : held_.lock();
}

MadeBehindValue::Hold MadeBehindValue::value() const {
  {
    const std::lock_guard lock(mutex_);
    if (state_ != State::Failed) {
      if (kept_) return kept_;
      if (Hold held = held_.lock()) return held;
      std::optional<Value> made = make_();
      if (made) {
        Hold hold = std::make_shared<const Value>(std::move(*made));
        state_ = State::Made;
        fallback_ = Value();
        if (keeping_ == Keeping::Kept) {
          kept_ = hold;
          // The maker holds what it is made from (the games' archives): let go once it has run.
          make_ = nullptr;
        } else {
          held_ = hold;
        }
        return hold;
      }
      // Only a first making fails: a maker that made the value once makes it again from the
      // same things.
      state_ = State::Failed;
      make_ = nullptr;
    }
  }
  // Failed for good: the fallback no longer changes. One made behind in turn is made outside
  // this lock.
  return fallbackHold();
}

MadeBehindValue::Hold MadeBehindValue::fallbackHold() const {
  if (fallback_.isObject())
    if (const auto made = fallback_.objectAs<MadeBehindValue>()) return made->value();
  // The fallback itself, held with this object.
  return Hold(shared_from_this(), &fallback_);
}

bool MadeBehindValue::failed() const {
  const std::lock_guard lock(mutex_);
  return state_ == State::Failed;
}

void MadeBehindValue::setFallback(Value replaced) {
  const std::lock_guard lock(mutex_);
  if (state_ == State::Waiting) fallback_ = std::move(replaced);
}

MadeBehindValue::Hold madeValueOf(const Value& value) {
  if (value.isObject())
    if (const auto made = value.objectAs<MadeBehindValue>()) return made->value();
  return MadeBehindValue::Hold(MadeBehindValue::Hold(), &value);
}
