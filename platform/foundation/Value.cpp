/*
 * Converts, compares, orders and prints a value that holds one of several kinds, from null and
 * numbers to containers and objects. Conversions branch on the kind and give zero, false or empty
 * text where a kind has no such reading; lookups that miss give a shared null, so they can be
 * chained without checks. Text becomes a number through leadingNumber and a real becomes text
 * through formatReal. Equality and order treat the number kinds as one family, and containers are
 * compared and printed by recursion into their elements.
 */
#include "Value.h"

#include "ISO8601.h"

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

// Lookups return references, so a miss needs a null that outlives the call.
const Value& nullValue() {
  static const Value v;
  return v;
}

// The leading number of a text as the platform reads it: spaces skipped, then an optional
// sign and digits; anything else ends the number. Always in the C locale.
double leadingNumber(const std::string& s, bool integerOnly) {
  const char* p = s.c_str();
  while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r') ++p;
  if (integerOnly) {
    errno = 0;
    // Stops at the first character that is no digit ("12abc" gives 12) and, for a number too
    // large, gives the nearest end of the long long range.
    const long long v = std::strtoll(p, nullptr, 10);
    return static_cast<double>(v);
  }
  // strtod honours the locale's decimal point; parse by hand so "0.5" reads alike everywhere.
  double sign = 1;
  if (*p == '+' || *p == '-') sign = (*p++ == '-') ? -1 : 1;
  double whole = 0;
  // Set by the first digit on either side of the point. Without one, as in "-" or ".", the text
  // reads as 0 and an exponent is not looked at.
  bool any = false;
  while (*p >= '0' && *p <= '9') { whole = whole * 10 + (*p++ - '0'); any = true; }
  if (*p == '.') {
    ++p;
    double scale = 0.1;
    // Each digit weighs a tenth of the one before: "3.25" grows from 3 to about 3.2, then 3.25.
    while (*p >= '0' && *p <= '9') { whole += (*p++ - '0') * scale; scale /= 10; any = true; }
  }
  if (any && (*p == 'e' || *p == 'E')) {
    // Looks ahead with a second pointer, as an 'e' counts only with a digit behind it or its sign:
    // "2e3" gives 2000, "2e+" stays 2.
    const char* q = p + 1;
    int esign = 1;
    if (*q == '+' || *q == '-') esign = (*q++ == '-') ? -1 : 1;
    if (*q >= '0' && *q <= '9') {
      // The test against 10000 before each digit keeps the exponent at 99999 at most, so the int
      // cannot overflow.
      int e = 0;
      while (*q >= '0' && *q <= '9' && e < 10000) e = e * 10 + (*q++ - '0');
      whole *= std::pow(10.0, esign * e);
    }
  }
  return any ? sign * whole : 0;
}

std::int64_t clampToInt64(double d) {
  if (std::isnan(d)) return 0;
  // The limit is 2^63, one above the largest int64. Casting a double outside the range is
  // undefined, so both ends and NaN are settled before the cast.
  if (d >= 9.2233720368547758e18) return std::numeric_limits<std::int64_t>::max();
  if (d <= -9.2233720368547758e18) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(d);
}

std::string formatReal(double d) {
  if (std::isnan(d)) return "nan";
  if (std::isinf(d)) return d > 0 ? "inf" : "-inf";
  // Shortest text that reads back to the same double, with a '.' whatever the locale.
  char buf[64];
  // 17 significant digits identify any double, so the loop never needs more. In the C locale 0.1
  // is done at 6 digits and 1.0 / 3 at 16.
  for (int precision = 6; precision <= 17; ++precision) {
    std::snprintf(buf, sizeof buf, "%.*g", precision, d);
    for (char* c = buf; *c; ++c)
      if (*c == ',') *c = '.';
    if (std::strtod(buf, nullptr) == d || precision == 17) break;
  }
  return buf;
}

// The number kinds share a rank so that ValueLess goes on to compare them by value; every other
// kind sorts as a block of its own.
int kindRank(Value::Kind k) {
  switch (k) {
    case Value::Kind::Null: return 0;
    case Value::Kind::Bool:
    case Value::Kind::Integer:
    case Value::Kind::Real:
    case Value::Kind::Decimal: return 1;
    case Value::Kind::String: return 2;
    case Value::Kind::Data: return 3;
    case Value::Kind::Date: return 4;
    case Value::Kind::Array: return 5;
    case Value::Kind::Dictionary: return 6;
    case Value::Kind::Object: return 7;
    case Value::Kind::Callable: return 8;
  }
  return 9;
}

}  // namespace

bool Value::boolValue() const {
  switch (kind()) {
    case Kind::Bool: return std::get<bool>(v_);
    case Kind::Integer: return std::get<std::int64_t>(v_) != 0;
    case Kind::Real: return std::get<double>(v_) != 0;
    case Kind::Decimal: return !std::get<::Decimal>(v_).isZero();
    case Kind::String: {
      const std::string& s = std::get<std::string>(v_);
      const char* p = s.c_str();
      while (*p == ' ') ++p;
      // The first letter after the spaces decides, so "YES" and "true" are on. Other text goes by
      // its leading whole number: "12" is true, "0" and "0.5" are false.
      if (*p == 'Y' || *p == 'y' || *p == 'T' || *p == 't') return true;
      return leadingNumber(s, true) != 0;
    }
    default: return false;
  }
}

std::int64_t Value::integerValue() const {
  switch (kind()) {
    case Kind::Bool: return std::get<bool>(v_) ? 1 : 0;
    case Kind::Integer: return std::get<std::int64_t>(v_);
    case Kind::Real: return clampToInt64(std::get<double>(v_));
    case Kind::Decimal: return std::get<::Decimal>(v_).integerValue();
    case Kind::String: return clampToInt64(leadingNumber(std::get<std::string>(v_), true));
    default: return 0;
  }
}

// Keeps the low 32 bits: 4294967297 (2^32 + 1) gives 1, and 2147483648 gives -2147483648.
int Value::intValue() const {
  // Truncates to 32 bits as the platform's intValue does.
  return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(integerValue())));
}

double Value::doubleValue() const {
  switch (kind()) {
    case Kind::Bool: return std::get<bool>(v_) ? 1 : 0;
    case Kind::Integer: return static_cast<double>(std::get<std::int64_t>(v_));
    case Kind::Real: return std::get<double>(v_);
    case Kind::Decimal: return std::get<::Decimal>(v_).doubleValue();
    case Kind::String: return leadingNumber(std::get<std::string>(v_), false);
    // A date counts as its seconds from the reference date; integerValue() gives 0 for it.
    case Kind::Date: return std::get<NSDate>(v_).timeIntervalSinceReferenceDate();
    default: return 0;
  }
}

// Containers, data, dates and null give empty text here; description() is what prints them.
std::string Value::stringValue() const {
  switch (kind()) {
    case Kind::Bool: return std::get<bool>(v_) ? "1" : "0";
    case Kind::Integer: return std::to_string(std::get<std::int64_t>(v_));
    case Kind::Real: return formatReal(std::get<double>(v_));
    case Kind::Decimal: return std::get<::Decimal>(v_).stringValue();
    case Kind::String: return std::get<std::string>(v_);
    default: return "";
  }
}

// Does not convert: the integer 5 gives empty text here and "5" from stringValue(). The static
// empty text keeps the returned reference valid for other kinds.
const std::string& Value::string() const {
  static const std::string empty;
  const auto* s = std::get_if<std::string>(&v_);
  return s ? *s : empty;
}

const Data& Value::data() const {
  static const ::Data empty;
  const auto* d = std::get_if<::Data>(&v_);
  return d ? *d : empty;
}

const Array& Value::array() const {
  static const ::Array empty;
  const auto* a = std::get_if<::Array>(&v_);
  return a ? *a : empty;
}

const Dictionary& Value::dictionary() const {
  static const ::Dictionary empty;
  const auto* d = std::get_if<::Dictionary>(&v_);
  return d ? *d : empty;
}

// Other kinds give a default NSDate, so a caller who must tell the difference checks the kind
// first.
NSDate Value::date() const {
  const auto* d = std::get_if<NSDate>(&v_);
  return d ? *d : NSDate();
}

Decimal Value::decimal() const {
  const auto* d = std::get_if<::Decimal>(&v_);
  return d ? *d : ::Decimal();
}

Ref<NSObject> Value::object() const {
  const auto* o = std::get_if<Ref<NSObject>>(&v_);
  return o ? *o : nullptr;
}

void Value::call(const Value& argument) const {
  // Two tests: the value may be of another kind, or hold a callable that is itself empty.
  if (const auto* c = callable(); c && *c) (*c)(argument);
}

std::size_t Value::count() const {
  switch (kind()) {
    // Bytes, not characters: "é" in UTF-8 counts 2.
    case Kind::String: return std::get<std::string>(v_).size();
    case Kind::Data: return std::get<::Data>(v_).size();
    case Kind::Array: return std::get<::Array>(v_).size();
    case Kind::Dictionary: return std::get<::Dictionary>(v_).size();
    default: return 0;
  }
}

const Value& Value::objectForKey(const Value& key) const {
  const auto* d = std::get_if<::Dictionary>(&v_);
  if (!d) return nullValue();
  const auto it = d->find(key);
  // A missing key and a value that is no dictionary look alike to the caller. The reference points
  // into this dictionary, so it must not be used after the entry is erased.
  return it == d->end() ? nullValue() : it->second;
}

const Value& Value::objectAtIndex(std::size_t index) const {
  const auto* a = std::get_if<::Array>(&v_);
  return (a && index < a->size()) ? (*a)[index] : nullValue();
}

void Value::setObjectForKey(Value object, Value key) {
  // A null value becomes a dictionary on first use, even when the object to store is null; it is
  // then left empty.
  if (isNull()) v_ = ::Dictionary{};
  auto* d = mutableDictionary();
  if (!d) return;
  // Storing null removes the key, so null is not kept as an entry here.
  if (object.isNull()) {
    d->erase(key);
    return;
  }
  (*d)[std::move(key)] = std::move(object);
}

void Value::removeObjectForKey(const Value& key) {
  if (auto* d = mutableDictionary()) d->erase(key);
}

void Value::addObject(Value object) {
  // A null value starts an array. Unlike in a dictionary, a null object is stored and takes up an
  // index.
  if (isNull()) v_ = ::Array{};
  if (auto* a = mutableArray()) a->push_back(std::move(object));
}

bool Value::isEqual(const Value& other) const {
  // Numbers are equal by value across kinds: the integer 3 equals the real 3.0, but not the string
  // "3". Two decimals, or two whole numbers, are compared without going through double, which
  // would round large ones.
  if (isNumber() && other.isNumber()) {
    if (isDecimal() && other.isDecimal()) return decimal() == other.decimal();
    if (isDecimal() || other.isDecimal()) return doubleValue() == other.doubleValue();
    if (kind() == Kind::Real || other.kind() == Kind::Real) return doubleValue() == other.doubleValue();
    return integerValue() == other.integerValue();
  }
  if (kind() != other.kind()) return false;
  switch (kind()) {
    case Kind::Null: return true;
    case Kind::String: return string() == other.string();
    case Kind::Data: return data() == other.data();
    case Kind::Date: return date() == other.date();
    case Kind::Array: return array() == other.array();
    case Kind::Dictionary: return dictionary() == other.dictionary();
    case Kind::Object: {
      const auto a = object(), b = other.object();
      // Keeps isEqual from being called through an empty reference, which equals only another
      // empty one.
      if (!a || !b) return a == b;
      return a == b || a->isEqual(*b);
    }
    // Callables end here, so a callable value is not equal even to itself.
    default: return false;
  }
}

bool ValueLess::operator()(const Value& a, const Value& b) const {
  const int ra = kindRank(a.kind()), rb = kindRank(b.kind());
  // Kinds of different rank never tie: the number 10 comes before the string "1".
  if (ra != rb) return ra < rb;
  switch (a.kind()) {
    case Value::Kind::Bool:
    case Value::Kind::Integer:
    case Value::Kind::Real:
    case Value::Kind::Decimal:
      if (a.isReal() || b.isReal() || a.isDecimal() || b.isDecimal()) return a.doubleValue() < b.doubleValue();
      // Whole numbers are compared as int64, since double cannot tell neighbours above 2^53 apart.
      return a.integerValue() < b.integerValue();
    case Value::Kind::String: return a.string() < b.string();
    case Value::Kind::Data: return a.data() < b.data();
    case Value::Kind::Date: return a.date() < b.date();
    case Value::Kind::Array:
      // The first differing element decides, and a shorter array that is the start of a longer one
      // comes first: (1, 2) before (1, 2, 0).
      return std::lexicographical_compare(a.array().begin(), a.array().end(), b.array().begin(), b.array().end(),
                                          ValueLess{});
    case Value::Kind::Dictionary: {
      const auto& da = a.dictionary();
      const auto& db = b.dictionary();
      return std::lexicographical_compare(
          da.begin(), da.end(), db.begin(), db.end(), [](const auto& x, const auto& y) {
            // Keys are tested both ways, and only when neither is less do the values decide: {a =
            // 2} comes before {b = 1}.
            if (ValueLess{}(x.first, y.first)) return true;
            if (ValueLess{}(y.first, x.first)) return false;
            return ValueLess{}(x.second, y.second);
          });
    }
    // Ordered by address, so the order of objects can differ from run to run. std::less orders
    // unrelated pointers, for which a plain < promises nothing.
    case Value::Kind::Object: return std::less<NSObject*>{}(a.object().get(), b.object().get());
    // Two nulls, or two callables, tie.
    default: return false;
  }
}

std::string Value::description() const {
  switch (kind()) {
    case Kind::Null: return "(null)";
    case Kind::Bool:
    case Kind::Integer:
    case Kind::Real:
    case Kind::Decimal:
    case Kind::String: return stringValue();
    // A character, not a one-character string, before a temporary string: GCC 12 at -O3 warns of an
    // overlapping copy there (-Wrestrict, a false positive).
    case Kind::Data: return '<' + std::to_string(data().size()) + " bytes>";
    case Kind::Date: {
      // The platform writes a date as "2013-09-04 15:06:40 +0000" (screens show it so).
      std::string text = ISO8601::stringFromDate(date());
      // The edits below count on 20 characters laid out as "2013-09-04T15:06:40Z", with the T at
      // 10 and the Z at 19. Text of another length is replaced by the seconds.
      if (text.size() != 20) return "<date " + formatReal(date().timeIntervalSinceReferenceDate()) + ">";
      text[10] = ' ';
      text.replace(19, 1, " +0000");
      return text;
    }
    case Kind::Array: {
      std::string s = "(";
      for (std::size_t i = 0; i < array().size(); ++i) s += (i ? ", " : "") + array()[i].description();
      return s + ")";
    }
    case Kind::Dictionary: {
      std::string s = "{";
      bool first = true;
      for (const auto& [k, v] : dictionary()) {
        // Gives "{a = 1; b = 2}", with the separator before each entry but the first.
        s += (first ? "" : "; ") + k.description() + " = " + v.description();
        first = false;
      }
      return s + "}";
    }
    case Kind::Object: {
      const auto o = object();
      return o ? o->description() : "(null)";
    }
    case Kind::Callable: return "<callable>";
  }
  return "";
}

Value::Value(const Value&) = default;
// noexcept lets a std::vector of values move them instead of copying when it grows.
Value::Value(Value&&) noexcept = default;
Value& Value::operator=(const Value&) = default;
Value& Value::operator=(Value&&) noexcept = default;
Value::~Value() = default;
