/*
 * Chooses the text an error shows, trying userInfo first and composing a general sentence only
 * when nothing there serves. The localized getters share one lookup that treats a missing key and
 * a non-string value alike, as empty text.
 */
#include "NSError.h"

namespace {
constexpr char kCouldNotComplete[] = "The operation couldn\u2019t be completed.";
}

NSError::NSError(std::string domain, std::int64_t code, Dictionary userInfo)
    : domain_(std::move(domain)), code_(code), userInfo_(std::move(userInfo)) {}

Ref<NSError> NSError::errorWithDomain_code_userInfo(std::string domain, std::int64_t code, Dictionary userInfo) {
  return std::make_shared<NSError>(std::move(domain), code, std::move(userInfo));
}

std::string NSError::userInfoText(const char* key) const {
  const auto found = userInfo_.find(Value(key));
  // Only a string is a text; a number or object under a text key is not shown.
  return found != userInfo_.end() ? found->second.string() : std::string();
}

std::string NSError::localizedDescription() const {
  // An empty description counts as absent, so it too falls through to the reason and then to the
  // domain and code.
  if (std::string text = userInfoText(NSLocalizedDescriptionKey); !text.empty()) return text;
  if (const std::string reason = localizedFailureReason(); !reason.empty())
    return std::string(kCouldNotComplete) + " " + reason;
  // With domain "D" and code 4 the sentence ends in " (D error 4.)".
  return std::string(kCouldNotComplete) + " (" + domain_ + " error " + std::to_string(code_) + ".)";
}

std::string NSError::localizedFailureReason() const { return userInfoText(NSLocalizedFailureReasonErrorKey); }

std::string NSError::localizedRecoverySuggestion() const { return userInfoText(NSLocalizedRecoverySuggestionErrorKey); }

bool NSError::isEqual(const NSObject& other) const {
  const auto* error = dynamic_cast<const NSError*>(&other);
  return error && error->domain_ == domain_ && error->code_ == code_ && Value(error->userInfo_) == Value(userInfo_);
}

// userInfo is left out of the hash: equal errors still hash alike, since equality requires the
// same domain and code, and errors differing only in userInfo merely collide.
std::size_t NSError::hash() const { return std::hash<std::string>()(domain_) ^ static_cast<std::size_t>(code_); }

std::string NSError::description() const {
  return "Error Domain=" + domain_ + " Code=" + std::to_string(code_) + " \"" + localizedDescription() +
         "\" UserInfo=" + Value(userInfo_).description();
}
