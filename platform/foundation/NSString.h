#pragma once
// The platform's string operations over UTF-8 std::string, as free functions named after the
// selectors they stand for (`rangeOfString:` → NSString::rangeOfString(s, target)).
//
// Lengths, indices and ranges count UTF-16 code units, as the platform does: "é" has length 1
// and a character outside the Basic Multilingual Plane (an emoji) has length 2. An index that
// falls inside such a character is taken as the start of that character, so a UTF-8 sequence is
// never split. A byte that is not part of a valid UTF-8 sequence counts as one unit and reads as
// U+FFFD. Every operation is total: out-of-range indices are clamped, nothing throws.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "NSDate.h"  // NSComparisonResult

class NSCharacterSet;

// A range of UTF-16 units; location is NSNotFound when a search finds nothing.
struct NSRange {
  std::size_t location = 0;
  std::size_t length = 0;
  friend bool operator==(const NSRange&, const NSRange&) = default;
};
inline constexpr std::size_t NSNotFound = 0x7fffffffffffffff;

enum NSStringEncoding : unsigned { NSASCIIStringEncoding = 1, NSUTF8StringEncoding = 4 };

namespace NSString {

// --- Measuring and indexing (UTF-16 units) ---
std::size_t length(std::string_view s);
// The UTF-16 unit at the index (one half of a surrogate pair for characters beyond U+FFFF);
// 0 when the index is out of range.
char16_t characterAtIndex(std::string_view s, std::size_t index);
std::string substringFromIndex(std::string_view s, std::size_t index);
std::string substringToIndex(std::string_view s, std::size_t index);

// --- Comparing and searching ---
// The platform answers NO for an empty prefix or suffix.
bool hasPrefix(std::string_view s, std::string_view prefix);
bool hasSuffix(std::string_view s, std::string_view suffix);
// By character value.
NSComparisonResult compare(std::string_view a, std::string_view b);
// By character value after Unicode's full case folding ("ß" matches "ss").
NSComparisonResult caseInsensitiveCompare(std::string_view a, std::string_view b);
// The order a word list shows to a reader (Unicode's collation): case and accents are ignored
// first (so "émile" sorts between "Emil" and "Emma"), punctuation and spaces come before digits,
// digits before letters; accents then break ties; case never does.
NSComparisonResult localizedCaseInsensitiveCompare(std::string_view a, std::string_view b);
// The first occurrence; {NSNotFound, 0} when absent or when the target is empty.
NSRange rangeOfString(std::string_view s, std::string_view target);
NSRange rangeOfCharacterFromSet(std::string_view s, const NSCharacterSet& set);

// --- Pieces ---
// An empty separator gives the whole string as the only component.
std::vector<std::string> componentsSeparatedByString(std::string_view s, std::string_view separator);
std::string stringByReplacingOccurrencesOfString_withString(std::string_view s, std::string_view target,
                                                             std::string_view replacement);

// --- Direction ---
// The text to set into a sentence (a player's name in "%@ IS WAITING ON YOU"): between a first-
// strong isolate and its end when it holds a right-to-left letter or a direction control, so that
// it reads in its own direction and the sentence in the sentence's; as it is otherwise, since a
// left-to-right text cannot turn the game's left-to-right sentences around.
std::string isolatedInSentence(std::string_view text);

// --- Case: Unicode's full case mapping of every script ("ß" upper-cases to "SS", Greek loses its
// accents in capitals); bytes that are not UTF-8 are kept ---
std::string uppercaseString(std::string_view s);
std::string lowercaseString(std::string_view s);

// --- Numbers from text, always in the C locale ---
// The leading integer after white space; 0 when there is none; saturates at the 32-bit limits.
int intValue(std::string_view s);
// The leading decimal number after white space; 0 when there is none.
float floatValue(std::string_view s);

// --- Encodings ---
// The text of the bytes in the encoding; nullopt when they are not valid in it (UTF-8 is
// checked strictly; ASCII takes bytes below 0x80 only).
std::optional<std::string> initWithBytes_length_encoding(const void* bytes, std::size_t length,
                                                         NSStringEncoding encoding);

// --- Paths ('/'-separated; a trailing '/' is ignored except for the root) ---
// "/tmp/a.txt" → {"/", "tmp", "a.txt"}; a trailing '/' adds a last component "/".
std::vector<std::string> pathComponents(std::string_view path);
std::string lastPathComponent(std::string_view path);
// The text after the last '.' of the last component; "" when there is none or when the only
// '.' begins the component (".profile").
std::string pathExtension(std::string_view path);
std::string stringByDeletingPathExtension(std::string_view path);
std::string stringByDeletingLastPathComponent(std::string_view path);
std::string stringByAppendingPathComponent(std::string_view path, std::string_view component);
// "~" and "~/…" become the game's home folder, which is its container (NSHomeDirectory), not
// the user's: the game's files never land outside it. Any other path, "~name/…" included, is
// returned unchanged.
std::string stringByExpandingTildeInPath(std::string_view path);

// --- URL percent escapes (UTF-8) ---
// "%XX" sequences decoded to bytes; nullopt when an escape is broken ("%4", "%zz") or when the
// decoded bytes are not valid UTF-8. '+' stays '+'.
std::optional<std::string> stringByReplacingPercentEscapesUsingEncoding(std::string_view s,
                                                                        NSStringEncoding encoding = NSUTF8StringEncoding);

// --- UTF-8 helpers shared by the other string files ---
// The character starting at the byte offset, which then moves past it; an invalid byte reads as
// U+FFFD and is passed over alone.
char32_t decodeCharacter(std::string_view s, std::size_t& offset);
// Appends the UTF-8 form of a character; a value that is no character appends U+FFFD.
void appendCharacter(std::string& out, char32_t c);
// Whether the bytes are UTF-8 text throughout (no stray, overlong or surrogate sequence).
bool isValidUTF8(std::string_view s);

}  // namespace NSString

// Escapes every byte that a URL cannot hold literally (space, quotes, '<', '>', '\\', '^', '`',
// '{', '|', '}', control bytes and every byte of a non-ASCII character) and, besides, every
// character of legalURLCharactersToBeEscaped, as "%XX" with upper-case hex. With
// "!*'();:@&=+$,/?%#[]" only letters, digits and "-._~" stay as they are.
std::string CFURLCreateStringByAddingPercentEscapes(std::string_view s,
                                                    std::string_view legalURLCharactersToBeEscaped);
