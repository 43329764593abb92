/*
 * A recursive reader for JSON text. The value method looks at the next character and hands over to
 * the method for that kind, and lists and maps call it again for their members. They share one
 * position that only moves forward; a failure is final, since nothing rewinds, and it makes the
 * whole text count as unreadable.
 */
#include "social/FBReplyReader.h"

#include <cstdlib>
#include <string>

#include "NSString.h"

namespace {
// Bounds the recursion and with it the stack that a reply can use; the outermost value has depth
// 0.
constexpr int kMaxDepth = 512;

// Keeps a view of the text, not a copy, so the text must outlive the reader.
class Reader {
 public:
  explicit Reader(std::string_view text) : s_(text) {}

  bool value(Value& out, int depth) {
    if (depth > kMaxDepth) return false;
    skipSpace();
    if (at_ >= s_.size()) return false;
    switch (s_[at_]) {
      case '{': return object(out, depth);
      case '[': return array(out, depth);
      case '"': {
        std::string text;
        if (!string(text)) return false;
        out = Value(std::move(text));
        return true;
      }
      case 't': return word("true", Value(true), out);
      case 'f': return word("false", Value(false), out);
      case 'n': return word("null", Value(), out);
      default: return number(out);
    }
  }
  // Only white space may follow the outermost value; without this check "{} x" would pass as an
  // empty map.
  bool atEnd() {
    skipSpace();
    return at_ == s_.size();
  }

 private:
  void skipSpace() {
    while (at_ < s_.size() && (s_[at_] == ' ' || s_[at_] == '\t' || s_[at_] == '\n' || s_[at_] == '\r')) ++at_;
  }
  bool take(char c) {
    skipSpace();
    if (at_ < s_.size() && s_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }
  bool word(std::string_view w, Value v, Value& out) {
    if (s_.substr(at_, w.size()) != w) return false;
    at_ += w.size();
    out = std::move(v);
    return true;
  }
  bool object(Value& out, int depth) {
    ++at_;
    Dictionary d;
    if (!take('}')) {
      // After a comma another member must follow, so a trailing comma as in {"a":1,} fails. A
      // repeated key keeps its last value.
      do {
        skipSpace();
        std::string key;
        Value v;
        if (at_ >= s_.size() || s_[at_] != '"' || !string(key) || !take(':') || !value(v, depth + 1)) return false;
        d[Value(std::move(key))] = std::move(v);
      } while (take(','));
      if (!take('}')) return false;
    }
    out = Value(std::move(d));
    return true;
  }
  bool array(Value& out, int depth) {
    ++at_;
    Array a;
    if (!take(']')) {
      do {
        Value v;
        if (!value(v, depth + 1)) return false;
        a.push_back(std::move(v));
      } while (take(','));
      if (!take(']')) return false;
    }
    out = Value(std::move(a));
    return true;
  }
  bool hex4(unsigned& u) {
    if (at_ + 4 > s_.size()) return false;
    u = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = s_[at_++];
      u <<= 4;
      if (c >= '0' && c <= '9') u |= c - '0';
      else if (c >= 'a' && c <= 'f') u |= c - 'a' + 10;
      else if (c >= 'A' && c <= 'F') u |= c - 'A' + 10;
      else return false;
    }
    return true;
  }
  // Starts on the opening quote and succeeds only at the closing one. Bytes above 0x7F are copied
  // unchanged, so UTF-8 text passes through.
  bool string(std::string& out) {
    ++at_;
    while (at_ < s_.size()) {
      const char c = s_[at_++];
      if (c == '"') return true;
      // The cast matters where char is signed: bytes above 0x7F would be negative there and be
      // refused as control characters.
      if (static_cast<unsigned char>(c) < 0x20) return false;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (at_ >= s_.size()) return false;
      const char e = s_[at_++];
      switch (e) {
        case '"': case '\\': case '/': out += e; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          unsigned u = 0;
          if (!hex4(u)) return false;
          // A high surrogate needs a low one right behind it. D83D and DE00 give 0x10000 + (0x3D
          // << 10) + 0x200 = 0x1F600; a lone half of either kind fails.
          if (u >= 0xD800 && u < 0xDC00) {
            unsigned low = 0;
            if (s_.substr(at_, 2) != "\\u") return false;
            at_ += 2;
            if (!hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
            u = 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
          } else if (u >= 0xDC00 && u <= 0xDFFF) {
            return false;
          }
          NSString::appendCharacter(out, static_cast<char32_t>(u));
          break;
        }
        default: return false;
      }
    }
    return false;
  }
  bool number(Value& out) {
    const std::size_t start = at_;
    if (at_ < s_.size() && s_[at_] == '-') ++at_;
    bool whole = true;
    const auto digits = [&] {
      const std::size_t from = at_;
      while (at_ < s_.size() && s_[at_] >= '0' && s_[at_] <= '9') ++at_;
      return at_ > from;
    };
    if (!digits()) return false;
    if (at_ < s_.size() && s_[at_] == '.') {
      ++at_;
      whole = false;
      if (!digits()) return false;
    }
    if (at_ < s_.size() && (s_[at_] == 'e' || s_[at_] == 'E')) {
      ++at_;
      whole = false;
      if (at_ < s_.size() && (s_[at_] == '+' || s_[at_] == '-')) ++at_;
      if (!digits()) return false;
    }
    const std::string text(s_.substr(start, at_ - start));
    // Fewer than 19 characters, sign included, fit a 64-bit integer without overflow. Longer
    // numbers and those with a fraction or exponent become doubles: "12" is an integer, "12.0" and
    // "1e3" are not.
    if (whole && text.size() < 19) out = Value(static_cast<std::int64_t>(std::strtoll(text.c_str(), nullptr, 10)));
    else out = Value(std::strtod(text.c_str(), nullptr));
    return true;
  }

  std::string_view s_;
  std::size_t at_ = 0;
};
}  // namespace

Value readReplyJson(std::string_view text) {
  Reader reader(text);
  Value v;
  if (!reader.value(v, 0) || !reader.atEnd()) return {};
  if (!v.isDictionary() && !v.isArray()) return {};
  return v;
}
