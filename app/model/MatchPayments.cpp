/*
 * Keeps the identifiers of paid matches as one list in the user defaults, oldest first; claim
 * tests and extends it, claimed only reads it.
 */
#include "model/MatchPayments.h"

#include "NSUserDefaults.h"

namespace {
constexpr const char* kPaidMatchesKey = "paidMatches";
}  // namespace

bool MatchPayments::claim(const std::string& matchID) {
  if (matchID.empty()) return true;
  const auto defaults = NSUserDefaults::standardUserDefaults();
  // Entries that are not strings (a damaged default) are dropped, not trusted.
  Array paid;
  for (const Value& entry : defaults->arrayForKey(kPaidMatchesKey).value_or(Array{})) {
    if (!entry.isString()) continue;
    // Returns before anything is written, so a repeated claim leaves the stored list and its order
    // as they were.
    if (entry.string() == matchID) return false;
    paid.push_back(entry);
  }
  paid.push_back(Value(matchID));
  // New identifiers join at the back, so the oldest go first: 1,001 entries lose the one in front.
  if (paid.size() > kKept) paid.erase(paid.begin(), paid.begin() + static_cast<std::ptrdiff_t>(paid.size() - kKept));
  defaults->setObject_forKey(Value(std::move(paid)), kPaidMatchesKey);
  defaults->synchronizeBehind();
  return true;
}

bool MatchPayments::claimed(const std::string& matchID) {
  for (const Value& entry : NSUserDefaults::standardUserDefaults()->arrayForKey(kPaidMatchesKey).value_or(Array{}))
    if (entry.isString() && entry.string() == matchID) return true;
  return false;
}
