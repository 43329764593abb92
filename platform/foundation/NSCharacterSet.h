#pragma once
// A set of characters to search for with NSString::rangeOfCharacterFromSet. A plain value.
#include <string_view>
#include <vector>

class NSCharacterSet {
 public:
  NSCharacterSet() = default;

  // Every character of the UTF-8 text.
  static NSCharacterSet characterSetWithCharactersInString(std::string_view characters);

  bool characterIsMember(char32_t c) const;

 private:
  std::vector<char32_t> members_;  // sorted, no duplicates
};
