#pragma once
// Writes keyed archives in the platform's layout (see KeyedArchiveFormat.h), readable by
// NSKeyedUnarchiver and by standard property-list tools.
//
// Two ways of use, as on the platform:
//   Data data = NSKeyedArchiver::archivedDataWithRootObject(games);        // root object
//
//   Data data;                                                              // several keys
//   NSKeyedArchiver archiver;
//   archiver.initForWritingWithMutableData(data);
//   archiver.encodeObject_forKey(dict, "vorlixdata");
//   if (!archiver.finishEncoding()) { ... archiver.error() ... }
//
// Where the platform raises an exception (an object that cannot be archived: a callable, an
// object of a class without NSCoding, a string that is not UTF-8 or holds a NUL, a reference
// cycle between instances, nesting deeper than KeyedArchiveFormat::kMaximumDepth), this
// archiver records the first such error, ignores everything encoded after it and writes
// nothing: callers keep their previous saved state rather than a damaged one.
//
// An instance encoded twice is stored once and decodes as one shared instance. Safe to use
// from any thread, one archiver per thread.
#include <memory>
#include <string>

#include "NSCoder.h"
#include "Value.h"

class NSKeyedArchiver final : public NSCoder {
 public:
  NSKeyedArchiver();
  ~NSKeyedArchiver() override;

  // The archive of one root object (stored under "root" in "$top"); empty data, with the reason
  // in *error, when the object cannot be archived. A null root gives an archive of no object.
  static Data archivedDataWithRootObject(const Value& root, std::string* error = nullptr);
  // Writes archivedDataWithRootObject's bytes to the file atomically (a reader sees the old
  // file or the new one, never half of one); false when the object cannot be archived or the
  // file not written, and the old file is then left as it was.
  static bool archiveRootObject_toFile(const Value& root, const std::string& path);

  // Keys encoded from now on go to the archive's top level; finishEncoding appends the archive
  // to `data`, which must outlive the archiver's use.
  void initForWritingWithMutableData(Data& data);
  // Writes the archive; false (and nothing written) after an encoding error, without
  // initForWritingWithMutableData, or when called a second time.
  bool finishEncoding();
  // The first encoding error; empty while there is none.
  const std::string& error() const;

  void encodeObject_forKey(const Value& object, const std::string& key) override;
  void encodeBool_forKey(bool value, const std::string& key) override;
  void encodeInt64_forKey(std::int64_t value, const std::string& key) override;
  void encodeFloat_forKey(float value, const std::string& key) override;
  void encodeDouble_forKey(double value, const std::string& key) override;
  void encodeBytes_length_forKey(const void* bytes, std::size_t length, const std::string& key) override;

 private:
  struct State;
  std::unique_ptr<State> state_;
};
