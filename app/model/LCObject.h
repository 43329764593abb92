#pragma once
// The player's account record of the Gigawatt economy (balance, power-plant purchases, start
// level, words of the day), kept in one local file through the shape of a remote key-value
// store. Every call finishes before it returns and calls its block on the caller's thread.
//
// The file: ~/Library/Application Support/Vorlix/vorlix.dat in the game's folder, a keyed
// archive of the dictionary under "vorlixdata", every byte exclusive-ored with 0x3C, written
// atomically.
#include <functional>
#include <string>

#include "NSObject.h"
#include "Value.h"

class LCObject : public NSObject {
 public:
  static Ref<LCObject> objectWithClassName(const std::string&) { return std::make_shared<LCObject>(); }
  LCObject() = default;
  explicit LCObject(Dictionary dictionary) : fDict(std::move(dictionary)) {}

  std::string className() const override { return "LCObject"; }

  // A null object removes the key.
  void setObject_forKey(const Value& object, const std::string& key);
  Value objectForKey(const std::string& key) const;

  // Writes the file; the block gets whether the write succeeded (a failure is also logged).
  void saveInBackgroundWithBlock(const std::function<void(bool succeeded, const Value& error)>& block) const;
  // Removes the file; a missing file is no error.
  void deleteInBackground() const;

  // The file's full path; its folder is made, every missing level of it, on the way.
  static std::string pathForDataFile();
  // The same path, with nothing made on the disk.
  static std::string dataFilePath();

  Dictionary fDict;
};
