#include "MadeBehindValue.h"

Ref<MadeBehindValue> MadeBehindValue::create(Maker make) { return std::make_shared<MadeBehindValue>(std::move(make)); }

const Value& MadeBehindValue::value() const {
  {
    const std::lock_guard lock(mutex_);
    if (state_ == State::Waiting) {
      std::optional<Value> made = make_();
      // The maker holds what it is made from (the games' archives): let go once it has run.
      make_ = nullptr;
      if (made) {
        made_ = std::move(*made);
        state_ = State::Made;
        fallback_ = Value();
      } else {
        state_ = State::Failed;
      }
    }
  }
  // Made or failed for good: neither what was made nor the fallback changes again. A fallback
  // made behind in turn is made outside this lock.
  return state_ == State::Made ? made_ : madeValueOf(fallback_);
}

bool MadeBehindValue::failed() const {
  const std::lock_guard lock(mutex_);
  return state_ == State::Failed;
}

void MadeBehindValue::setFallback(Value replaced) {
  const std::lock_guard lock(mutex_);
  if (state_ == State::Waiting) fallback_ = std::move(replaced);
}

const Value& madeValueOf(const Value& value) {
  if (!value.isObject()) return value;
  if (const auto made = value.objectAs<MadeBehindValue>()) return made->value();
  return value;
}
