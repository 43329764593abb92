#pragma once
// What the JSON reader, writer and facade share: the error trace of the operation in progress
// (or the last one) and the depth limit.
//
// The trace lists error records from the innermost cause to the outermost context; each record
// but the first carries the one before it as its underlying error, so the last leads back to the
// first. The trace is absent (null) while there is no error; observers of "errorTrace" hear
// every change (valueForKey answers the records as an array).
//
// maxDepth limits the nesting of arrays and objects (512 by default). 0 asks for no limit, but
// the program's stack has one: kDepthCeiling then still stops reader and writer with code 7.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "KeyValueObserving.h"
#include "NSError.h"

inline constexpr char KTJSONErrorDomain[] = "org.vandrell.JSON.ErrorDomain";

class KTJsonBase : public NSObject, public NSKeyValueObservable {
 public:
  static constexpr std::uint64_t kDefaultMaxDepth = 512;
  static constexpr std::uint64_t kDepthCeiling = 4096;

  KTJsonBase() = default;
  virtual void init() { setMaxDepth(kDefaultMaxDepth); }

  void addErrorWithCode_description(unsigned code, const std::string& description);
  void clearErrorTrace();
  // Null while there is no error.
  const std::vector<Ref<NSError>>* errorTrace() const { return hasTrace_ ? &trace_ : nullptr; }

  virtual std::uint64_t maxDepth() const { return maxDepth_; }
  virtual void setMaxDepth(std::uint64_t depth) { maxDepth_ = depth; }

  Value valueForKey(std::string_view key) const override;
  std::string className() const override { return "KTJsonBase"; }

 protected:
  // Opens one level of nesting: false (with code 7 recorded) when it goes too deep.
  bool enterLevel();
  void leaveLevel() { --depth_; }
  // Replaces the trace with a copy of another's (the facade keeps its parts' failures).
  void copyErrorTrace(const KTJsonBase& other);

  std::uint64_t depth_ = 0;

 private:
  void changeTrace(const std::function<void()>& change);

  std::vector<Ref<NSError>> trace_;
  bool hasTrace_ = false;
  std::uint64_t maxDepth_ = kDefaultMaxDepth;
};
