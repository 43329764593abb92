/*
 * Turns a value into scrambled archive bytes and back. Both directions call the same
 * Encryption::encrypt, so reading works only while that operation is its own inverse and the two
 * sides use the same key name.
 */
#include "model/ScrambledArchive.h"

#include <utility>

#include "NSKeyedArchiver.h"
#include "NSKeyedUnarchiver.h"
#include "model/Encryption.h"

std::optional<Data> ScrambledArchive::bytesOf(const Value& value, const std::string& key, std::string& why) {
  Data bytes;
  NSKeyedArchiver archiver;
  archiver.initForWritingWithMutableData(bytes);
  archiver.encodeObject_forKey(value, key);
  if (!archiver.finishEncoding()) {
    why = archiver.error();
    return std::nullopt;
  }
  Encryption::encrypt(bytes);
  return bytes;
}

std::optional<Value> ScrambledArchive::valueIn(Data bytes, const std::string& key, std::string& why) {
  Encryption::encrypt(bytes);
  NSKeyedUnarchiver unarchiver;
  if (!unarchiver.initForReadingWithData(bytes)) {
    why = unarchiver.error();
    return std::nullopt;
  }
  Value value = unarchiver.decodeObjectForKey(key);
  unarchiver.finishDecoding();
  // Checked after decoding because an archive can open and still fail on the object inside.
  if (!unarchiver.error().empty()) {
    why = unarchiver.error();
    return std::nullopt;
  }
  return value;
}
