/*
 * Expands a printf-style format with arguments that arrive as Values. One Formatter per call walks
 * the format from one '%' to the next, copies the text between and parses each placeholder into a
 * Placeholder; convert then picks the writer for its conversion. Numbers go through snprintf with
 * a directive rebuilt from the parsed parts, while characters and objects are padded here by
 * character count. Faults don't stop the work: the first one found is kept and reported once per
 * format after the text is complete.
 */
#include "NSStringFormat.h"

#include <locale.h>

#include <cstdio>
#include <mutex>
#include <set>

#include "NSLog.h"
#include "NSString.h"

namespace {

// No label needs more; a hostile "%999999999d" must not allocate a gigabyte.
constexpr int kMaxWidth = 1024;
// Distinct faulty formats remembered for reporting once; past this, faults are not reported.
constexpr std::size_t kMaxReportedFormats = 1000;

// The lock covers only the shared set; the message is written after it is released, so logging
// doesn't hold up other threads' formatting.
void reportOnce(std::string_view format, const std::string& problem) {
  static std::mutex lock;
  static std::set<std::string, std::less<>> reported;
  {
    const std::lock_guard<std::mutex> guard(lock);
    if (reported.size() >= kMaxReportedFormats || reported.contains(format)) return;
    reported.emplace(format);
  }
  NSLogMessage("stringWithFormat: " + problem + " in format \"" + std::string(format) + "\"");
}

// Real numbers in the C locale whatever the process's locale, for this thread only.
class CLocaleScope {
 public:
  // uselocale answers the thread's former locale, which the destructor puts back; a copy would
  // restore it a second time, hence no copying.
  CLocaleScope() : previous_(uselocale(cLocale())) {}
  ~CLocaleScope() { uselocale(previous_); }
  CLocaleScope(const CLocaleScope&) = delete;
  CLocaleScope& operator=(const CLocaleScope&) = delete;

 private:
  // Made once and kept for the life of the process, since scopes on several threads may be using
  // it; if it can't be made, the global locale stands in.
  static locale_t cLocale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c ? c : LC_GLOBAL_LOCALE;
  }
  locale_t previous_;
};

// The C library does the digits, flags and padding; the directive handed to it is rebuilt
// from checked parts and the argument has the type it names.
template <class T>
std::string printfText(const std::string& directive, T value) {
  // The first call only measures. An empty result is legitimate: "%.0d" of 0 has no digits, so n
  // is 0.
  const int n = std::snprintf(nullptr, 0, directive.c_str(), value);
  if (n <= 0) return "";
  std::string text(static_cast<std::size_t>(n), '\0');
  // The size counts the terminating NUL, which lands on the string's own terminator.
  std::snprintf(text.data(), text.size() + 1, directive.c_str(), value);
  return text;
}

std::size_t characterCount(std::string_view s) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < s.size(); ++count) NSString::decodeCharacter(s, i);
  return count;
}

// The first n characters, never splitting one.
std::string_view firstCharacters(std::string_view s, std::size_t n) {
  std::size_t i = 0;
  for (std::size_t count = 0; count < n && i < s.size(); ++count) NSString::decodeCharacter(s, i);
  return s.substr(0, i);
}

// Width and precision of -1 mean not given, which differs from 0: "%.0f" rounds to a whole number,
// "%f" writes six decimals.
struct Placeholder {
  std::size_t position = 0;  // 1-based; 0 takes the next argument
  std::string flags;
  int width = -1;
  int precision = -1;
  int integerBits = 32;
  char conversion = 0;

  bool has(char flag) const { return flags.find(flag) != std::string::npos; }
};

// Serves a single run: the output is moved out at the end and next_ is not rewound. It only views
// the format and arguments, so both must outlive it.
class Formatter {
 public:
  Formatter(std::string_view format, std::span<const Value> arguments) : format_(format), arguments_(arguments) {}

  std::string run() {
    for (std::size_t i = 0; i < format_.size();) {
      const std::size_t percent = format_.find('%', i);
      // With no '%' left, percent is npos and the count is huge; substr cuts it to the rest of the
      // format.
      out_.append(format_.substr(i, percent - i));
      if (percent == std::string_view::npos) break;
      i = placeholderAt(percent);
    }
    if (!problem_.empty()) reportOnce(format_, problem_);
    return std::move(out_);
  }

 private:
  void note(const std::string& problem) {
    if (problem_.empty()) problem_ = problem;
  }

  // Reads a number of digits, capping it; the format may hold any number of them.
  int readNumber(std::size_t& i, bool& capped) const {
    // Digits past the cap are still consumed but no longer added, so v can't overflow: "99999"
    // stops growing at 9999, is flagged as capped and yields 1024. "1024" itself passes uncapped.
    long v = 0;
    for (; i < format_.size() && format_[i] >= '0' && format_[i] <= '9'; ++i)
      if (v <= kMaxWidth) v = v * 10 + (format_[i] - '0');
    capped = v > kMaxWidth;
    return capped ? kMaxWidth : static_cast<int>(v);
  }

  // Formats the placeholder starting at the '%'; answers where the text goes on.
  std::size_t placeholderAt(std::size_t start) {
    std::size_t i = start + 1;
    Placeholder p;
    bool capped = false;

    // A leading number is a position only if '$' follows. In "%05d" the 5 is followed by 'd', so
    // reading goes back to the digits, where 0 becomes a flag and 5 the width.
    const std::size_t digitsStart = i;
    const int position = readNumber(i, capped);
    if (i > digitsStart && i < format_.size() && format_[i] == '$') {
      // Position 0 names no argument; an out-of-range one reads as missing.
      p.position = (capped || position == 0) ? static_cast<std::size_t>(-1) : static_cast<std::size_t>(position);
      ++i;
    } else {
      i = digitsStart;
    }
    for (; i < format_.size() && std::string_view("-+ 0#'").find(format_[i]) != std::string_view::npos; ++i)
      // The grouping flag is dropped: numbers are written without grouping, as in the C locale.
      if (format_[i] != '\'' && !p.has(format_[i])) p.flags += format_[i];
    if (i < format_.size() && format_[i] >= '0' && format_[i] <= '9') {
      p.width = readNumber(i, capped);
      if (capped) note("width capped");
    }
    if (i < format_.size() && format_[i] == '.') {
      ++i;
      p.precision = readNumber(i, capped);
      if (capped) note("precision capped");
    }
    i = readLength(i, p);
    if (i >= format_.size()) {
      note("incomplete placeholder");
      // The unfinished tail is written as it stands, so "100%" keeps its percent sign, and the
      // returned size ends the loop in run.
      out_.append(format_.substr(start));
      return format_.size();
    }
    p.conversion = format_[i++];
    // A refused conversion has taken no argument, so the following placeholders still match
    // theirs. For "%*d" the literal part is "%*", and the 'd' follows as plain text.
    if (!convert(p)) {
      note(std::string("unsupported placeholder %") + p.conversion);
      out_.append(format_.substr(start, i - start));
    }
    return i;
  }

  std::size_t readLength(std::size_t i, Placeholder& p) const {
    const std::string_view rest = format_.substr(i);
    struct Modifier {
      std::string_view text;
      int bits;
    };
    // The first match wins, so "hh" must precede "h" and "ll" precede "l"; otherwise "%hhd" would
    // leave an 'h' as its conversion.
    static constexpr Modifier kModifiers[] = {{"hh", 8}, {"h", 16}, {"ll", 64}, {"l", 64}, {"q", 64},
                                              {"L", 64}, {"z", 64}, {"j", 64},  {"t", 64}};
    for (const Modifier& m : kModifiers)
      if (rest.starts_with(m.text)) {
        p.integerBits = m.bits;
        return i + m.text.size();
      }
    return i;
  }

  // Only placeholders without a position advance next_: in "%2$@ %@" the second one takes argument
  // 1. Callers treat null as done and write nothing.
  const Value* argumentFor(const Placeholder& p) {
    const std::size_t index = p.position ? p.position - 1 : next_++;
    if (index >= arguments_.size()) {
      note("missing argument");
      return nullptr;
    }
    return &arguments_[index];
  }

  // The length must match the C type handed to printfText: "ll" for long long, empty for double.
  std::string printfDirective(const Placeholder& p, std::string_view length, char conversion) const {
    std::string directive = "%" + p.flags;
    if (p.width >= 0) directive += std::to_string(p.width);
    // A character, not a one-character string, before a temporary string: GCC 12 at -O3 warns of an
    // overlapping copy there (-Wrestrict, a false positive).
    if (p.precision >= 0) directive += '.' + std::to_string(p.precision);
    directive.append(length);
    return directive + conversion;
  }

  // Pads with spaces, whatever the '0' flag says. "Né" is three bytes but two characters, so width
  // 5 adds three spaces.
  void appendPadded(const Placeholder& p, std::string_view text) {
    const std::size_t count = characterCount(text);
    const std::size_t width = p.width > 0 ? static_cast<std::size_t>(p.width) : 0;
    const std::string padding(width > count ? width - count : 0, ' ');
    if (p.has('-')) {
      out_.append(text);
      out_ += padding;
    } else {
      out_ += padding;
      out_.append(text);
    }
  }

  // A mismatched kind is noted but still converted, so the placeholder yields a number.
  std::int64_t integerArgument(const Value& v) {
    if (v.isBool() || v.isInteger()) return v.integerValue();
    note("a " + kindName(v) + " for an integer placeholder");
    return v.isString() ? NSString::intValue(v.string()) : v.integerValue();
  }

  double realArgument(const Value& v) {
    if (v.isNumber()) return v.doubleValue();
    note("a " + kindName(v) + " for a real placeholder");
    return v.doubleValue();
  }

  static std::string kindName(const Value& v) {
    switch (v.kind()) {
      case Value::Kind::Null: return "null";
      case Value::Kind::Bool:
      case Value::Kind::Integer:
      case Value::Kind::Real:
      case Value::Kind::Decimal: return "number";
      case Value::Kind::String: return "string";
      default: return "object";
    }
  }

  // Answers false for a conversion this formatter does not write.
  bool convert(const Placeholder& p) {
    switch (p.conversion) {
      case '%': out_ += '%'; return true;
      case 'd': case 'i': return convertInteger(p, true);
      case 'u': case 'x': case 'X': case 'o': return convertInteger(p, false);
      case 'f': case 'F': case 'e': case 'E': case 'g': case 'G': return convertReal(p);
      case 'c': case 'C': return convertCharacter(p);
      case '@': case 's': case 'S': return convertObject(p);
      default: return false;
    }
  }

  // The value is first narrowed to the modifier's width, then printed as 64 bits: 300 under "%hhd"
  // gives 44, and -1 under "%u" gives 4294967295.
  bool convertInteger(const Placeholder& p, bool isSigned) {
    const Value* v = argumentFor(p);
    if (!v) return true;
    const std::int64_t raw = integerArgument(*v);
    const char conversion = isSigned ? 'd' : p.conversion;
    const std::string directive = printfDirective(p, "ll", conversion);
    if (isSigned) {
      long long value = raw;
      if (p.integerBits == 8) value = static_cast<std::int8_t>(raw);
      if (p.integerBits == 16) value = static_cast<std::int16_t>(raw);
      if (p.integerBits == 32) value = static_cast<std::int32_t>(raw);
      out_ += printfText(directive, value);
    } else {
      unsigned long long value = static_cast<std::uint64_t>(raw);
      if (p.integerBits == 8) value = static_cast<std::uint8_t>(raw);
      if (p.integerBits == 16) value = static_cast<std::uint16_t>(raw);
      if (p.integerBits == 32) value = static_cast<std::uint32_t>(raw);
      out_ += printfText(directive, value);
    }
    return true;
  }

  bool convertReal(const Placeholder& p) {
    const Value* v = argumentFor(p);
    if (!v) return true;
    const double value = realArgument(*v);
    // Must stay alive through the snprintf calls below, or the decimal separator would follow the
    // process's locale.
    const CLocaleScope cLocale;
    out_ += printfText(printfDirective(p, "", p.conversion), value);
    return true;
  }

  // Codes that are negative or above 0x10FFFF become U+FFFD. Code 0 leaves the text empty, yet the
  // width still applies: "%3c" gives three spaces.
  bool convertCharacter(const Placeholder& p) {
    const Value* v = argumentFor(p);
    if (!v) return true;
    std::string text;
    if (v->isBool() || v->isInteger()) {
      const std::int64_t code = v->integerValue();
      // NUL would end the text in C; here it writes nothing.
      if (code != 0) NSString::appendCharacter(text, code > 0 && code <= 0x10FFFF ? static_cast<char32_t>(code) : 0xFFFD);
    } else {
      note("a " + kindName(*v) + " for a character placeholder");
      text = firstCharacters(v->stringValue(), 1);
    }
    appendPadded(p, text);
    return true;
  }

  bool convertObject(const Placeholder& p) {
    const Value* v = argumentFor(p);
    if (!v) return true;
    if (p.conversion != '@' && !v->isString() && !v->isNull()) note("a " + kindName(*v) + " for a string placeholder");
    const std::string text = v->description();
    // Precision cuts before width pads, both in characters: "%5.2s" of "abc" gives three spaces
    // and "ab".
    appendPadded(p, p.precision >= 0 ? firstCharacters(text, static_cast<std::size_t>(p.precision)) : text);
    return true;
  }

  std::string_view format_;
  std::span<const Value> arguments_;
  std::size_t next_ = 0;
  std::string out_;
  std::string problem_;
};

}  // namespace

namespace NSString {

std::string stringWithFormatArguments(std::string_view format, std::span<const Value> arguments) {
  return Formatter(format, arguments).run();
}

}  // namespace NSString
