/*
 * Parses JSON text by recursive descent over one cursor, c_, bounded by end_. fragmentWithString()
 * sets both, scanValue() picks a scanner by the first character, and arrays and objects call
 * scanValue() again for their contents. The scanners return false on failure after adding an error
 * record, and each caller may add its own context as the calls unwind. The cursor is not rewound
 * after a failure, so the whole parse ends there.
 */
#include "KTJsonParser.h"

#include <cstring>

#include "NSString.h"

namespace {
// The C locale's white-space class; bytes from 0x80 up never are.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The stop bytes of a string run: the quotation mark, the backslash and the control bytes
// (the text's end stops a run too).
struct StopBytes {
  bool stop[256] = {};
  constexpr StopBytes() {
    // The index is cast to unsigned because a plain char may be negative from 0x80 up.
    stop[static_cast<unsigned char>('"')] = true;
    stop[static_cast<unsigned char>('\\')] = true;
    for (int b = 0; b < 0x20; ++b) stop[b] = true;
  }
};
constexpr StopBytes kCtrl;

// Well-formed UTF-8: no stray continuation bytes, no over-long forms, no surrogates, nothing
// above U+10FFFF.
bool isUtf8(std::string_view s) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const auto* end = p + s.size();
  while (p < end) {
    if (*p < 0x80) {
      ++p;
      continue;
    }
    int extra;
    unsigned min;
    unsigned cp;
    // The lead byte gives the number of continuation bytes, the smallest code point that needs
    // this length, and the first payload bits.
    if ((*p & 0xE0) == 0xC0) extra = 1, min = 0x80, cp = *p & 0x1F;
    else if ((*p & 0xF0) == 0xE0) extra = 2, min = 0x800, cp = *p & 0x0F;
    else if ((*p & 0xF8) == 0xF0) extra = 3, min = 0x10000, cp = *p & 0x07;
    else return false;
    // The sequence needs extra + 1 bytes, so a lead byte cut off by the end of the text is refused
    // before p[i] is read.
    if (end - p <= extra) return false;
    for (int i = 1; i <= extra; ++i) {
      if ((p[i] & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (p[i] & 0x3F);
    }
    // The minimum catches over-long forms: C0 80 decodes to 0, below 0x80.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    p += extra + 1;
  }
  return true;
}

std::string hex(unsigned value) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%x", value);
  return buf;
}
}  // namespace

Ref<KTJsonParser> KTJsonParser::create() {
  auto parser = std::make_shared<KTJsonParser>();
  parser->init();
  return parser;
}

std::optional<Value> KTJsonParser::objectWithString(std::optional<std::string_view> text) {
  auto value = fragmentWithString(text);
  if (!value) return std::nullopt;
  // The scalar has been parsed in full by now, so malformed text reports its own error and only a
  // well-formed scalar such as 42 gets code 4.
  if (!value->isDictionary() && !value->isArray()) {
    addErrorWithCode_description(4, "Valid fragment, but not JSON");
    return std::nullopt;
  }
  return value;
}

std::optional<Value> KTJsonParser::fragmentWithString(std::optional<std::string_view> text) {
  // Must precede the first error, or records of an earlier parse would become the cause of this
  // one.
  clearErrorTrace();
  if (!text || !isUtf8(*text)) {
    addErrorWithCode_description(12, "Input was 'nil'");
    return std::nullopt;
  }
  // A failed parse returns without leaveLevel() and leaves the count raised, so it starts afresh
  // here.
  depth_ = 0;
  c_ = text->data();
  // Without a NUL, find() gives npos, the largest size, and min() keeps the full length.
  end_ = c_ + std::min(text->size(), text->find('\0'));
  Value value;
  const bool ok = scanValue(value) && scanIsAtEnd();
  // The cursor points into the caller's text, which may not outlive this call.
  c_ = end_ = nullptr;
  if (!ok) return std::nullopt;
  return value;
}

void KTJsonParser::skipWhitespace() {
  while (c_ < end_ && isSpace(*c_)) ++c_;
}

bool KTJsonParser::scanIsAtEnd() {
  skipWhitespace();
  if (c_ == end_) return true;
  addErrorWithCode_description(10, "Garbage after JSON");
  return false;
}

bool KTJsonParser::scanValue(Value& out) {
  skipWhitespace();
  const char ch = peek();
  // At the end peek() gave NUL without a byte to read, so the cursor must stay put.
  if (c_ < end_) ++c_;
  switch (ch) {
    case '"': {
      std::string s;
      if (!scanRestOfString(s)) return false;
      out = Value(std::move(s));
      return true;
    }
    case '[': return scanRestOfArray(out);
    case '{': return scanRestOfDictionary(out);
    case 't': return scanRestOfLiteral("rue", Value(true), "Expected 'true'", out);
    case 'f': return scanRestOfLiteral("alse", Value(false), "Expected 'false'", out);
    case 'n': return scanRestOfLiteral("ull", Value(), "Expected 'null'", out);
    case '+': addErrorWithCode_description(2, "Leading + disallowed in number"); return false;
    case '\0': addErrorWithCode_description(11, "Unexpected end of string"); return false;
    default:
      if (ch == '-' || isDigit(ch)) {
        // scanNumber() needs the whole text of the number, including the character taken above.
        --c_;
        return scanNumber(out);
      }
      addErrorWithCode_description(3, "Unrecognised leading character");
      return false;
  }
}

bool KTJsonParser::scanRestOfLiteral(std::string_view rest, Value value, const char* failure, Value& out) {
  // The length is tested first so that memcmp() cannot read past the end. What follows the word is
  // left to the caller: "[truefalse]" reads as two values.
  if (static_cast<std::size_t>(end_ - c_) < rest.size() || std::memcmp(c_, rest.data(), rest.size()) != 0) {
    addErrorWithCode_description(3, failure);
    return false;
  }
  c_ += rest.size();
  out = std::move(value);
  return true;
}

bool KTJsonParser::scanRestOfArray(Value& out) {
  if (!enterLevel()) return false;
  Array array;
  array.reserve(8);
  // "[1" leaves the loop and gets code 11 below. "[ " still enters it, so scanValue() reports the
  // end and the array adds its code 3.
  while (c_ < end_) {
    skipWhitespace();
    if (peek() == ']') {
      ++c_;
      leaveLevel();
      out = Value(std::move(array));
      return true;
    }
    Value element;
    if (!scanValue(element)) {
      addErrorWithCode_description(3, "Expected value while parsing array");
      return false;
    }
    array.push_back(std::move(element));
    if (!scanSeparator(']', "Trailing comma disallowed in array")) return false;
  }
  addErrorWithCode_description(11, "End of input while parsing array");
  return false;
}

bool KTJsonParser::scanRestOfDictionary(Value& out) {
  if (!enterLevel()) return false;
  Dictionary dictionary;
  for (;;) {
    if (c_ == end_) {
      addErrorWithCode_description(11, "End of input while parsing object");
      return false;
    }
    skipWhitespace();
    if (peek() == '}') {
      ++c_;
      leaveLevel();
      out = Value(std::move(dictionary));
      return true;
    }
    std::string key;
    // The comma operator steps over the opening quote before the string is scanned; a key that
    // fails to scan leaves its own records beneath this one.
    if (peek() != '"' || (++c_, !scanRestOfString(key))) {
      addErrorWithCode_description(3, "Object key string expected");
      return false;
    }
    skipWhitespace();
    if (peek() != ':') {
      addErrorWithCode_description(3, "Expected ':' separating key and value");
      return false;
    }
    ++c_;
    Value value;
    if (!scanValue(value)) {
      addErrorWithCode_description(3, "Object value expected for key: " + key);
      return false;
    }
    dictionary.insert_or_assign(Value(std::move(key)), std::move(value));
    if (!scanSeparator('}', "Trailing comma disallowed in object")) return false;
  }
}

// The comma after an element or member is optional; one right before the closing bracket fails.
bool KTJsonParser::scanSeparator(char close, const char* trailingComma) {
  skipWhitespace();
  if (peek() != ',') return true;
  ++c_;
  skipWhitespace();
  // Only a closing bracket is refused here. In "[1,,2]" the second comma passes and then fails in
  // scanValue() as a leading character.
  if (peek() != close) return true;
  addErrorWithCode_description(9, trailingComma);
  return false;
}

bool KTJsonParser::scanRestOfString(std::string& out) {
  out.reserve(16);
  for (;;) {
    // Ordinary bytes are gathered up to a stop byte and appended in one go. Multi-byte UTF-8
    // passes through unchanged, as its bytes are all 0x80 or above.
    const char* run = c_;
    while (c_ < end_ && !kCtrl.stop[static_cast<unsigned char>(*c_)]) ++c_;
    out.append(run, c_);
    const char ch = peek();
    if (ch == '"') {
      ++c_;
      return true;
    }
    // Text that ends within a run also lands here, because peek() yields NUL: an unclosed "abc
    // reports code 5 with 0x0. The end-of-text check below covers text that stops right after an
    // escape.
    if (ch != '\\') {
      addErrorWithCode_description(5, "Unescaped control character '0x" + hex(static_cast<unsigned char>(ch)) + "'");
      return false;
    }
    ++c_;
    const char e = peek();
    switch (e) {
      case '"':
      case '\\':
      case '/': out += e; break;
      case 'b': out += '\b'; break;
      case 'f': out += '\f'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'u':
        ++c_;
        if (!scanUnicodeChar(out)) {
          addErrorWithCode_description(6, "Broken unicode character");
          return false;
        }
        --c_;  // stands on the escape's last digit, stepped past below
        break;
      default:
        // The byte as a signed char widened to 16 bits: 0xc3 shows as ffc3.
        addErrorWithCode_description(
            8, "Illegal escape sequence '0x" + hex(static_cast<std::uint16_t>(static_cast<signed char>(e))) + "'");
        return false;
    }
    ++c_;
    if (c_ == end_) {
      addErrorWithCode_description(11, "Unexpected EOF while parsing string");
      return false;
    }
  }
}

// Expects the cursor just past the 'u' and, on success, leaves it after the last hex digit used,
// be that of one quad or of a surrogate pair.
bool KTJsonParser::scanUnicodeChar(std::string& out) {
  unsigned high = 0;
  if (!scanHexQuad(high)) {
    addErrorWithCode_description(6, "Missing hex quad");
    return false;
  }
  if (high < 0xD800 || high > 0xDFFF) {
    NSString::appendCharacter(out, high);
    return true;
  }
  // A low surrogate cannot come first.
  if (high >= 0xDC00) {
    addErrorWithCode_description(6, "Invalid high character in surrogate pair");
    return false;
  }
  unsigned low = 0;
  if (peek() != '\\' || (++c_, peek() != 'u') || (++c_, !scanHexQuad(low))) {
    addErrorWithCode_description(6, "Missing low character in surrogate pair");
    return false;
  }
  if (low < 0xDC00 || low > 0xDFFF) {
    addErrorWithCode_description(6, "Invalid low surrogate char");
    return false;
  }
  // Each half carries ten bits: D83D and DE00 give 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600.
  NSString::appendCharacter(out, 0x10000 + (high - 0xD800) * 0x400 + (low - 0xDC00));
  return true;
}

bool KTJsonParser::scanHexQuad(unsigned& out) {
  out = 0;
  for (int i = 0; i < 4; ++i) {
    const char ch = peek();
    unsigned digit;
    if (ch >= '0' && ch <= '9') digit = static_cast<unsigned>(ch - '0');
    else if (ch >= 'a' && ch <= 'f') digit = static_cast<unsigned>(ch - 'a' + 10);
    else if (ch >= 'A' && ch <= 'F') digit = static_cast<unsigned>(ch - 'A' + 10);
    else {
      addErrorWithCode_description(6, "Missing hex digit in quad");
      return false;
    }
    // For "00e9" the value runs 0, 0, 14, 14 * 16 + 9 = 233. Text that ends early fails above,
    // since NUL is no hex digit.
    out = out * 16 + digit;
    ++c_;
  }
  return true;
}

// Checks the number's grammar by moving the cursor, then converts the text it passed over.
// "-0.5e+3" is accepted, while "1." and "2e" fail for lack of digits.
bool KTJsonParser::scanNumber(Value& out) {
  const char* start = c_;
  if (peek() == '-') ++c_;
  if (peek() == '0') {
    ++c_;
    // A zero may stand alone or before a point or exponent, so "0.5" passes and "01" fails.
    if (isDigit(peek())) {
      addErrorWithCode_description(2, "Leading 0 disallowed in number");
      return false;
    }
  } else {
    if (!isDigit(peek())) {
      addErrorWithCode_description(2, "No digits after initial minus");
      return false;
    }
    while (isDigit(peek())) ++c_;
  }
  if (peek() == '.') {
    ++c_;
    if (!isDigit(peek())) {
      addErrorWithCode_description(2, "No digits after decimal point");
      return false;
    }
    while (isDigit(peek())) ++c_;
  }
  if (peek() == 'e' || peek() == 'E') {
    ++c_;
    if (peek() == '+' || peek() == '-') ++c_;
    if (!isDigit(peek())) {
      addErrorWithCode_description(2, "No digits after exponent");
      return false;
    }
    while (isDigit(peek())) ++c_;
  }
  // The slice ends at the first character that cannot continue the number; the caller judges what
  // comes next.
  const auto number = Decimal::fromString(std::string_view(start, static_cast<std::size_t>(c_ - start)));
  if (!number) {
    addErrorWithCode_description(2, "Failed creating decimal instance");
    return false;
  }
  out = Value(*number);
  return true;
}
