/*
 * Parses an XML property list into one Value by recursive descent. A single cursor, pos_, moves
 * forward over text_: a parsing step that succeeds leaves it just past what it took, and one that
 * fails records a message and returns false, which its callers pass straight up. The prologue and
 * root come first, then value picks a handler by element name; containers call value again for
 * their children, while leaves gather their text and convert it with the helpers in the unnamed
 * namespace. Depth and object count are checked before a value is built.
 */
#include "XmlPropertyListReader.h"

#include <array>
#include <charconv>
#include <climits>
#include <cstring>
#include <limits>
#include <utility>

#include "ISO8601.h"
#include "NSString.h"

namespace {

enum class Element { Plist, Dict, Array, Key, String, Integer, Real, True, False, Date, Data };

struct ElementName {
  std::string_view name;
  Element element;
};

constexpr std::array<ElementName, 11> kElements{{
    {"plist", Element::Plist},
    {"dict", Element::Dict},
    {"array", Element::Array},
    {"key", Element::Key},
    {"string", Element::String},
    {"integer", Element::Integer},
    {"real", Element::Real},
    {"true", Element::True},
    {"false", Element::False},
    {"date", Element::Date},
    {"data", Element::Data},
}};

// Exact, case-sensitive match, so "Dict" is unknown. An unknown name gives nullopt, and the caller
// decides what that means.
std::optional<Element> elementNamed(std::string_view name) {
  for (const ElementName& e : kElements)
    if (e.name == name) return e.element;
  return std::nullopt;
}

struct PredefinedEntity {
  std::string_view name;
  char character;
};

// The five entities XML defines without a declaration. No others can exist here, because
// skipDocumentType refuses a document type that declares its own.
constexpr std::array<PredefinedEntity, 5> kEntities{{
    {"amp", '&'},
    {"lt", '<'},
    {"gt", '>'},
    {"quot", '"'},
    {"apos", '\''},
}};

// "&#x10FFFF;" is the longest reference XML has a use for; a longer one is not read further.
constexpr std::size_t kLongestReference = 10;

// What base64 makes of each byte: its six bits, kPad for '=', kSpace for whitespace the writer
// puts between lines, kBad for anything else.
constexpr std::uint8_t kBad = 0xFF;
// The markers lie above 63, so none can be mistaken for six bits of data.
constexpr std::uint8_t kPad = 0xFE;
constexpr std::uint8_t kSpace = 0xFD;
// Indexed by the byte as unsigned char: a plain char may be negative for bytes from 0x80 up and
// would index before the table.
constexpr std::array<std::uint8_t, 256> kBase64 = [] {
  std::array<std::uint8_t, 256> table{};
  table.fill(kBad);
  constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (std::size_t i = 0; i < alphabet.size(); ++i) table[static_cast<unsigned char>(alphabet[i])] = static_cast<std::uint8_t>(i);
  table['='] = kPad;
  for (const char c : {' ', '\t', '\r', '\n'}) table[static_cast<unsigned char>(c)] = kSpace;
  return table;
}();

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Bytes from 0x80 up are accepted undecoded, so names in UTF-8 pass whole. It is looser than XML,
// which does not let a name begin with a digit, for example.
bool isNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == ':' ||
         c == '-' || c == '.' || static_cast<unsigned char>(c) >= 0x80;
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

// The characters XML allows, by code point.
bool isXmlCharacter(std::uint32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}

// Decimal, or hexadecimal after "0x"; a sign in front. Values past the largest signed integer
// up to the largest unsigned one are kept as their 64-bit pattern, as the binary form stores
// them.
std::optional<std::int64_t> integerFrom(std::string_view text) {
  text = trimmed(text);
  bool negative = false;
  // The sign goes before the "0x" test, so "-0x10" becomes negative, base 16, digits "10", and
  // gives -16. from_chars takes neither a '+' nor a "0x" prefix itself.
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  int base = 10;
  if (text.starts_with("0x") || text.starts_with("0X")) {
    base = 16;
    text.remove_prefix(2);
  }
  std::uint64_t magnitude = 0;
  const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
  // The whole text must be used: "12abc" is refused here, though a string Value would read it as
  // 12. Empty text and magnitudes past 64 bits are refused too.
  if (text.empty() || failure != std::errc() || end != text.data() + text.size()) return std::nullopt;
  // 18446744073709551615 comes out as -1, the same 64 bits.
  if (!negative) return static_cast<std::int64_t>(magnitude);
  // One more than the largest positive value is allowed, because -9223372036854775808 is
  // representable.
  if (magnitude > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + 1) return std::nullopt;
  // Negated while still unsigned, where wrapping is defined; negating the smallest integer as a
  // signed value would overflow.
  return static_cast<std::int64_t>(0 - magnitude);
}

// A decimal number, "nan", "inf" or "infinity" with a sign, read the same in every locale.
std::optional<double> realFrom(std::string_view text) {
  text = trimmed(text);
  // from_chars accepts a leading '-' but not a '+'.
  if (text.starts_with('+')) text.remove_prefix(1);
  double value = 0;
  const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Trailing characters are refused, and so is a number outside a double's range, such as "1e999".
  if (text.empty() || failure != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// "YYYY-MM-DDTHH:MM:SSZ", in UTC. The written dates keep whole seconds of a 32-bit count from
// the reference date, the distant dates at its ends: a date at or past an end reads as the
// distant date on that side.
std::optional<NSDate> dateFrom(std::string_view text) {
  text = trimmed(text);
  // Exactly the length of "2001-01-01T00:00:00Z", so fractions of a second and numeric zone
  // offsets are refused before the general ISO 8601 reader sees them.
  if (text.size() != 20 || text.back() != 'Z') return std::nullopt;
  const std::optional<NSDate> date = ISO8601::dateFromString(text);
  if (!date) return std::nullopt;
  const double since = date->timeIntervalSinceReferenceDate();
  if (since <= INT32_MIN) return NSDate::distantPast();
  // The upper end is 2147483647 seconds, so 2069-01-19T03:14:07Z and later dates all read as the
  // distant future.
  if (since >= INT32_MAX) return NSDate::distantFuture();
  return date;
}

// Base64 with whitespace anywhere; '=' only as the padding of the last group.
std::optional<Data> dataFrom(std::string_view text) {
  Data out;
  out.reserve(text.size() / 4 * 3);
  std::uint32_t group = 0;
  int inGroup = 0;
  int padding = 0;
  for (const char c : text) {
    const std::uint8_t bits = kBase64[static_cast<unsigned char>(c)];
    if (bits == kSpace) continue;
    if (bits == kBad) return std::nullopt;
    if (bits == kPad) {
      // A group needs two characters before '=', since one holds only six bits, less than a byte.
      if (inGroup < 2) return std::nullopt;
      ++padding;
    } else if (padding > 0) {
      // Data after a '=' is refused, both inside the group ("TW=E") and after a padded one.
      return std::nullopt;
    }
    // A pad still shifts in six zero bits, so the bytes sit at the same positions in a padded
    // group as in a full one.
    group = (group << 6) | (bits == kPad ? 0 : bits);
    if (++inGroup < 4) continue;
    const int bytes = 3 - padding;
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(group >> (16 - 8 * i)));
    group = 0;
    inGroup = 0;
    if (padding > 0) padding = 4;  // nothing may follow a padded group
  }
  // Ending in the middle of a group is an error: "TWE" without its '=' is refused.
  if (inGroup != 0) return std::nullopt;
  return out;
}

}  // namespace

// The result owns its strings and data, so text need only live for the call. error may be null,
// and is written only on failure.
std::optional<Value> XmlPropertyListReader::read(std::string_view text, Limits limits, std::string* error) {
  XmlPropertyListReader reader(text, limits);
  Value value;
  if (reader.document(value)) return value;
  if (error) *error = reader.error_;
  return std::nullopt;
}

bool XmlPropertyListReader::fail(std::string why) { return failAt(pos_, std::move(why)); }

// Keeps the first message and ignores later ones, so the innermost cause survives while callers
// unwind. It returns false so that a step can fail and return in one expression.
bool XmlPropertyListReader::failAt(std::size_t offset, std::string why) {
  if (error_.empty()) error_ = std::move(why) + " (at byte " + std::to_string(offset) + ")";
  return false;
}

// Counts before comparing, so a count equal to the maximum still passes. Dictionary keys count as
// well: a dictionary with one key and a true value adds three.
bool XmlPropertyListReader::countObject(std::size_t offset) {
  return ++objects_ <= limits_.maximumObjects || failAt(offset, "more objects than the list may hold");
}

bool XmlPropertyListReader::document(Value& out) {
  // A UTF-8 byte order mark is neither a blank nor markup, so it has to go before skipMisc, which
  // then takes the XML declaration as a processing instruction.
  if (at("\xEF\xBB\xBF")) pos_ += 3;
  if (!skipMisc()) return false;
  if (at("<!DOCTYPE") && (!skipDocumentType() || !skipMisc())) return false;
  Tag root;
  if (!startTag(root)) return false;
  // The <plist> wrapper is optional: a bare <dict> or other value element may be the root.
  if (elementNamed(root.name) == Element::Plist) {
    // The list is the one value inside <plist>.
    if (root.empty) return failAt(root.offset, "an empty <plist>");
    Tag inner;
    // The order follows the text. A second value inside <plist> fails at endTag, which finds an
    // opening tag where "</plist>" must be.
    if (!skipMisc() || !startTag(inner) || !value(inner, 0, out) || !skipMisc() || !endTag(root.name)) return false;
  } else if (!value(root, 0, out)) {
    return false;
  }
  if (!skipMisc()) return false;
  return atEnd() || fail("text after the list");
}

// The outermost value has depth 0, and maximumDepth itself is still allowed. The depth test comes
// before any recursion, so nested input cannot use more call stack than the limit permits.
bool XmlPropertyListReader::value(const Tag& tag, int depth, Value& out) {
  if (depth > limits_.maximumDepth) return failAt(tag.offset, "nested too deeply");
  if (!countObject(tag.offset)) return false;
  // Unknown names are mapped to Plist, so they share the refusal given to a <plist> nested among
  // the values.
  switch (elementNamed(tag.name).value_or(Element::Plist)) {
    case Element::Array: return arrayContent(tag, depth, out);
    case Element::Dict: return dictionaryContent(tag, depth, out);
    case Element::String:
    case Element::Integer:
    case Element::Real:
    case Element::True:
    case Element::False:
    case Element::Date:
    case Element::Data: return scalar(tag, out);
    case Element::Key: return failAt(tag.offset, "a <key> outside a dictionary");
    case Element::Plist: break;
  }
  // A character, not a one-character string, before the temporary: GCC 12 at -O3 takes the
  // string form's copy for an overlapping one and warns (-Wrestrict, a false positive).
  return failAt(tag.offset, '<' + std::string(tag.name) + "> is not a property-list value");
}

bool XmlPropertyListReader::arrayContent(const Tag& tag, int depth, Value& out) {
  Array array;
  // <array/> has no end tag to read and gives an empty array.
  if (!tag.empty) {
    for (;;) {
      if (!skipMisc()) return false;
      // Must be tested before startTag, which treats "</" as an error. If the text simply stops
      // here, startTag reports that the list ends early.
      if (at("</")) break;
      Tag child;
      Value element;
      if (!startTag(child) || !value(child, depth + 1, element)) return false;
      array.push_back(std::move(element));
    }
    if (!endTag(tag.name)) return false;
  }
  // out is set only once the end tag has matched, so a failed array leaves it untouched.
  out = Value(std::move(array));
  return true;
}

// Reads pairs of <key> and value until the end tag. Keys keep their blanks as written, and <key/>
// is the empty string.
bool XmlPropertyListReader::dictionaryContent(const Tag& tag, int depth, Value& out) {
  Dictionary dictionary;
  if (!tag.empty) {
    for (;;) {
      if (!skipMisc()) return false;
      if (at("</")) break;
      Tag key;
      if (!startTag(key)) return false;
      if (elementNamed(key.name) != Element::Key) return failAt(key.offset, "a dictionary value without a <key>");
      if (!countObject(key.offset)) return false;
      std::string name;
      if (!key.empty && !text(key, name)) return false;
      if (!NSString::isValidUTF8(name)) return fail("a dictionary key is not valid UTF-8");
      Tag child;
      Value element;
      if (!skipMisc()) return false;
      // Checked here for a clearer message: startTag would only say that an element was expected.
      if (at("</")) return fail("a dictionary key without a value");
      if (!startTag(child) || !value(child, depth + 1, element)) return false;
      // A key written twice keeps its last value.
      dictionary[Value(std::move(name))] = std::move(element);
    }
    if (!endTag(tag.name)) return false;
  }
  out = Value(std::move(dictionary));
  return true;
}

// Reads the element's whole text, then converts it by element name. Strings keep surrounding
// blanks; integers, reals and dates are trimmed by their helpers. An empty element has empty
// content, which is a valid string or data but not a valid number or date.
bool XmlPropertyListReader::scalar(const Tag& tag, Value& out) {
  // A value is judged once its end tag is read; its error names the byte where its text
  // starts, past the blanks the writer may put around it, so a reader of the file finds it.
  std::size_t token = pos_;
  while (!tag.empty && token < text_.size() && isSpace(text_[token])) ++token;
  // By the time content is judged, pos_ is already past the end tag, so the error uses token
  // instead.
  const auto refuse = [&](std::string why) { return failAt(token, std::move(why)); };
  std::string content;
  if (!tag.empty && !text(tag, content)) return false;
  // The dereference relies on value, which sends only known element names here.
  switch (*elementNamed(tag.name)) {
    case Element::String:
      if (!NSString::isValidUTF8(content)) return refuse("a string is not valid UTF-8");
      out = Value(std::move(content));
      return true;
    case Element::Integer: {
      const std::optional<std::int64_t> integer = integerFrom(content);
      // Quotes at most 40 bytes of the content, so a huge element cannot make a huge message.
      if (!integer) return refuse("not an integer: " + content.substr(0, 40));
      out = Value(*integer);
      return true;
    }
    case Element::Real: {
      const std::optional<double> real = realFrom(content);
      if (!real) return refuse("not a real number: " + content.substr(0, 40));
      out = Value(*real);
      return true;
    }
    case Element::True:
    case Element::False:
      // <true/> and <true></true> are equal, and blanks between the tags are tolerated.
      if (!trimmed(content).empty()) return refuse("text inside <" + std::string(tag.name) + ">");
      out = Value(elementNamed(tag.name) == Element::True);
      return true;
    case Element::Date: {
      const std::optional<NSDate> date = dateFrom(content);
      if (!date) return refuse("not a date: " + content.substr(0, 40));
      out = Value(*date);
      return true;
    }
    case Element::Data: {
      std::optional<Data> bytes = dataFrom(content);
      if (!bytes) return refuse("<data> that is not base64");
      out = Value(std::move(*bytes));
      return true;
    }
    default: return refuse("not a value");
  }
}

// Appends the element's character data to out and consumes its end tag. Comments and processing
// instructions drop out without splitting the text: "a&amp;b<!-- x -->c" yields "a&bc". Each round
// either returns or moves pos_ forward, so the loop ends.
bool XmlPropertyListReader::text(const Tag& tag, std::string& out) {
  for (;;) {
    const std::size_t run = text_.find_first_of("<&", pos_);
    if (run == std::string_view::npos) return fail("the text of <" + std::string(tag.name) + "> has no end");
    const std::string_view characters = text_.substr(pos_, run - pos_);
    if (characters.find('\0') != std::string_view::npos) return fail("a NUL byte in text");
    out.append(characters);
    pos_ = run;
    if (text_[pos_] == '&') {
      if (!reference(out)) return false;
    } else if (at("<![CDATA[")) {
      // Nine is the length of "<![CDATA[". The section is copied as it stands, so '&' and '<'
      // inside it are plain characters.
      const std::size_t start = pos_ + 9;
      const std::size_t end = text_.find("]]>", start);
      if (end == std::string_view::npos) return fail("a CDATA section has no end");
      const std::string_view section = text_.substr(start, end - start);
      if (section.find('\0') != std::string_view::npos) return fail("a NUL byte in text");
      out.append(section);
      pos_ = end + 3;
    } else if (at("<!--")) {
      if (!skipUntil("-->", "a comment")) return false;
    } else if (at("<?")) {
      if (!skipUntil("?>", "a processing instruction")) return false;
    } else if (at("</")) {
      return endTag(tag.name);
    } else {
      return fail("an element inside <" + std::string(tag.name) + ">");
    }
  }
}

// Called with pos_ on the '&'; appends the one character the reference stands for. The result is
// not scanned again, so "&amp;lt;" gives the text "&lt;".
bool XmlPropertyListReader::reference(std::string& out) {
  // Looked for only as far as the longest reference reaches, so a text of lone '&' costs no
  // more than its length.
  const std::size_t semicolon = text_.substr(pos_, kLongestReference + 1).find(';');
  if (semicolon == std::string_view::npos) return fail("a '&' that starts no reference");
  // semicolon is counted from the '&': for "&lt;" it is 3, the name is the two characters between,
  // and pos_ moves on by 4.
  const std::string_view name = text_.substr(pos_ + 1, semicolon - 1);
  pos_ += semicolon + 1;
  if (name.starts_with('#')) {
    const bool hexadecimal = name.starts_with("#x");
    const std::string_view digits = name.substr(hexadecimal ? 2 : 1);
    std::uint32_t code = 0;
    const auto [end, failure] = std::from_chars(digits.data(), digits.data() + digits.size(), code, hexadecimal ? 16 : 10);
    // Refuses empty or partly read digits, and code points such as 0 or the surrogate D800. XML's
    // hexadecimal marker is a lower-case x, so "&#X41;" fails here as bad decimal.
    if (digits.empty() || failure != std::errc() || end != digits.data() + digits.size() || !isXmlCharacter(code))
      return fail("a character reference to no character XML allows");
    NSString::appendCharacter(out, code);
    return true;
  }
  for (const PredefinedEntity& entity : kEntities)
    if (entity.name == name) {
      out += entity.character;
      return true;
    }
  return fail("an unknown entity &" + std::string(name) + ";");
}

bool XmlPropertyListReader::startTag(Tag& tag) {
  if (!at("<") || at("</")) return fail(atEnd() ? "the list ends early" : "an element was expected");
  tag.offset = pos_;
  const std::size_t start = ++pos_;
  while (!atEnd() && isNameCharacter(text_[pos_])) ++pos_;
  tag.name = text_.substr(start, pos_ - start);
  if (tag.name.empty()) return fail("an element without a name");
  return skipAttributes(tag);
}

// Skips attributes up to the tag's end and sets tag.empty for "/>", which tells callers that no
// content or end tag follows.
bool XmlPropertyListReader::skipAttributes(Tag& tag) {
  for (;;) {
    while (!atEnd() && isSpace(text_[pos_])) ++pos_;
    if (at("/>")) {
      tag.empty = true;
      pos_ += 2;
      return true;
    }
    if (at(">")) {
      ++pos_;
      return true;
    }
    // name="value" or name='value'; the values are of no use to the list.
    const std::size_t name = pos_;
    while (!atEnd() && isNameCharacter(text_[pos_])) ++pos_;
    // No name was read, so the character fits nowhere in a tag, such as a '/' without its '>'.
    // Failing here also keeps the loop from standing still.
    if (pos_ == name) return fail("a damaged tag <" + std::string(tag.name) + ">");
    while (!atEnd() && isSpace(text_[pos_])) ++pos_;
    if (!at("=")) return fail("an attribute without a value");
    ++pos_;
    while (!atEnd() && isSpace(text_[pos_])) ++pos_;
    if (atEnd() || (text_[pos_] != '"' && text_[pos_] != '\'')) return fail("an attribute value without quotes");
    // Looks for the same quote that opened the value, so the other quote or a '>' inside it does
    // not end it.
    const std::size_t close = text_.find(text_[pos_], pos_ + 1);
    if (close == std::string_view::npos) return fail("an attribute value has no end");
    pos_ = close + 1;
  }
}

bool XmlPropertyListReader::endTag(std::string_view name) {
  if (!at("</")) return fail("</" + std::string(name) + "> was expected");
  pos_ += 2;
  if (!at(name)) return fail("</" + std::string(name) + "> was expected");
  pos_ += name.size();
  while (!atEnd() && isSpace(text_[pos_])) ++pos_;
  // at(name) matches only a prefix. Requiring '>' after optional blanks is what stops "</datex>"
  // from closing <date>.
  if (!at(">")) return fail("</" + std::string(name) + "> was expected");
  ++pos_;
  return true;
}

// Leaves pos_ just past the terminator; what names the construct in the error if the terminator is
// not found.
bool XmlPropertyListReader::skipUntil(std::string_view terminator, const char* what) {
  const std::size_t end = text_.find(terminator, pos_);
  if (end == std::string_view::npos) return fail(std::string(what) + " has no end");
  pos_ = end + terminator.size();
  return true;
}

bool XmlPropertyListReader::skipDocumentType() {
  // <!DOCTYPE plist PUBLIC "..." "...">: quoted identifiers may hold '>'.
  pos_ += 9;
  while (!atEnd() && text_[pos_] != '>') {
    const char c = text_[pos_];
    // Internal declarations could define new entities, which reference does not know, so the whole
    // list is refused.
    if (c == '[') return fail("a document type with its own declarations");
    if (c == '"' || c == '\'') {
      const std::size_t close = text_.find(c, pos_ + 1);
      if (close == std::string_view::npos) break;
      // Jumps to the closing quote, and the increment below steps over it.
      pos_ = close;
    }
    ++pos_;
  }
  if (atEnd()) return fail("the document type has no end");
  ++pos_;
  return true;
}

// Skips blanks, comments and processing instructions between elements. Finding none, or reaching
// the end of the text, is success; it fails only when a comment or instruction is not closed.
bool XmlPropertyListReader::skipMisc() {
  for (;;) {
    while (!atEnd() && isSpace(text_[pos_])) ++pos_;
    if (at("<!--")) {
      if (!skipUntil("-->", "a comment")) return false;
    } else if (at("<?")) {
      if (!skipUntil("?>", "a processing instruction")) return false;
    } else {
      return true;
    }
  }
}
