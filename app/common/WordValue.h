#pragma once
// The plain value of a word, as the look-up screen shows it, the palindrome test, and the
// letters the board balances its new tiles by.
#include <array>
#include <string_view>

// The vowels ('y' is not one) and the letters rare enough to carry the two-player game's big
// multipliers, in lower case.
inline constexpr std::string_view kVowels = "aeiou";
inline constexpr std::string_view kRareLetters = "jqvxz";
constexpr bool isVowel(char c) { return c != '\0' && kVowels.find(c) != std::string_view::npos; }
constexpr bool isRareLetter(char c) { return c != '\0' && kRareLetters.find(c) != std::string_view::npos; }

// Score tier (1 to 4) of each letter 'a' to 'z'.
using LetterTierTable = std::array<int, 26>;

// YES when the text reads the same both ways (an empty or one-letter text does). Null is not one.
bool isPalindrome(const char* text);
// The sum over the letters of 1, 2, 4 or 8 for tier 1, 2, 3 or 4, times the word's length; the
// word is lower-cased first. Letters outside 'a' to 'z' and tiers outside 1 to 4 add nothing.
int calculatePlainWordValueFor(std::string_view word, const LetterTierTable& letterTiers);
