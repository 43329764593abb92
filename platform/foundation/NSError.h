#pragma once
// A failure report: a domain naming who failed, a code within it, and a userInfo dictionary of
// texts and the error beneath it. Travels inside a Value (under NSUnderlyingErrorKey, say).
#include <cstdint>
#include <string>

#include "Value.h"

inline constexpr char NSLocalizedDescriptionKey[] = "NSLocalizedDescription";
inline constexpr char NSLocalizedFailureReasonErrorKey[] = "NSLocalizedFailureReason";
inline constexpr char NSLocalizedRecoverySuggestionErrorKey[] = "NSLocalizedRecoverySuggestion";
inline constexpr char NSUnderlyingErrorKey[] = "NSUnderlyingError";

class NSError : public NSObject {
 public:
  NSError(std::string domain, std::int64_t code, Dictionary userInfo);

  static Ref<NSError> errorWithDomain_code_userInfo(std::string domain, std::int64_t code, Dictionary userInfo = {});

  const std::string& domain() const { return domain_; }
  std::int64_t code() const { return code_; }
  const Dictionary& userInfo() const { return userInfo_; }

  // The userInfo's description when it holds one; else the platform's general sentence, with the
  // failure reason when there is one, or with the domain and code.
  std::string localizedDescription() const;
  // The userInfo texts; "" when absent.
  std::string localizedFailureReason() const;
  std::string localizedRecoverySuggestion() const;

  std::string className() const override { return "NSError"; }
  // Equal when domain, code and userInfo are.
  bool isEqual(const NSObject& other) const override;
  std::size_t hash() const override;
  std::string description() const override;

 private:
  std::string userInfoText(const char* key) const;

  std::string domain_;
  std::int64_t code_;
  Dictionary userInfo_;
};
