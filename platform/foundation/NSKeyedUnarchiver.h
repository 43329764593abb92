#pragma once
// Reads keyed archives in the platform's layout (see KeyedArchiveFormat.h).
//
//   Value games = NSKeyedUnarchiver::unarchiveObjectWithData(data, &why);   // root object
//
//   NSKeyedUnarchiver unarchiver;                                           // several keys
//   if (unarchiver.initForReadingWithData(data)) {
//     Value dict = unarchiver.decodeObjectForKey("vorlixdata");
//     unarchiver.finishDecoding();
//   }
//
// The bytes are untrusted (the other player's match data, files that may be damaged): every
// size, reference and type is checked before use. Where the platform raises an exception
// (bytes that are no keyed archive, a reference out of range or back into an object still
// being decoded, an unknown class name, an instance or collection of the wrong shape, nesting
// deeper than KeyedArchiveFormat::kMaximumDepth, an archive that would decode to far more
// than its size), this unarchiver records the first such error and from then on answers no
// object, 0 or NO to everything: a damaged archive decodes to nothing, never to half a record.
// A key that is simply missing or of another kind is no error (see NSCoder.h).
//
// Only binary archives are read; the platform and this archiver write nothing else.
// One unarchiver per thread; instances referred to more than once decode as one shared
// instance.
#include <memory>
#include <string>

#include "NSCoder.h"
#include "Value.h"

class NSKeyedUnarchiver final : public NSCoder {
 public:
  NSKeyedUnarchiver();
  ~NSKeyedUnarchiver() override;

  // The root object of the archive; null, with the reason in *error, when the bytes cannot be
  // decoded (*error is cleared on success, which may still be null: an archive of no object).
  static Value unarchiveObjectWithData(const Data& data, std::string* error = nullptr);
  // The root object of the archive in the file; null, with the reason, when the file is
  // missing, unreadable, too large or no archive.
  static Value unarchiveObjectWithFile(const std::string& path, std::string* error = nullptr);

  // Reads the archive's top level; false (and error() set) when the bytes are no keyed
  // archive. The unarchiver keeps its own parsed copy: `data` may go away afterwards.
  bool initForReadingWithData(const Data& data);
  // Ends decoding: later calls answer no object, 0 or NO. Bytes returned by
  // decodeBytesForKey_returnedLength stay valid until the unarchiver is destroyed.
  void finishDecoding();
  // The first decoding error; empty while there is none.
  const std::string& error() const;

  bool containsValueForKey(const std::string& key) const override;
  Value decodeObjectForKey(const std::string& key) override;
  bool decodeBoolForKey(const std::string& key) const override;
  std::int64_t decodeInt64ForKey(const std::string& key) const override;
  double decodeDoubleForKey(const std::string& key) const override;
  const std::uint8_t* decodeBytesForKey_returnedLength(const std::string& key, std::size_t* length) const override;

 private:
  struct State;
  std::unique_ptr<State> state_;
};
