#include "model/LCQuery.h"

#include "DamagedFile.h"
#include "FileContents.h"
#include "KeyedArchiveFormat.h"
#include "NSKeyedUnarchiver.h"
#include "model/Encryption.h"
#include "model/LCObject.h"

void LCQuery::findObjectsInBackgroundWithBlock(const std::function<void(const Array&, const Value&)>& block) const {
  Array found;
  const std::string path = LCObject::pathForDataFile();
  FileContents file = FileContents::read(path, KeyedArchiveFormat::kMaximumArchiveSize);
  if (!file.ok() && file.refusal() != FileContents::Refusal::Missing) {
    // Kept as it is (the record is made anew), so that what it held is not written over and the
    // next start does not meet it again.
    DamagedFile::moveAsideAndTell(path, "The account record", file.reason());
  } else if (file.ok()) {
    Data bytes = std::move(file).data();
    Encryption::encrypt(bytes);
    NSKeyedUnarchiver unarchiver;
    if (unarchiver.initForReadingWithData(bytes)) {
      const Value stored = unarchiver.decodeObjectForKey("vorlixdata");
      unarchiver.finishDecoding();
      if (stored.isDictionary()) found.push_back(Value(LCObject::storedObject(stored.dictionary())));
    }
  }
  if (block) block(found, Value());
}
