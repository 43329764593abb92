#pragma once
// The player's account record of the Gigawatt economy (balance, power-plant purchases, start
// level, words of the day), kept in one local file through the shape of a remote key-value
// store. Every call finishes before it returns and calls its block on the caller's thread.
//
// The file: ~/Library/Application Support/Vorlix/vorlix.dat in the game's folder, a keyed
// archive of the dictionary under "vorlixdata", every byte exclusive-ored with 0x3C, written
// atomically.
#include <functional>
#include <optional>
#include <string>

#include "NSObject.h"
#include "Value.h"

class LCObject : public NSObject {
 public:
  static Ref<LCObject> objectWithClassName(const std::string&) { return std::make_shared<LCObject>(); }
  // The record as the file holds it: a save that changes nothing in it writes nothing.
  static Ref<LCObject> storedObject(Dictionary dictionary);
  LCObject() = default;
  explicit LCObject(Dictionary dictionary) : fDict(std::move(dictionary)) {}

  std::string className() const override { return "LCObject"; }

  // A null object removes the key.
  void setObject_forKey(const Value& object, const std::string& key);
  Value objectForKey(const std::string& key) const;

  // Writes the file; the block gets whether the write succeeded (a failure is also logged). A
  // record read from the file or saved before, unchanged since (every key of the same kind and
  // equal), is not written again: every start and every end of the game saves the record, most
  // often as it is.
  // Both wait first for the saves of the file handed over to the BackgroundWriter.
  void saveInBackgroundWithBlock(const std::function<void(bool succeeded, const Value& error)>& block);
  // The same write on the calling thread, without waiting (the writer's own saves): whether it
  // succeeded.
  bool saveHere();
  // Removes the file; a missing file is no error.
  void deleteInBackground() const;

  // The file's full path; its folder is made, every missing level of it, on the way.
  static std::string pathForDataFile();
  // The same path, with nothing made on the disk.
  static std::string dataFilePath();

  Dictionary fDict;

 private:
  // What the file held as this object last read or wrote it; none for a record made here.
  std::optional<Dictionary> stored_;
};
