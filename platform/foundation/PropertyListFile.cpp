/*
 * Turns files into property-list values and back, leaving the byte access to FileContents and
 * NSData and the format to NSPropertyListSerialization. The typed readers go through rootOfKind(),
 * which logs the error text and answers a null Value, while the general reader hands that text to
 * its caller. Writing serializes the whole value first, so one that cannot be serialized never
 * reaches NSData's write.
 */
#include "PropertyListFile.h"

#include "FileContents.h"
#include "NSData.h"
#include "NSLog.h"
#include "NSPropertyListSerialization.h"
#include "UnsavedFiles.h"

namespace {

Value rootOfKind(const std::string& path, Value::Kind kind) {
  std::string error;
  std::optional<Value> plist = PropertyListFile::propertyListWithContentsOfFile(path, &error);
  if (!plist) {
    // An empty error means the file is missing, which stays out of the log. A root of the wrong
    // kind is not logged either.
    if (!error.empty()) NSLogMessage(error);
    return {};
  }
  if (plist->kind() != kind) return {};
  return std::move(*plist);
}

}  // namespace

std::optional<Value> PropertyListFile::propertyListWithContentsOfFile(const std::string& path, std::string* error) {
  const FileContents file = FileContents::read(path, NSPropertyListSerialization::kMaxInputSize);
  if (!file.ok()) {
    // Missing is an ordinary answer, not a fault to report.
    if (error)
      *error = file.refusal() == FileContents::Refusal::Missing ? std::string() : "property list " + path + " refused: " + file.reason();
    return std::nullopt;
  }
  std::string why;
  std::optional<Value> plist = NSPropertyListSerialization::propertyListWithData(file.data(), &why);
  // On success `error` keeps whatever it held before, so callers must judge by the returned
  // optional.
  if (!plist && error) *error = "damaged property list " + path + ": " + why;
  return plist;
}

Value PropertyListFile::dictionaryWithContentsOfFile(const std::string& path) {
  return rootOfKind(path, Value::Kind::Dictionary);
}

Value PropertyListFile::arrayWithContentsOfFile(const std::string& path) {
  return rootOfKind(path, Value::Kind::Array);
}

bool PropertyListFile::writeToFile_atomically(const Value& plist, const std::string& path, bool atomically) {
  std::string error;
  const std::optional<Data> bytes =
      NSPropertyListSerialization::dataWithPropertyList(plist, NSPropertyListSerialization::Format::XML, &error);
  if (!bytes) {
    NSLogMessage("not writing " + path + ": " + error);
    UnsavedFiles::noteNotSaved(path, error);
    return false;
  }
  return NSData::writeToFile_atomically(*bytes, path, atomically);
}
