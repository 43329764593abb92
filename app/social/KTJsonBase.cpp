/*
 * Keeps the error trace and nesting count of a JSON operation. Additions, clearing and copying go
 * through changeTrace(), so the flag and the records change together between the two observer
 * calls.
 */
#include "KTJsonBase.h"

// The trace as a value is built only for observers: a deep failure records thousands of steps.
void KTJsonBase::changeTrace(const std::function<void()>& change) {
  // Asked once, so the will and did calls stay paired.
  const bool observed = hasObserversForKey("errorTrace");
  if (observed) willChangeValueForKey("errorTrace");
  change();
  if (observed) didChangeValueForKey("errorTrace");
}

void KTJsonBase::addErrorWithCode_description(unsigned code, const std::string& description) {
  Dictionary userInfo{{Value(NSLocalizedDescriptionKey), Value(description)}};
  if (hasTrace_ && !trace_.empty()) userInfo[Value(NSUnderlyingErrorKey)] = Value(trace_.back());
  auto record = NSError::errorWithDomain_code_userInfo(KTJSONErrorDomain, code, std::move(userInfo));
  changeTrace([&] {
    hasTrace_ = true;
    trace_.push_back(std::move(record));
  });
}

void KTJsonBase::clearErrorTrace() {
  // With nothing to clear, observers hear nothing.
  if (!hasTrace_) return;
  changeTrace([&] {
    hasTrace_ = false;
    trace_.clear();
  });
}

void KTJsonBase::copyErrorTrace(const KTJsonBase& other) {
  changeTrace([&] {
    hasTrace_ = other.hasTrace_;
    trace_ = other.trace_;
  });
}

Value KTJsonBase::valueForKey(std::string_view key) const {
  if (key != "errorTrace" || !hasTrace_) return {};
  Array records;
  for (const auto& record : trace_) records.emplace_back(record);
  return Value(std::move(records));
}

bool KTJsonBase::enterLevel() {
  ++depth_;
  // A limit of 0 or 10000 gives 4096. With 512, the 513th open level fails; its count is not taken
  // back here.
  const std::uint64_t limit = maxDepth() == 0 ? kDepthCeiling : std::min(maxDepth(), kDepthCeiling);
  if (depth_ > limit) {
    addErrorWithCode_description(7, "Nested too deep");
    return false;
  }
  return true;
}
