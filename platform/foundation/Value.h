#pragma once
// The one dynamic value of the platform layer: what property lists, user defaults, userInfo
// dictionaries, dialog parameters and JSON hold. It behaves like the platform's objects where
// the game relies on it: asking a value of the wrong kind (or the null value) for anything
// answers zero, NO, "" or an empty collection, as a message to nil does, and never throws.
// Typed C++ members are used everywhere else.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "Decimal.h"
#include "NSDate.h"
#include "NSObject.h"

class Value;

using Data = std::vector<std::uint8_t>;
using Array = std::vector<Value>;
struct ValueLess {
  bool operator()(const Value& a, const Value& b) const;
};
// Keys are usually strings, but numbers occur too; ordering is by ValueLess, and nothing may
// rely on the order of keys.
using Dictionary = std::map<Value, Value, ValueLess>;
// A selector or block passed as a value; its argument is the call's object, if any.
using Callable = std::function<void(const Value&)>;

class Value {
 public:
  enum class Kind { Null, Bool, Integer, Real, Decimal, String, Data, Date, Array, Dictionary, Object, Callable };

  Value() = default;
  Value(std::nullptr_t) {}
  Value(bool b) : v_(std::in_place_type<bool>, b) {}
  template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>)
  Value(T i) : v_(std::in_place_type<std::int64_t>, static_cast<std::int64_t>(i)) {}
  Value(char c) : v_(std::in_place_type<std::int64_t>, static_cast<std::int64_t>(c)) {}
  Value(float f) : v_(std::in_place_type<double>, static_cast<double>(f)) {}
  Value(double d) : v_(std::in_place_type<double>, d) {}
  Value(::Decimal d) : v_(std::in_place_type<::Decimal>, d) {}
  Value(const char* s) : v_(std::in_place_type<std::string>, s ? s : "") {}
  Value(std::string s) : v_(std::in_place_type<std::string>, std::move(s)) {}
  Value(std::string_view s) : v_(std::in_place_type<std::string>, s) {}
  Value(::Data d) : v_(std::in_place_type<::Data>, std::move(d)) {}
  Value(NSDate d) : v_(std::in_place_type<NSDate>, d) {}
  Value(::Array a) : v_(std::in_place_type<::Array>, std::move(a)) {}
  Value(::Dictionary d) : v_(std::in_place_type<::Dictionary>, std::move(d)) {}
  Value(Ref<NSObject> o) : v_(std::in_place_type<Ref<NSObject>>, std::move(o)) {}
  template <class T>
    requires std::derived_from<T, NSObject>
  Value(Ref<T> o) : v_(std::in_place_type<Ref<NSObject>>, std::move(o)) {}
  Value(::Callable c) : v_(std::in_place_type<::Callable>, std::move(c)) {}
  // Copied, moved and destroyed in Value.cpp, once: defined here, each source that copies or
  // drops a value compiled the variant's copy, move and destruction of its twelve kinds again.
  // Thirty sources with GCC at -O2, each twice: 227.2 s, 224.7 with each constructor naming its
  // kind (the variant's converting constructor weighs every kind against the argument), 215.8
  // with both: 0.19 s of a source's 3.8, over the 1,200 or so units CI compiles. A copy or a
  // drop is a call now: unarchiving 750 KB of nested lists took 22.7 ms against 21.6, parsing
  // a social reply 0.91 ms against 0.84; archiving and the property lists' reader the same.
  Value(const Value&);
  Value(Value&&) noexcept;
  Value& operator=(const Value&);
  Value& operator=(Value&&) noexcept;
  ~Value();

  Kind kind() const { return static_cast<Kind>(v_.index()); }
  bool isNull() const { return kind() == Kind::Null; }
  // Bool, integer, real and decimal: what an NSNumber (or NSDecimalNumber) holds. Booleans stay
  // apart from the other kinds, so a writer can tell true from 1.
  bool isNumber() const {
    return kind() == Kind::Bool || kind() == Kind::Integer || kind() == Kind::Real || kind() == Kind::Decimal;
  }
  bool isBool() const { return kind() == Kind::Bool; }
  bool isInteger() const { return kind() == Kind::Integer; }
  bool isReal() const { return kind() == Kind::Real; }
  bool isDecimal() const { return kind() == Kind::Decimal; }
  bool isString() const { return kind() == Kind::String; }
  bool isData() const { return kind() == Kind::Data; }
  bool isDate() const { return kind() == Kind::Date; }
  bool isArray() const { return kind() == Kind::Array; }
  bool isDictionary() const { return kind() == Kind::Dictionary; }
  bool isObject() const { return kind() == Kind::Object; }
  bool isCallable() const { return kind() == Kind::Callable; }

  // Numbers convert among themselves; strings read their leading number as the platform's
  // intValue/floatValue do ("12abc" is 12, "abc" is 0); "YES"/"true" read as true.
  bool boolValue() const;
  int intValue() const;
  std::int64_t integerValue() const;
  float floatValue() const { return static_cast<float>(doubleValue()); }
  double doubleValue() const;
  // Text of a number ("3", "0.5", "1" for YES) or the string itself; "" for anything else.
  std::string stringValue() const;

  // Typed views; an empty one for a value of another kind.
  const std::string& string() const;
  const ::Data& data() const;
  const ::Array& array() const;
  const ::Dictionary& dictionary() const;
  NSDate date() const;
  // Zero for a value of another kind.
  ::Decimal decimal() const;
  Ref<NSObject> object() const;
  template <class T>
  Ref<T> objectAs() const {
    return std::dynamic_pointer_cast<T>(object());
  }
  // Null when the value is not a callable.
  const ::Callable* callable() const { return std::get_if<::Callable>(&v_); }
  // Calls the callable with an argument; does nothing for any other value.
  void call(const Value& argument = {}) const;

  // In-place access to a collection; null for a value of another kind.
  ::Array* mutableArray() { return std::get_if<::Array>(&v_); }
  ::Dictionary* mutableDictionary() { return std::get_if<::Dictionary>(&v_); }

  // Elements of strings, data, arrays and dictionaries; 0 for anything else.
  std::size_t count() const;
  // Dictionary look-up; the null value when the key is missing or this is no dictionary.
  const Value& objectForKey(const Value& key) const;
  const Value& operator[](const Value& key) const { return objectForKey(key); }
  // Array element; the null value when out of range or this is no array.
  const Value& objectAtIndex(std::size_t index) const;
  // Sets a key, turning a null value into a dictionary first; a null object removes the key.
  void setObjectForKey(Value object, Value key);
  void removeObjectForKey(const Value& key);
  // Appends, turning a null value into an array first.
  void addObject(Value object);

  // The platform's isEqual: numbers compare by value across bool, integer and real; strings,
  // data, dates and collections by content; objects by their own isEqual; callables never.
  bool isEqual(const Value& other) const;
  friend bool operator==(const Value& a, const Value& b) { return a.isEqual(b); }

  // A readable form for logs, in the manner of the platform's description.
  std::string description() const;

 private:
  friend struct ValueLess;
  std::variant<std::monostate, bool, std::int64_t, double, ::Decimal, std::string, ::Data, NSDate, ::Array, ::Dictionary,
               Ref<NSObject>, ::Callable>
      v_;
};
