#pragma once
// The keyed coder handed to encodeWithCoder and initWithCoder. NSKeyedArchiver implements the
// encoding half, NSKeyedUnarchiver the decoding half; the other half of each does nothing and
// answers 0, NO, no bytes or no object, as the platform's coders never mix directions.
//
// Integers are stored 64-bit whatever the width they were encoded with; the 32-bit readers keep
// the low 32 bits, so a 32-bit field survives the round trip exactly. Numbers read across
// kinds (an integer read as a float, a real read as an integer, a bool as 0/1). A key that is
// missing, or holds a value of another kind (a string where a number is read, an inline number
// where an object is read), reads as 0, NO, no bytes or no object.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Value.h"

class NSCoder {
 public:
  NSCoder() = default;
  NSCoder(const NSCoder&) = delete;
  NSCoder& operator=(const NSCoder&) = delete;
  virtual ~NSCoder() = default;

  // Encoding. A null object stores nothing under the key. Objects may be strings, numbers,
  // data, dates, arrays, dictionaries (string or number keys) and instances of NSCoding
  // classes, nested at any depth up to KeyedArchiveFormat::kMaximumDepth.
  virtual void encodeObject_forKey(const Value& object, const std::string& key);
  virtual void encodeBool_forKey(bool value, const std::string& key);
  virtual void encodeInt64_forKey(std::int64_t value, const std::string& key);
  virtual void encodeFloat_forKey(float value, const std::string& key);
  virtual void encodeDouble_forKey(double value, const std::string& key);
  // Stores a copy of the bytes as data (a C string is passed with its NUL: strlen + 1).
  virtual void encodeBytes_length_forKey(const void* bytes, std::size_t length, const std::string& key);
  void encodeInt_forKey(int value, const std::string& key) { encodeInt64_forKey(value, key); }
  void encodeInt32_forKey(std::int32_t value, const std::string& key) { encodeInt64_forKey(value, key); }
  void encodeInteger_forKey(std::int64_t value, const std::string& key) { encodeInt64_forKey(value, key); }

  // Decoding.
  virtual bool containsValueForKey(const std::string& key) const;
  virtual Value decodeObjectForKey(const std::string& key);
  virtual bool decodeBoolForKey(const std::string& key) const;
  virtual std::int64_t decodeInt64ForKey(const std::string& key) const;
  virtual double decodeDoubleForKey(const std::string& key) const;
  // The stored bytes and their count in *length. The bytes belong to the coder and stay valid
  // until it is destroyed; copy what must outlive it. Null with *length 0 when the key is
  // missing or holds something other than bytes (stored empty bytes give a non-null pointer and
  // 0). Never rely on a NUL inside: use the length (the bytes come from files and from the
  // other player's device).
  virtual const std::uint8_t* decodeBytesForKey_returnedLength(const std::string& key, std::size_t* length) const;
  // The low 32 bits of the stored integer.
  int decodeIntForKey(const std::string& key) const { return static_cast<int>(decodeInt64ForKey(key)); }
  std::int32_t decodeInt32ForKey(const std::string& key) const {
    return static_cast<std::int32_t>(decodeInt64ForKey(key));
  }
  std::int64_t decodeIntegerForKey(const std::string& key) const { return decodeInt64ForKey(key); }
  float decodeFloatForKey(const std::string& key) const;
};
