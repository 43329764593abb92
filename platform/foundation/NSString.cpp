/*
 * Reads, searches, cuts and escapes UTF-8 text while callers count in UTF-16 units. Everything
 * that counts or validates goes through one strict decoder, which steps a byte offset forward and
 * reports how each character read; the counting loops add one or two units for it. Searching,
 * splitting and path work run on raw bytes, since an ASCII byte such as '/' or '.' never occurs
 * inside a multi-byte UTF-8 sequence. Byte positions become unit positions only when a range is
 * handed back. Nothing here keeps state between calls, and results are new strings rather than
 * views of the argument.
 */
#include "NSString.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "NSCharacterSet.h"
#include "NSPathUtilities.h"
#include "Value.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one character strictly: overlong forms, surrogates and values beyond U+10FFFF are
// invalid, so that every text has exactly one reading and lengths agree with the platform's.
char32_t decode(std::string_view s, std::size_t& i, bool& valid) {
  // Failure is the default, so each early return below reports it; only the two complete reads set
  // it to true.
  valid = false;
  // At the end the offset stays where it is, so a caller's loop must test the offset against the
  // size itself.
  if (i >= s.size()) return 0;
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) {
    ++i;
    valid = true;
    return b0;
  }
  std::size_t extra;
  char32_t c;
  // The least value that needs this many bytes. C0 80 decodes to 0, which is below 0x80, and is
  // refused as overlong.
  char32_t smallest;
  if ((b0 & 0xE0) == 0xC0) {
    extra = 1, c = b0 & 0x1F, smallest = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2, c = b0 & 0x0F, smallest = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3, c = b0 & 0x07, smallest = 0x10000;
  } else {
    // A continuation byte without a lead, or a byte from 0xF8 up, cannot begin a character.
    ++i;
    return kReplacement;
  }
  // Compared as a subtraction that cannot wrap, as i is below the size here. E2 82 at the end of
  // the text needs 2 more bytes but has 2 in total, so it is cut short.
  if (extra >= s.size() - i) {
    ++i;
    return kReplacement;
  }
  for (std::size_t k = 1; k <= extra; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) {
      ++i;
      return kReplacement;
    }
    c = (c << 6) | (b & 0x3F);
  }
  // Only the lead byte is passed over, so the rest is read again from the next byte: the surrogate
  // form ED A0 80 yields three replacement characters, three units in all.
  if (c < smallest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++i;
    return kReplacement;
  }
  i += extra + 1;
  valid = true;
  return c;
}

std::size_t unitsOf(char32_t c) { return c >= 0x10000 ? 2 : 1; }

// The byte offset of the character holding the UTF-16 index (rounded down to its start); the
// end of the text when the index lies beyond it.
std::size_t byteOffsetForIndex(std::string_view s, std::size_t index) {
  // In "a😀b", index 2 falls inside the emoji: 1 + 2 > 2 returns byte 1, its start. Index 3 gets
  // past it and returns byte 5, where "b" begins.
  std::size_t units = 0;
  for (std::size_t i = 0; i < s.size();) {
    std::size_t next = i;
    const std::size_t w = unitsOf(NSString::decodeCharacter(s, next));
    if (units + w > index) return i;
    units += w;
    i = next;
  }
  return s.size();
}

bool isValidUTF8(std::string_view s) {
  bool valid = true;
  for (std::size_t i = 0; i < s.size() && valid;) decode(s, i, valid);
  return valid;
}

template <class T>
NSComparisonResult orderOf(const T& a, const T& b) {
  const auto order = a <=> b;
  return order < 0 ? NSOrderedAscending : (order > 0 ? NSOrderedDescending : NSOrderedSame);
}

char hexDigit(unsigned v) { return "0123456789ABCDEF"[v & 0xF]; }

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool isAcceptable(std::string_view bytes, NSStringEncoding encoding) {
  // Every encoding other than ASCII is checked as UTF-8.
  if (encoding == NSASCIIStringEncoding)
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  return isValidUTF8(bytes);
}

// Stops at one character so that "/" and "//" both end as the root, not as empty text. The result
// points into the caller's bytes.
std::string_view stringWithoutTrailingSlashes(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  return path;
}

}  // namespace

namespace NSString {

// The leading :: picks the file's own helper; without it the function would call itself.
bool isValidUTF8(std::string_view s) { return ::isValidUTF8(s); }

char32_t decodeCharacter(std::string_view s, std::size_t& offset) {
  bool valid;
  return decode(s, offset, valid);
}

void appendCharacter(std::string& out, char32_t c) {
  // Replaced before encoding, so what is appended always passes the strict decoder.
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    // U+20AC splits into 2, 2 and 0x2C, giving E2 82 AC.
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::size_t length(std::string_view s) {
  std::size_t units = 0;
  for (std::size_t i = 0; i < s.size();) units += unitsOf(decodeCharacter(s, i));
  return units;
}

char16_t characterAtIndex(std::string_view s, std::size_t index) {
  std::size_t units = 0;
  for (std::size_t i = 0; i < s.size();) {
    const char32_t c = decodeCharacter(s, i);
    if (c < 0x10000) {
      if (units == index) return static_cast<char16_t>(c);
      ++units;
    } else {
      // U+1F600 leaves 0xF600: the upper ten bits, 0x3D, give D83D and the lower ten, 0x200, give
      // DE00.
      const char32_t v = c - 0x10000;
      if (units == index) return static_cast<char16_t>(0xD800 + (v >> 10));
      if (units + 1 == index) return static_cast<char16_t>(0xDC00 + (v & 0x3FF));
      units += 2;
    }
    if (units > index) break;
  }
  return 0;
}

std::string substringFromIndex(std::string_view s, std::size_t index) {
  return std::string(s.substr(byteOffsetForIndex(s, index)));
}

std::string substringToIndex(std::string_view s, std::size_t index) {
  return std::string(s.substr(0, byteOffsetForIndex(s, index)));
}

bool hasPrefix(std::string_view s, std::string_view prefix) { return !prefix.empty() && s.starts_with(prefix); }

bool hasSuffix(std::string_view s, std::string_view suffix) { return !suffix.empty() && s.ends_with(suffix); }

// UTF-8 byte order is code point order, so the bytes can be compared directly.
NSComparisonResult compare(std::string_view a, std::string_view b) { return orderOf(a, b); }

NSRange rangeOfString(std::string_view s, std::string_view target) {
  // A plain find would report an empty target at position 0.
  const std::size_t at = target.empty() ? std::string_view::npos : s.find(target);
  if (at == std::string_view::npos) return {NSNotFound, 0};
  // The byte position becomes units by measuring the text before it: "a" in "éa" is at byte 2 but
  // location 1.
  return {length(s.substr(0, at)), length(target)};
}

NSRange rangeOfCharacterFromSet(std::string_view s, const NSCharacterSet& set) {
  std::size_t units = 0;
  for (std::size_t i = 0; i < s.size();) {
    const char32_t c = decodeCharacter(s, i);
    if (set.characterIsMember(c)) return {units, unitsOf(c)};
    units += unitsOf(c);
  }
  return {NSNotFound, 0};
}

std::vector<std::string> componentsSeparatedByString(std::string_view s, std::string_view separator) {
  // An empty separator would match at the same place forever, and the loop below would not end.
  if (separator.empty()) return {std::string(s)};
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t at; (at = s.find(separator, start)) != std::string_view::npos; start = at + separator.size())
    parts.emplace_back(s.substr(start, at - start));
  // The rest is added even when empty, so n separators give n + 1 parts: "a,,b" gives "a", "",
  // "b".
  parts.emplace_back(s.substr(start));
  return parts;
}

std::string stringByReplacingOccurrencesOfString_withString(std::string_view s, std::string_view target,
                                                             std::string_view replacement) {
  if (target.empty()) return std::string(s);
  std::string out;
  std::size_t start = 0;
  // The search resumes after the match in the source, so inserted text is not searched again and
  // replacing "a" with "aa" ends.
  for (std::size_t at; (at = s.find(target, start)) != std::string_view::npos; start = at + target.size()) {
    out.append(s.substr(start, at - start));
    out.append(replacement);
  }
  out.append(s.substr(start));
  return out;
}

int intValue(std::string_view s) {
  const std::int64_t v = Value(s).integerValue();
  // Clamped while still 64 bits wide; a bare cast would lose the upper bits.
  return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX));
}

float floatValue(std::string_view s) { return Value(s).floatValue(); }

std::optional<std::string> initWithBytes_length_encoding(const void* bytes, std::size_t length,
                                                         NSStringEncoding encoding) {
  // Null with length 0 is accepted and gives an empty string.
  if (!bytes && length) return std::nullopt;
  const std::string_view text(static_cast<const char*>(bytes), length);
  if (!isAcceptable(text, encoding)) return std::nullopt;
  return std::string(text);
}

std::vector<std::string> pathComponents(std::string_view path) {
  std::vector<std::string> parts;
  if (path.empty()) return parts;
  if (path.front() == '/') parts.emplace_back("/");
  for (const std::string& piece : componentsSeparatedByString(path, "/"))
    if (!piece.empty()) parts.push_back(piece);
  // The size test keeps "/" from yielding its root twice. "/tmp//a/" gives "/", "tmp", "a", "/".
  if (path.size() > 1 && path.back() == '/') parts.emplace_back("/");
  return parts;
}

std::string lastPathComponent(std::string_view path) {
  const std::string_view trimmed = stringWithoutTrailingSlashes(path);
  // Cutting after the last slash would leave the root with an empty name.
  if (trimmed == "/") return "/";
  const std::size_t slash = trimmed.rfind('/');
  return std::string(slash == std::string_view::npos ? trimmed : trimmed.substr(slash + 1));
}

std::string pathExtension(std::string_view path) {
  const std::string last = lastPathComponent(path);
  const std::size_t dot = last.rfind('.');
  return (dot == std::string::npos || dot == 0) ? "" : last.substr(dot + 1);
}

std::string stringByDeletingPathExtension(std::string_view path) {
  const std::string_view trimmed = stringWithoutTrailingSlashes(path);
  const std::size_t slash = trimmed.rfind('/');
  const std::size_t componentStart = slash == std::string_view::npos ? 0 : slash + 1;
  const std::size_t dot = trimmed.rfind('.');
  // Covers a dot in an earlier folder ("a.b/c": dot 1, component at 4) as well as one that begins
  // the name.
  if (dot == std::string_view::npos || dot <= componentStart) return std::string(trimmed);
  return std::string(trimmed.substr(0, dot));
}

std::string stringByDeletingLastPathComponent(std::string_view path) {
  const std::string_view trimmed = stringWithoutTrailingSlashes(path);
  if (trimmed == "/") return "/";
  const std::size_t slash = trimmed.rfind('/');
  if (slash == std::string_view::npos) return "";
  if (slash == 0) return "/";
  // Trimmed again because separators may be doubled: "a//b" is cut to "a/" and then to "a".
  return std::string(stringWithoutTrailingSlashes(trimmed.substr(0, slash)));
}

std::string stringByAppendingPathComponent(std::string_view path, std::string_view component) {
  while (!component.empty() && component.front() == '/') component.remove_prefix(1);
  std::string out(stringWithoutTrailingSlashes(path));
  // An empty path gets no slash, which would turn a relative result into an absolute one.
  if (!out.empty() && out.back() != '/') out += '/';
  out += component;
  return std::string(stringWithoutTrailingSlashes(out));
}

std::string stringByExpandingTildeInPath(std::string_view path) { return expandTildeInContainer(std::string(path)); }

std::optional<std::string> stringByReplacingPercentEscapesUsingEncoding(std::string_view s, NSStringEncoding encoding) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '%') {
      out += s[i];
      continue;
    }
    // The sign and both digits must be present before they are read.
    if (s.size() - i < 3) return std::nullopt;
    const int high = hexValue(s[i + 1]);
    const int low = hexValue(s[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    out += static_cast<char>(high * 16 + low);
    i += 2;
  }
  // Checked only once all is decoded, as one character may span several escapes: %C3%A9 is valid
  // only as a pair.
  if (!isAcceptable(out, encoding)) return std::nullopt;
  return out;
}

}  // namespace NSString

std::string CFURLCreateStringByAddingPercentEscapes(std::string_view s,
                                                    std::string_view legalURLCharactersToBeEscaped) {
  // Characters a URL may hold literally; all others are always escaped.
  static constexpr std::string_view kLegalPunctuation = "-._~!*'();:@&=+$,/?#[]%";
  std::string out;
  out.reserve(s.size());
  for (const char ch : s) {
    const auto b = static_cast<unsigned char>(ch);
    const bool alphanumeric = (b >= '0' && b <= '9') || (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z');
    const bool legal = b < 0x80 && (alphanumeric || kLegalPunctuation.find(ch) != std::string_view::npos);
    // '%' counts as legal, so "%20" passes unchanged unless the caller lists '%'; then it becomes
    // "%2520".
    if (legal && legalURLCharactersToBeEscaped.find(ch) == std::string_view::npos) {
      out += ch;
    } else {
      out += '%';
      // Works byte by byte, so "é" (C3 A9) becomes "%C3%A9"; hexDigit masks off the upper half
      // itself.
      out += hexDigit(b >> 4);
      out += hexDigit(b);
    }
  }
  return out;
}
