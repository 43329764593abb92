#pragma once
// The JSON writer. Dictionaries (string keys only) become objects, arrays arrays, strings
// strings (only the quotation mark, the backslash and control characters escaped; "/" and
// non-ASCII text go unchanged), booleans true and false, other numbers their decimal text, the
// null value null, and an object that is a KTJsonProxy the value it stands for. Keys come in
// sorted order (the dictionary's own). humanReadable breaks lines and indents by two spaces per
// level, with " : " after keys.
//
// Faults mended: a real that is not a finite number would write "nan" or "inf", which no
// reader takes; it is refused like any value JSON cannot hold (code 1).
#include <optional>
#include <string>

#include "KTJsonBase.h"

class KTJsonWriter : public KTJsonBase {
 public:
  static Ref<KTJsonWriter> create();

  // Text of a dictionary or array (or of a proxy standing for one); none on failure.
  std::optional<std::string> stringWithObject(const Value& value);
  // Text of any value.
  std::optional<std::string> stringWithFragment(const Value& value);

  bool humanReadable() const { return humanReadable_; }
  void setHumanReadable(bool on) { humanReadable_ = on; }
  bool sortKeys() const { return sortKeys_; }
  void setSortKeys(bool on) { sortKeys_ = on; }

  std::string className() const override { return "KTJsonWriter"; }

 private:
  bool appendValue(const Value& value, std::string& out);
  bool appendArray(const Array& array, std::string& out);
  bool appendDictionary(const Dictionary& dictionary, std::string& out);
  static void appendString(const std::string& text, std::string& out);
  void indent(std::string& out) const;

  bool humanReadable_ = false;
  bool sortKeys_ = false;
};
