/*
 * Holds the record as a dictionary and writes it whole to one scrambled archive. A save compares
 * it with the copy last read or written; only a difference is archived and written, and then the
 * copy is renewed. The save that takes a block and the delete first wait for queued writes of the
 * same path, while saveHere() does not, so that the writer can call it.
 */
#include "model/LCObject.h"

#include <algorithm>

#include "BackgroundWriter.h"
#include "NSData.h"
#include "NSFileManager.h"
#include "NSLog.h"
#include "NSPathUtilities.h"
#include "UnsavedFiles.h"
#include "model/ScrambledArchive.h"

namespace {
constexpr const char* kFolder = "~/Library/Application Support/Vorlix";
constexpr const char* kFileName = "vorlix.dat";

// Equal numbers of another kind differ here: the file would hold the old kind.
bool sameRecord(const Dictionary& a, const Dictionary& b) {
  // Sizes go first: the walk over `b` has no end of its own.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const auto& x, const auto& y) {
           return x.first == y.first && x.second.kind() == y.second.kind() && x.second == y.second;
         });
}
}  // namespace

Ref<LCObject> LCObject::storedObject(Dictionary dictionary) {
  // Copied here before the move below; the other way round the object would be built from a
  // moved-from dictionary.
  auto object = std::make_shared<LCObject>(dictionary);
  object->stored_ = std::move(dictionary);
  return object;
}

void LCObject::setObject_forKey(const Value& object, const std::string& key) {
  if (object.isNull())
    fDict.erase(Value(key));
  else
    fDict[Value(key)] = object;
}

Value LCObject::objectForKey(const std::string& key) const {
  // find() rather than [], which would add the missing key to the record.
  const auto it = fDict.find(Value(key));
  return it == fDict.end() ? Value() : it->second;
}

std::string LCObject::dataFilePath() { return expandTildeInContainer(kFolder) + "/" + kFileName; }

std::string LCObject::pathForDataFile() {
  const std::string folder = expandTildeInContainer(kFolder);
  auto files = NSFileManager::defaultManager();
  if (!files->fileExistsAtPath(folder)) {
    Ref<NSError> error;
    if (!files->createDirectoryAtPath_withIntermediateDirectories_attributes_error(folder, true, Value(), &error))
      NSLog("Could not make the folder %@", folder);
  }
  return dataFilePath();
}

void LCObject::saveInBackgroundWithBlock(const std::function<void(bool, const Value&)>& block) {
  // After the saves of the record handed over to be written behind the game.
  BackgroundWriter::waitFor(dataFilePath());
  const bool ok = saveHere();
  if (block) block(ok, Value());
}

bool LCObject::saveHere() {
  if (stored_ && sameRecord(*stored_, fDict)) {
    // The file holds the record as it is.
    UnsavedFiles::noteSaved(dataFilePath());
    return true;
  }
  std::string why;
  const std::optional<Data> bytes = ScrambledArchive::bytesOf(Value(fDict), "vorlixdata", why);
  bool ok = bytes.has_value();
  if (ok)
    ok = NSData::writeToFile_atomically(*bytes, pathForDataFile(), true);
  else
    UnsavedFiles::noteNotSaved(dataFilePath(), "its contents could not be archived: " + why);
  // Only after a good write: a failed one leaves the old copy, so the next save tries again.
  if (ok) stored_ = fDict;
  if (!ok) NSLog("Could not save the account record to %@", pathForDataFile());
  return ok;
}

void LCObject::deleteInBackground() const {
  // Otherwise a save still queued could make the file again after its removal.
  BackgroundWriter::waitFor(dataFilePath());
  NSFileManager::defaultManager()->removeItemAtPath_error(pathForDataFile());
}
