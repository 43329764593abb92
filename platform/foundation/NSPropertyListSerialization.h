#pragma once
// Values to and from property lists (binary and XML). Binary ones are written by our own writer
// (BinaryPlistWriter) and read in place from their bytes once PlistReading::checkBinary has
// passed them (PlistObjects); XML ones are written by libplist and read by
// XmlPropertyListReader. What comes
// in may be a damaged or hostile file, so reading checks size and header first, holds the list
// to the limits below before anything deeper or larger is built, and answers "no value" with a
// reason instead of crashing; writing refuses what a property list cannot hold.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Value.h"

class NSPropertyListSerialization {
 public:
  enum class Format { Binary, XML };

  // Larger inputs are refused before parsing: no property list of the game comes near it.
  static constexpr std::size_t kMaxInputSize = 64u * 1024 * 1024;
  // Deeper nesting is refused; the game's lists are a few levels deep.
  static constexpr int kMaxDepth = 256;
  // A list of more objects (values and dictionary keys, every copy a shared one stands for)
  // is refused, a binary one before it is parsed, an XML one at the first object past it: the
  // game's own files hold hundreds (the preferences of a long-played profile keep its games and
  // words as data, one object each), and a value read costs far more memory than its bytes.
  // With the size above, this is the budget of a read: time and memory grow with the bytes, at
  // most 64 MB of text and 200,000 values.
  static constexpr std::uint64_t kMaxObjects = 200'000;

  // Reads a binary or XML property list, told apart by its header. Gives a dictionary, array,
  // string, integer, real, bool, date or data value; anything else (a keyed archive's UID
  // reference, an unknown node) fails the whole read.
  static std::optional<Value> propertyListWithData(const Data& data, std::string* error = nullptr);

  // Writes a value as a property list. Fails for nulls, objects, callables, dictionary keys
  // that are not strings, strings that are not valid UTF-8 or hold a NUL byte.
  static std::optional<Data> dataWithPropertyList(const Value& plist, Format format = Format::Binary,
                                                  std::string* error = nullptr);

  // The binary form of the dictionary of these entries (key, value), as dataWithPropertyList
  // writes that dictionary, written from the values where they lie: for a dictionary whose
  // values are held apart, or so large that a copy into one would double it (the preferences).
  using Entries = std::vector<std::pair<const Value*, const Value*>>;
  static std::optional<Data> binaryDataWithEntries(const Entries& entries, std::string* error = nullptr);

  // Whether dataWithPropertyList would accept the value; the reason when not.
  static bool isValidPropertyList(const Value& plist, std::string* error = nullptr);
};
