/*
 * Keeps the decoded characters as a sorted vector, so that membership is a binary search.
 */
#include "NSCharacterSet.h"

#include <algorithm>

#include "NSString.h"

NSCharacterSet NSCharacterSet::characterSetWithCharactersInString(std::string_view characters) {
  NSCharacterSet set;
  for (std::size_t i = 0; i < characters.size();) set.members_.push_back(NSString::decodeCharacter(characters, i));
  std::sort(set.members_.begin(), set.members_.end());
  // unique drops only neighbouring repeats, so the sort must come first: "abca" becomes a, b, c.
  set.members_.erase(std::unique(set.members_.begin(), set.members_.end()), set.members_.end());
  return set;
}

bool NSCharacterSet::characterIsMember(char32_t c) const {
  return std::binary_search(members_.begin(), members_.end(), c);
}
