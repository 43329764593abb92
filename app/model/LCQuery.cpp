#include "model/LCQuery.h"

#include "DamagedFile.h"
#include "FileContents.h"
#include "KeyedArchiveFormat.h"
#include "model/LCObject.h"
#include "model/ScrambledArchive.h"

Ref<LCObject> LCQuery::storedRecord(std::string* damage) {
  FileContents file = FileContents::read(LCObject::pathForDataFile(), KeyedArchiveFormat::kMaximumArchiveSize);
  if (!file.ok()) {
    if (file.refusal() != FileContents::Refusal::Missing && damage) *damage = file.reason();
    return nullptr;
  }
  std::string why;
  const std::optional<Value> stored = ScrambledArchive::valueIn(std::move(file).data(), "vorlixdata", why);
  return stored && stored->isDictionary() ? LCObject::storedObject(stored->dictionary()) : nullptr;
}

void LCQuery::findObjectsInBackgroundWithBlock(const std::function<void(const Array&, const Value&)>& block) const {
  Array found;
  std::string damage;
  if (const Ref<LCObject> record = storedRecord(&damage)) found.push_back(Value(record));
  // Kept as it is (the record is made anew), so that what it held is not written over and the
  // next start does not meet it again.
  if (!damage.empty()) DamagedFile::moveAsideAndTell(LCObject::pathForDataFile(), "The account record", damage);
  if (block) block(found, Value());
}
