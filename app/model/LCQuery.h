#pragma once
// Finds the player's account record (LCObject.h): the local file holds at most one.
#include <functional>
#include <string>

#include "NSObject.h"
#include "Value.h"

class LCObject;

class LCQuery : public NSObject {
 public:
  static Ref<LCQuery> queryWithClassName(const std::string&) { return std::make_shared<LCQuery>(); }
  std::string className() const override { return "LCQuery"; }

  // There is one record per machine, so a condition narrows nothing.
  void whereKey_equalTo(const std::string&, const Value&) {}

  // Reads the file and calls the block with a list of one LCObject, or an empty list when there
  // is no file or it is damaged; the error is always null.
  void findObjectsInBackgroundWithBlock(const std::function<void(const Array& objects, const Value& error)>& block) const;

  // The record the file holds, read on any thread; none when there is no file, or it holds no
  // record. A file that cannot be read whole sets `damage` to the reason and is left where it is.
  static Ref<LCObject> storedRecord(std::string* damage);
};
