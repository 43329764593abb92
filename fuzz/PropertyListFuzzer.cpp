// A file the game reads back (the preferences, the payment queue, a saved game, a match turn
// from the other player), as a damaged disk or a hostile peer could hand it over: read as a
// property list (binary, or XML by the game's own reader) and as a keyed archive whose objects
// read every kind of key. Whatever comes out is written back and read again. Nothing may
// crash, hang or grow without bound.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "NSCoding.h"
#include "NSKeyedArchiver.h"
#include "NSKeyedUnarchiver.h"
#include "NSPropertyListSerialization.h"

namespace {

// Reads scalars, bytes and nested objects under the keys the seed archives use.
class FuzzRecord : public NSObject, public NSCoding {
 public:
  std::string className() const override { return "FuzzRecord"; }

  std::int64_t number = 0;
  double real = 0;
  bool flag = false;
  std::string bytes;
  Value object;

  void encodeWithCoder(NSCoder& coder) const override {
    coder.encodeInt64_forKey(number, "number");
    coder.encodeDouble_forKey(real, "real");
    coder.encodeBool_forKey(flag, "flag");
    coder.encodeBytes_length_forKey(bytes.data(), bytes.size(), "bytes");
    coder.encodeObject_forKey(object, "object");
  }
  bool initWithCoder(NSCoder& coder) override {
    number = coder.decodeInt64ForKey("number");
    real = coder.decodeDoubleForKey("real");
    flag = coder.decodeBoolForKey("flag");
    std::size_t length = 0;
    const auto* raw = reinterpret_cast<const char*>(coder.decodeBytesForKey_returnedLength("bytes", &length));
    bytes = raw ? std::string(raw, length) : std::string();
    object = coder.decodeObjectForKey("object");
    return true;
  }
};

const bool registered = NSCoding::registerClass<FuzzRecord>("FuzzRecord");

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  if (!registered) std::abort();
  const Data input(bytes, bytes + size);

  std::string why;
  if (const auto plist = NSPropertyListSerialization::propertyListWithData(input, &why)) {
    // What the reader made, the writer writes as the preferences (binary) and the other files
    // (XML) are written, and the reader reads that back.
    for (const auto format : {NSPropertyListSerialization::Format::Binary, NSPropertyListSerialization::Format::XML}) {
      const auto written = NSPropertyListSerialization::dataWithPropertyList(*plist, format);
      if (written && !NSPropertyListSerialization::propertyListWithData(*written)) std::abort();
    }
  } else if (why.empty()) {
    std::abort();  // a refusal always says why
  }

  std::string error;
  const Value root = NSKeyedUnarchiver::unarchiveObjectWithData(input, &error);
  if (!root.isNull() && !error.empty()) std::abort();
  if (!root.isNull()) {
    (void)root.description();
    const Data again = NSKeyedArchiver::archivedDataWithRootObject(root);
    if (!again.empty() && NSKeyedUnarchiver::unarchiveObjectWithData(again).isNull()) std::abort();
  }
  return 0;
}
