/*
 * Tests text for reading the same both ways, byte by byte and case-sensitively, and scores words
 * from a table of letter tiers passed in by the caller.
 */
#include "WordValue.h"

#include <cstring>
#include <string>

#include "NSString.h"

bool isPalindrome(const char* text) {
  if (!text) return false;
  const std::size_t length = std::strlen(text);
  for (std::size_t i = 0; i < length / 2; ++i)
    if (text[i] != text[length - 1 - i]) return false;
  return true;
}

int calculatePlainWordValueFor(std::string_view word, const LetterTierTable& letterTiers) {
  const std::string lower = NSString::lowercaseString(word);
  if (lower.empty()) return 0;
  int sum = 0;
  for (char c : lower) {
    if (c < 'a' || c > 'z') continue;
    const int tier = letterTiers[static_cast<std::size_t>(c - 'a')];
    if (tier >= 1 && tier <= 4) sum += 1 << (tier - 1);
  }
  // Tiers 1, 1 and 2 give (1 + 1 + 2) × 3 = 12. Skipped characters still count in the length.
  return sum * static_cast<int>(NSString::length(lower));
}
