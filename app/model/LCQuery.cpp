#include "model/LCQuery.h"

#include "NSData.h"
#include "NSKeyedUnarchiver.h"
#include "model/Encryption.h"
#include "model/LCObject.h"

void LCQuery::findObjectsInBackgroundWithBlock(const std::function<void(const Array&, const Value&)>& block) const {
  Array found;
  if (std::optional<Data> bytes = NSData::dataWithContentsOfFile(LCObject::pathForDataFile())) {
    Encryption::encrypt(*bytes);
    NSKeyedUnarchiver unarchiver;
    if (unarchiver.initForReadingWithData(*bytes)) {
      const Value stored = unarchiver.decodeObjectForKey("vorlixdata");
      unarchiver.finishDecoding();
      if (stored.isDictionary()) found.push_back(Value(LCObject::storedObject(stored.dictionary())));
    }
  }
  if (block) block(found, Value());
}
