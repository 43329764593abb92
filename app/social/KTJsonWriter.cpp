/*
 * Turns a value into JSON text by walking it depth first and appending each piece to one string
 * passed down by reference. The walk picks a routine by the value's kind, and arrays and
 * dictionaries call back into it for their contents. A false result stops the walk and passes up
 * through the callers, so the partly filled string is dropped and the caller gets none. The
 * nesting depth is shared by the whole walk and sets the indent.
 */
#include "KTJsonWriter.h"

#include <algorithm>
#include <cmath>

#include "KTJsonProxy.h"

namespace {
// The characters that need escaping: U+0000 to U+001F, the quotation mark and the backslash.
constexpr bool needsEscape(unsigned char c) { return c < 0x20 || c == '"' || c == '\\'; }

const KTJsonProxy* proxyOf(const Value& value) {
  // A null object gives null here, as dynamic_cast passes null through, so callers need test only
  // the result. The pointer is borrowed and must not outlive the value.
  return value.isObject() ? dynamic_cast<const KTJsonProxy*>(value.object().get()) : nullptr;
}

// The class name the platform would give the value, for the error text.
std::string classNameOf(const Value& value) {
  switch (value.kind()) {
    case Value::Kind::Real: return "NSNumber";
    case Value::Kind::Data: return "NSData";
    case Value::Kind::Date: return "NSDate";
    case Value::Kind::Object: return value.object() ? value.object()->className() : "NSObject";
    case Value::Kind::Callable: return "NSBlock";
    default: return "NSObject";
  }
}
}  // namespace

Ref<KTJsonWriter> KTJsonWriter::create() {
  auto writer = std::make_shared<KTJsonWriter>();
  writer->init();
  return writer;
}

std::optional<std::string> KTJsonWriter::stringWithObject(const Value& value) {
  if (value.isDictionary() || value.isArray()) return stringWithFragment(value);
  if (const KTJsonProxy* proxy = proxyOf(value))
    if (auto text = stringWithObject(proxy->proxyForJson())) return text;
  // Errors left by a proxy's failed attempt are dropped, so the caller sees code 4 alone. A
  // dictionary or array that fails has already returned above with its own trace.
  clearErrorTrace();
  addErrorWithCode_description(4, "Not valid type for JSON");
  return std::nullopt;
}

std::optional<std::string> KTJsonWriter::stringWithFragment(const Value& value) {
  clearErrorTrace();
  // A failed walk returns without leaving the levels it entered, so the depth must start afresh or
  // the next text would be indented too far.
  depth_ = 0;
  std::string out;
  out.reserve(128);
  if (!appendValue(value, out)) return std::nullopt;
  return out;
}

bool KTJsonWriter::appendValue(const Value& value, std::string& out) {
  switch (value.kind()) {
    case Value::Kind::Dictionary: return appendDictionary(value.dictionary(), out);
    case Value::Kind::Array: return appendArray(value.array(), out);
    case Value::Kind::String: appendString(value.string(), out); return true;
    case Value::Kind::Bool: out += value.boolValue() ? "true" : "false"; return true;
    case Value::Kind::Real:
      // This break leaves the switch, not just the test, and so reaches the error at the end.
      if (!std::isfinite(value.doubleValue())) break;
      [[fallthrough]];
    case Value::Kind::Integer:
    case Value::Kind::Decimal: out += value.stringValue(); return true;
    case Value::Kind::Null: out += "null"; return true;
    default:
      if (const KTJsonProxy* proxy = proxyOf(value)) return appendValue(proxy->proxyForJson(), out);
      break;
  }
  addErrorWithCode_description(1, "JSON serialisation not supported for " + classNameOf(value));
  return false;
}

void KTJsonWriter::indent(std::string& out) const {
  out += '\n';
  out.append(2 * depth_, ' ');
}

bool KTJsonWriter::appendArray(const Array& array, std::string& out) {
  if (!enterLevel()) return false;
  out += '[';
  bool first = true;
  for (const Value& element : array) {
    if (!first) out += ',';
    first = false;
    if (humanReadable_) indent(out);
    if (!appendValue(element, out)) return false;
  }
  // The level is left before the closing bracket is placed, so the bracket lines up with the line
  // that opened it and not with the elements.
  leaveLevel();
  if (humanReadable_ && !array.empty()) indent(out);
  out += ']';
  return true;
}

bool KTJsonWriter::appendDictionary(const Dictionary& dictionary, std::string& out) {
  if (!enterLevel()) return false;
  out += '{';
  // The dictionary's own order already sorts string keys as sortKeys asks; the sort is kept
  // for the flag's sake should that order ever change.
  std::vector<const Dictionary::value_type*> members;
  members.reserve(dictionary.size());
  for (const auto& member : dictionary) members.push_back(&member);
  if (sortKeys_)
    std::stable_sort(members.begin(), members.end(),
                     [](auto* a, auto* b) { return a->first.string() < b->first.string(); });
  const char* separator = humanReadable_ ? " : " : ":";
  bool first = true;
  for (const auto* member : members) {
    if (!first) out += ',';
    first = false;
    if (humanReadable_) indent(out);
    if (!member->first.isString()) {
      addErrorWithCode_description(1, "JSON object key must be string");
      return false;
    }
    appendString(member->first.string(), out);
    out += separator;
    if (!appendValue(member->second, out)) {
      // Each enclosing dictionary adds its key as the failure passes up. For {"a": {"b":
      // infinity}} the errors are added in the order NSNumber, key b, key a; arrays add none of
      // their own.
      addErrorWithCode_description(1, "Unsupported value for key " + member->first.string() + " in object");
      return false;
    }
  }
  leaveLevel();
  if (humanReadable_ && !dictionary.empty()) indent(out);
  out += '}';
  return true;
}

void KTJsonWriter::appendString(const std::string& text, std::string& out) {
  out += '"';
  if (std::none_of(text.begin(), text.end(), [](char c) { return needsEscape(static_cast<unsigned char>(c)); })) {
    out += text;
  } else {
    for (const char ch : text) {
      switch (ch) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\f': out += "\\f"; break;
        case '\r': out += "\\r"; break;
        default:
          // The cast matters where char is signed: bytes of non-ASCII text would be negative there
          // and would pass for control characters.
          if (static_cast<unsigned char>(ch) < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(ch));
            out += buf;
          } else {
            out += ch;
          }
      }
    }
  }
  out += '"';
}
