#include "NSPropertyListSerialization.h"

#include <plist/plist.h>
#include <unicode/ustring.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "BinaryPlistWriter.h"
#include "NSString.h"
#include "PlistObjects.h"
#include "PlistReading.h"
#include "XmlPropertyListReader.h"

namespace {

// libplist owns the nodes it writes from; this makes sure every path, the failing ones
// included, gives them back.
struct NodeFree {
  void operator()(void* node) const { plist_free(node); }
};
using Node = std::unique_ptr<void, NodeFree>;

constexpr std::string_view kBinaryMagic = "bplist00";

// libplist keeps dates as whole seconds in 32 bits (1933 to 2069) plus microseconds. The
// platform's distant dates lie far outside: they are written at the edge of that range and read
// back as the distant date again, so "never expires" survives a round trip.
constexpr double kFirstSecond = INT32_MIN;
constexpr double kLastSecond = INT32_MAX;

bool looksLikeXml(const Data& data) {
  std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r' || text.front() == '\n'))
    text.remove_prefix(1);
  return text.starts_with("<?xml") || text.starts_with("<!DOCTYPE") || text.starts_with("<plist");
}

bool fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return false;
}

std::nullopt_t noValue(std::string* error, std::string why) {
  fail(error, std::move(why));
  return std::nullopt;
}

bool checkText(const std::string& text, const char* what, std::string* error) {
  if (text.find('\0') != std::string::npos) return fail(error, std::string(what) + " holds a NUL byte");
  if (!NSString::isValidUTF8(text)) return fail(error, std::string(what) + " is not valid UTF-8");
  return true;
}

bool checkValue(const Value& value, int depth, std::string* error) {
  if (depth > NSPropertyListSerialization::kMaxDepth) return fail(error, "nested too deeply");
  switch (value.kind()) {
    case Value::Kind::Bool:
    case Value::Kind::Integer:
    case Value::Kind::Real:
    case Value::Kind::Decimal:
    case Value::Kind::Data:
    case Value::Kind::Date: return true;
    case Value::Kind::String: return checkText(value.string(), "a string", error);
    case Value::Kind::Array:
      for (const Value& element : value.array())
        if (!checkValue(element, depth + 1, error)) return false;
      return true;
    case Value::Kind::Dictionary:
      for (const auto& [key, element] : value.dictionary()) {
        if (!key.isString()) return fail(error, "a dictionary key is not a string: " + key.description());
        if (!checkText(key.string(), "a dictionary key", error)) return false;
        if (!checkValue(element, depth + 1, error)) return false;
      }
      return true;
    case Value::Kind::Null: return fail(error, "a null value");
    case Value::Kind::Object: return fail(error, "an object: " + value.description());
    case Value::Kind::Callable: return fail(error, "a callable");
  }
  return fail(error, "an unknown value");
}

// A date as libplist keeps it: whole seconds within 32 bits and microseconds.
struct DateParts {
  std::int32_t seconds = 0, micro = 0;
};

DateParts partsOf(NSDate date) {
  const double t = date.timeIntervalSinceReferenceDate();
  if (!(t > kFirstSecond)) return {INT32_MIN, 0};
  if (!(t < kLastSecond)) return {INT32_MAX, 0};
  double whole = std::floor(t);
  auto micro = static_cast<std::int32_t>(std::lround((t - whole) * 1e6));
  if (micro >= 1000000) whole += 1, micro -= 1000000;
  return {static_cast<std::int32_t>(whole), micro};
}

plist_t newDate(NSDate date) {
  const DateParts parts = partsOf(date);
  return plist_new_date(parts.seconds, parts.micro);
}

// Builds the node of a value that checkValue accepted.
plist_t toNode(const Value& value) {
  switch (value.kind()) {
    case Value::Kind::Bool: return plist_new_bool(value.boolValue() ? 1 : 0);
    case Value::Kind::Integer:
      // Stored as the 64-bit pattern; libplist writes and reads it back as a signed integer.
      return plist_new_uint(static_cast<std::uint64_t>(value.integerValue()));
    // A property list has no decimal numbers: the nearest real stands for one.
    case Value::Kind::Real:
    case Value::Kind::Decimal: return plist_new_real(value.doubleValue());
    case Value::Kind::String: return plist_new_string(value.string().c_str());
    case Value::Kind::Data: {
      const Data& bytes = value.data();
      return plist_new_data(bytes.empty() ? "" : reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    case Value::Kind::Date: return newDate(value.date());
    case Value::Kind::Array: {
      plist_t array = plist_new_array();
      for (const Value& element : value.array()) plist_array_append_item(array, toNode(element));
      return array;
    }
    case Value::Kind::Dictionary: {
      plist_t dict = plist_new_dict();
      for (const auto& [key, element] : value.dictionary())
        plist_dict_set_item(dict, key.string().c_str(), toNode(element));
      return dict;
    }
    default: return nullptr;
  }
}

bool isAscii(std::string_view text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// The binary form, written from the values where they lie (a dictionary's entries may be
// anywhere: the preferences write values they hold apart), each object once in the order its
// writing ends, so a container's elements are written before it; no object is shared. Dates
// are written as libplist writes them, so that its readers read the same date back.
class BinaryValues {
 public:
  using Entries = NSPropertyListSerialization::Entries;

  // What the values will take: objects, and bytes besides their references.
  void measure(const Value& value) {
    ++objects_;
    switch (value.kind()) {
      case Value::Kind::String: measureText(value.string()); return;
      case Value::Kind::Data: bytes_ += 10 + value.data().size(); return;
      case Value::Kind::Array:
        bytes_ += 10;
        references_ += value.array().size();
        for (const Value& element : value.array()) measure(element);
        return;
      case Value::Kind::Dictionary:
        bytes_ += 10;
        references_ += 2 * value.dictionary().size();
        for (const auto& [key, element] : value.dictionary()) {
          ++objects_;
          measureText(key.string());
          measure(element);
        }
        return;
      default: bytes_ += 9; return;
    }
  }
  void measure(const Entries& entries) {
    ++objects_;
    bytes_ += 10;
    references_ += 2 * entries.size();
    for (const auto& [key, element] : entries) {
      ++objects_;
      measureText(key->string());
      measure(*element);
    }
  }

  template <class Root>
  Data write(const Root& root) {
    BinaryPlistWriter w(objects_);
    w.reserve(bytes_ + references_ * BinaryPlistWriter::widthOf(objects_));
    const std::uint64_t top = write(w, root);
    return w.finish(top);
  }

 private:
  void measureText(const std::string& text) { bytes_ += 10 + (isAscii(text) ? text.size() : 2 * text.size()); }

  static std::uint64_t writeText(BinaryPlistWriter& w, const std::string& text) {
    if (isAscii(text)) {
      const std::uint64_t index = w.begin();
      w.text(text);
      return index;
    }
    // Valid UTF-8, checked before: as many UTF-16 units as it has bytes at most.
    std::u16string units(text.size(), u'\0');
    std::int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8(units.data(), static_cast<std::int32_t>(units.size()), &length, text.data(),
                  static_cast<std::int32_t>(text.size()), &status);
    units.resize(U_SUCCESS(status) ? static_cast<std::size_t>(length) : 0);
    const std::uint64_t index = w.begin();
    w.utf16(reinterpret_cast<const std::uint16_t*>(units.data()), units.size());
    return index;
  }

  static std::uint64_t writeDictionary(BinaryPlistWriter& w, const std::vector<std::uint64_t>& keys,
                                       const std::vector<std::uint64_t>& values) {
    const std::uint64_t index = w.begin();
    w.header(0xD, keys.size());
    for (const std::uint64_t key : keys) w.ref(key);
    for (const std::uint64_t value : values) w.ref(value);
    return index;
  }

  static std::uint64_t write(BinaryPlistWriter& w, const Entries& entries) {
    std::vector<std::uint64_t> keys, values;
    for (const auto& [key, element] : entries) {
      keys.push_back(writeText(w, key->string()));
      values.push_back(write(w, *element));
    }
    return writeDictionary(w, keys, values);
  }

  static std::uint64_t write(BinaryPlistWriter& w, const Value& value) {
    switch (value.kind()) {
      case Value::Kind::String: return writeText(w, value.string());
      case Value::Kind::Array: {
        std::vector<std::uint64_t> elements;
        elements.reserve(value.array().size());
        for (const Value& element : value.array()) elements.push_back(write(w, element));
        const std::uint64_t index = w.begin();
        w.header(0xA, elements.size());
        for (const std::uint64_t element : elements) w.ref(element);
        return index;
      }
      case Value::Kind::Dictionary: {
        std::vector<std::uint64_t> keys, values;
        for (const auto& [key, element] : value.dictionary()) {
          keys.push_back(writeText(w, key.string()));
          values.push_back(write(w, element));
        }
        return writeDictionary(w, keys, values);
      }
      default: break;
    }
    const std::uint64_t index = w.begin();
    switch (value.kind()) {
      case Value::Kind::Bool: w.boolean(value.boolValue()); break;
      case Value::Kind::Integer: w.integer(value.integerValue()); break;
      // A property list has no decimal numbers: the nearest real stands for one.
      case Value::Kind::Real:
      case Value::Kind::Decimal: w.real(value.doubleValue()); break;
      case Value::Kind::Data: w.data(value.data().data(), value.data().size()); break;
      case Value::Kind::Date: {
        const DateParts parts = partsOf(value.date());
        w.date(static_cast<double>(parts.seconds) + parts.micro / 1e6);
        break;
      }
      default: break;  // refused by checkValue before
    }
    return index;
  }

  std::uint64_t objects_ = 0, references_ = 0;
  std::size_t bytes_ = 0;
};

// Counts one more node of the list read, held to the list's budget.
bool countObject(std::uint64_t& objects, std::string* error) {
  return ++objects <= NSPropertyListSerialization::kMaxObjects || fail(error, "more objects than the list may hold");
}

// A date as the writer keeps it: the 32-bit ends of whole seconds stand for the distant dates.
NSDate dateOf(double seconds) {
  if (std::isnan(seconds) || seconds <= kFirstSecond) return NSDate::distantPast();
  if (seconds >= kLastSecond) return NSDate::distantFuture();
  return NSDate(seconds);
}

// The value of the object `i` of checked bytes, read in place: data and text are copied once,
// out of the bytes, into the value (a parser's tree and its copies out took three).
bool toValue(const PlistObjects& p, std::uint64_t i, int depth, std::uint64_t& objects, Value& out,
             std::string* error) {
  if (depth > NSPropertyListSerialization::kMaxDepth) return fail(error, "nested too deeply");
  if (!countObject(objects, error)) return false;
  switch (p.kind(i)) {
    case PlistObjects::kSimple: out = Value(p.boolean(i)); return true;
    case PlistObjects::kInteger: out = Value(p.integer(i)); return true;
    case PlistObjects::kReal: out = Value(p.real(i)); return true;
    case PlistObjects::kDate: out = Value(dateOf(p.real(i))); return true;
    case PlistObjects::kData: {
      const std::string_view bytes = p.content(i);
      out = Value(Data(bytes.begin(), bytes.end()));
      return true;
    }
    case PlistObjects::kAscii:
    case PlistObjects::kUtf16: {
      std::string s = p.text(i);
      if (!checkText(s, "a string", error)) return false;
      out = Value(std::move(s));
      return true;
    }
    case PlistObjects::kArray: {
      const std::uint64_t n = p.references(i);
      Array array;
      array.reserve(n);
      for (std::uint64_t k = 0; k < n; ++k) {
        Value element;
        if (!toValue(p, p.reference(i, k), depth + 1, objects, element, error)) return false;
        array.push_back(std::move(element));
      }
      out = Value(std::move(array));
      return true;
    }
    case PlistObjects::kDictionary: {
      const std::uint64_t pairs = p.references(i) / 2;
      Dictionary dict;
      for (std::uint64_t k = 0; k < pairs; ++k) {
        // Checked: every key is a string.
        std::string keyText = p.text(p.reference(i, k));
        if (!NSString::isValidUTF8(keyText)) return fail(error, "a dictionary key is not valid UTF-8");
        if (!countObject(objects, error)) return false;
        Value element;
        if (!toValue(p, p.reference(i, pairs + k), depth + 1, objects, element, error)) return false;
        // A key given twice keeps its last value.
        dict.insert_or_assign(Value(std::move(keyText)), std::move(element));
      }
      out = Value(std::move(dict));
      return true;
    }
    case PlistObjects::kUid: return fail(error, "a UID reference (a keyed archive, not a plain property list)");
    default: return fail(error, "an unknown node");
  }
}

}  // namespace

std::optional<Value> NSPropertyListSerialization::propertyListWithData(const Data& data, std::string* error) {
  if (data.empty()) return noValue(error, "no bytes");
  if (data.size() > kMaxInputSize) return noValue(error, "larger than any property list we read");
  const char* bytes = reinterpret_cast<const char*>(data.data());
  std::string why;
  if (looksLikeXml(data)) {
    // Read by our own reader, not libplist's: that one builds the whole tree before a node can
    // be counted, recursing once per level (a list nested 180,000 deep ended the game as it was
    // freed), and its entity decoding moves the rest of the text at every reference, so one
    // string of a million "&amp;" took half a minute.
    std::optional<Value> value =
        XmlPropertyListReader::read(std::string_view(bytes, data.size()), {kMaxDepth, kMaxObjects}, &why);
    if (!value) return noValue(error, "a damaged XML property list: " + why);
    return value;
  }
  if (!std::string_view(bytes, data.size()).starts_with(kBinaryMagic))
    return noValue(error, "not a property list (unknown header)");
  if (!PlistReading::checkBinary(data.data(), data.size(), kMaxDepth, &why, kMaxObjects))
    return noValue(error, "a damaged binary property list: " + why);
  // Read from the checked bytes in one walk, without a parser's tree of the list.
  const PlistObjects objects(data);
  Value value;
  std::uint64_t counted = 0;
  if (!toValue(objects, objects.top(), 0, counted, value, error)) return std::nullopt;
  return value;
}

bool NSPropertyListSerialization::isValidPropertyList(const Value& plist, std::string* error) {
  return checkValue(plist, 0, error);
}

std::optional<Data> NSPropertyListSerialization::dataWithPropertyList(const Value& plist, Format format,
                                                                      std::string* error) {
  std::string why;
  if (!checkValue(plist, 0, &why)) return noValue(error, "cannot be written as a property list: " + why);
  if (format == Format::Binary) {
    BinaryValues values;
    values.measure(plist);
    return values.write(plist);
  }
  const Node root(toNode(plist));
  char* raw = nullptr;
  std::uint32_t length = 0;
  plist_to_xml(root.get(), &raw, &length);
  if (!raw) return noValue(error, "the property list writer failed");
  const auto* begin = reinterpret_cast<const std::uint8_t*>(raw);
  Data out(begin, begin + length);
  plist_to_xml_free(raw);
  return out;
}

std::optional<Data> NSPropertyListSerialization::binaryDataWithEntries(const Entries& entries, std::string* error) {
  std::string why;
  for (const auto& [key, value] : entries) {
    if (!key->isString()) return noValue(error, "a dictionary key is not a string: " + key->description());
    if (!checkText(key->string(), "a dictionary key", &why) || !checkValue(*value, 1, &why))
      return noValue(error, "cannot be written as a property list: " + why);
  }
  BinaryValues values;
  values.measure(entries);
  return values.write(entries);
}
