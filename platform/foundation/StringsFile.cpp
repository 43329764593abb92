/*
 * Turns the bytes of a string table into a map of keys and values, or into a reason why they
 * cannot be read. The bytes first become checked UTF-8, whichever encoding they came in, and a
 * Parser then walks that text once from front to back. Its methods share one position and one line
 * number: each starts where the one before stopped, and a false result ends the parse with the
 * error text already set.
 */
#include "StringsFile.h"

#include <cstdint>

#include "NSString.h"

namespace {

bool isHighSurrogate(char32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLowSurrogate(char32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// UTF-16 text (after its byte-order mark) as UTF-8; none when it is cut or a surrogate is
// unpaired.
std::optional<std::string> fromUtf16(std::string_view bytes, bool bigEndian) {
  if (bytes.size() % 2 != 0) return std::nullopt;
  auto unitAt = [&](std::size_t i) {
    const auto a = static_cast<std::uint8_t>(bytes[i]), b = static_cast<std::uint8_t>(bytes[i + 1]);
    // Bytes 00 41 make 0x0041 when big-endian and 0x4100 when little-endian.
    return static_cast<char32_t>(bigEndian ? (a << 8 | b) : (b << 8 | a));
  };
  std::string out;
  out.reserve(bytes.size() / 2);
  for (std::size_t i = 0; i < bytes.size(); i += 2) {
    char32_t unit = unitAt(i);
    if (isHighSurrogate(unit)) {
      // The size is even, so i + 2 inside the text means that both bytes of the second unit are
      // there.
      if (i + 2 >= bytes.size() || !isLowSurrogate(unitAt(i + 2))) return std::nullopt;
      // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The
      // second half is then skipped, or the next turn would refuse it as unpaired.
      unit = 0x10000 + ((unit - 0xD800) << 10) + (unitAt(i + 2) - 0xDC00);
      i += 2;
    } else if (isLowSurrogate(unit)) {
      return std::nullopt;
    }
    NSString::appendCharacter(out, unit);
  }
  return out;
}

// The table's text as checked UTF-8.
std::optional<std::string> stringsFileDecode(std::string_view bytes, std::string& why) {
  // Neither FE nor FF occurs in valid UTF-8, so these marks cannot be mistaken for the start of
  // UTF-8 text.
  if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
    std::optional<std::string> text = fromUtf16(bytes.substr(2), bytes[0] == '\xFE');
    if (!text) why = "malformed UTF-16";
    return text;
  }
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  std::optional<std::string> text = NSString::initWithBytes_length_encoding(bytes.data(), bytes.size(), NSUTF8StringEncoding);
  if (!text) why = "not valid UTF-8";
  return text;
}

class Parser {
 public:
  // Keeps a view and no copy: the text must outlive the parser.
  explicit Parser(std::string_view text) : text_(text) {}

  std::optional<StringsFile::Table> table() {
    StringsFile::Table entries;
    for (;;) {
      if (!skipBlanks()) return std::nullopt;
      // The end is accepted only here, between entries, so a file of nothing but blanks and
      // comments gives an empty table.
      if (atEnd()) return entries;
      std::string key, value;
      if (!quoted(key, "a quoted key")) return std::nullopt;
      if (!skipBlanks() || !expect('=', "'=' after the key")) return std::nullopt;
      if (!skipBlanks() || !quoted(value, "a quoted value")) return std::nullopt;
      // A missing ';' is reported on the line of the value it should end, not the next entry's.
      const int valueLine = line_;
      if (!skipBlanks()) return std::nullopt;
      if (atEnd() || peek() != ';') {
        line_ = valueLine;
        failed("expected ';' after the value");
        return std::nullopt;
      }
      advance();
      entries.insert_or_assign(std::move(key), std::move(value));
    }
  }

  const std::string& error() const { return error_; }

 private:
  bool atEnd() const { return pos_ >= text_.size(); }
  // Past the end this gives '\0', so looking ahead needs no check of the length; atEnd() tells the
  // end from a '\0' in the text.
  char peek(std::size_t ahead = 0) const { return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0'; }
  void advance() {
    // Line numbers depend on this count. Code that moves pos_ directly may do so only over
    // characters known not to be line breaks.
    if (text_[pos_++] == '\n') ++line_;
  }

  // Returns false so that a bool method can report and give up in one statement.
  bool failed(const std::string& why) {
    error_ = "line " + std::to_string(line_) + ": " + why;
    return false;
  }

  // White space and both kinds of comment.
  bool skipBlanks() {
    while (!atEnd()) {
      const char c = peek();
      if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v') {
        advance();
      } else if (c == '/' && peek(1) == '/') {
        while (!atEnd() && peek() != '\n') advance();
      } else if (c == '/' && peek(1) == '*') {
        const int start = line_;
        advance(), advance();
        while (!atEnd() && !(peek() == '*' && peek(1) == '/')) advance();
        if (atEnd()) {
          // Reported where the comment opens, since the scan has run to the end of the text by
          // now.
          line_ = start;
          return failed("comment not closed");
        }
        advance(), advance();
      } else {
        break;
      }
    }
    return true;
  }

  bool expect(char c, const char* what) {
    if (atEnd() || peek() != c) return failed(std::string("expected ") + what);
    advance();
    return true;
  }

  // Four hex digits of a \U escape; -1 when they are not there.
  long hexUnit() {
    long unit = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = peek(i);
      int digit;
      if (c >= '0' && c <= '9') digit = c - '0';
      else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
      else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
      else return -1;
      // For 00E9 the unit grows 0, 0, 14, 233.
      unit = unit * 16 + digit;
    }
    pos_ += 4;
    return unit;
  }

  // The escape after a backslash, appended to out.
  bool escape(std::string& out) {
    const char c = peek();
    advance();
    switch (c) {
      case 'n': out += '\n'; return true;
      case 't': out += '\t'; return true;
      case 'r': out += '\r'; return true;
      case 'U':
      case 'u': {
        const long unit = hexUnit();
        if (unit < 0) return failed("\\U needs four hex digits");
        char32_t character = static_cast<char32_t>(unit);
        if (isHighSurrogate(character) && peek() == '\\' && (peek(1) == 'U' || peek(1) == 'u')) {
          // Remembered because the second escape may turn out to be no low surrogate, and must
          // then still be there to read.
          const std::size_t before = pos_;
          pos_ += 2;
          const long low = hexUnit();
          if (low >= 0 && isLowSurrogate(static_cast<char32_t>(low))) {
            character = 0x10000 + ((character - 0xD800) << 10) + (static_cast<char32_t>(low) - 0xDC00);
          } else {
            pos_ = before;  // not a pair: read the next escape on its own
          }
        }
        // An unpaired surrogate becomes U+FFFD there.
        NSString::appendCharacter(out, character);
        return true;
      }
      default: out += c; return true;  // \" \\ and any other character stand for themselves
    }
  }

  bool quoted(std::string& out, const char* what) {
    if (atEnd() || peek() != '"') return failed(std::string("expected ") + what);
    const int start = line_;
    advance();
    while (!atEnd()) {
      const char c = peek();
      if (c == '"') {
        advance();
        return true;
      }
      if (c == '\\') {
        advance();
        // A backslash as the very last character leaves the text unclosed, and is reported so.
        if (atEnd()) break;
        if (!escape(out)) return false;
        continue;
      }
      // A line break inside the quotes is kept as it stands, and advance() counts it.
      out += c;
      advance();
    }
    line_ = start;
    return failed("text not closed by '\"'");
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  int line_ = 1;
  std::string error_;
};

}  // namespace

std::optional<StringsFile::Table> StringsFile::parse(std::string_view bytes, std::string* error) {
  std::string why;
  const std::optional<std::string> text = stringsFileDecode(bytes, why);
  if (!text) {
    if (error) *error = why;
    return std::nullopt;
  }
  Parser parser(*text);
  std::optional<Table> table = parser.table();
  // Parser errors name a line, decoding errors do not. On success the caller's error text is left
  // untouched.
  if (!table && error) *error = parser.error();
  return table;
}
