/*
 * Checks how NSError words itself and when two errors count as equal. The description is chosen in
 * steps: a description text in userInfo is used whole, otherwise a failure reason completes a
 * general sentence, otherwise the domain and code do. Equality is tested through Value, the
 * wrapper in which errors are stored in a userInfo.
 */
#include <gtest/gtest.h>

#include "NSError.h"

TEST(Error, DescribesItselfFromUserInfoOrDomainAndCode) {
  const auto bare = NSError::errorWithDomain_code_userInfo("facebookErrDomain", 10000);
  EXPECT_EQ(bare->domain(), "facebookErrDomain");
  EXPECT_EQ(bare->code(), 10000);
  EXPECT_EQ(bare->localizedDescription(), "The operation couldn\u2019t be completed. (facebookErrDomain error 10000.)");
  // Absent texts read as empty strings, while the description always has a fallback.
  EXPECT_EQ(bare->localizedFailureReason(), "");
  EXPECT_EQ(bare->localizedRecoverySuggestion(), "");

  const auto explained = NSError::errorWithDomain_code_userInfo(
      "SKErrorDomain", 2,
      {{NSLocalizedFailureReasonErrorKey, "Payment cancelled"}, {NSLocalizedRecoverySuggestionErrorKey, "Try later"}});
  EXPECT_EQ(explained->localizedFailureReason(), "Payment cancelled");
  EXPECT_EQ(explained->localizedRecoverySuggestion(), "Try later");
  EXPECT_EQ(explained->localizedDescription(), "The operation couldn\u2019t be completed. Payment cancelled");

  const auto described = NSError::errorWithDomain_code_userInfo(
      "GKErrorDomain", -1009, {{NSLocalizedDescriptionKey, "No connection"}, {NSUnderlyingErrorKey, bare}});
  EXPECT_EQ(described->localizedDescription(), "No connection");
  EXPECT_EQ(Value(described->userInfo())[NSUnderlyingErrorKey].objectAs<NSError>(), bare);
  EXPECT_NE(described->description().find("Code=-1009"), std::string::npos);

  // A text key holding no text is not shown.
  const auto odd = NSError::errorWithDomain_code_userInfo("d", 1, {{NSLocalizedDescriptionKey, 5}});
  // The number 5 under the description key is passed over, so the wording falls back to domain and
  // code.
  EXPECT_EQ(odd->localizedDescription(), "The operation couldn\u2019t be completed. (d error 1.)");
}

TEST(Error, EqualByContentInsideValues) {
  const auto a = NSError::errorWithDomain_code_userInfo("facebookErrDomain", 190, {{"error_msg", "expired"}});
  const auto b = NSError::errorWithDomain_code_userInfo("facebookErrDomain", 190, {{"error_msg", "expired"}});
  const auto c = NSError::errorWithDomain_code_userInfo("facebookErrDomain", 190, {{"error_msg", "other"}});
  EXPECT_EQ(Value(a), Value(b));
  // c differs from a in userInfo alone, so domain and code are not enough for equality.
  EXPECT_NE(Value(a), Value(c));
  // Equal errors must hash alike; c's hash is not compared, since unequal objects may share one.
  EXPECT_EQ(a->hash(), b->hash());
}
