#pragma once
// The previous release of the game (commit f037a3b) on the same profile, as it writes its files.
// It takes no profile lock. Its payment queue and its account record are written whole from
// what it holds: at its start it reads the queue, the record and the preferences; a pack it
// buys is credited into what it holds (balance and credited list), then the queue, the record
// and the preferences are written, in that order; its quit writes the record and the
// preferences again. Its preferences are never written whole: like its NSUserDefaults, it
// holds the values it last read or wrote, marks a key changed when set to a value other than
// the one it holds, and each synchronize reads the file again and lays only its changed keys
// over it, every other key (this release's marks and copies among them) left as the file has
// it; a synchronize with nothing changed writes nothing but still takes in the file. Its quit
// stores its running totals, each as read at its start with what it added, and its list of
// games, as read at its start (empty where it read none) and archived again; both are changes
// wherever they differ from what it last read. The bytes are those its files held: the queue an
// XML property list, the record keyed-archived, the preferences a binary property list.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "BackgroundWriter.h"
#include "NSData.h"
#include "NSKeyedArchiver.h"
#include "NSKeyedUnarchiver.h"
#include "NSPropertyListSerialization.h"
#include "NSUserDefaults.h"
#include "PropertyListFile.h"
#include "SKPaymentQueue.h"
#include "Value.h"
#include "economy/EconomyValues.h"
#include "model/LCObject.h"
#include "model/LCQuery.h"
#include "model/gameStateModel.h"

class PreviousRelease {
 public:
  static constexpr const char* kProduct = "1_Gigawatts_Mac";
  static constexpr int kPack = 150;
  // Its running totals: each stored under its own name at every quit.
  static constexpr const char* kCounters[] = {
      "numBlanksUsedCum",     "numWordsFormedCum",         "numFriendsInvitedCum",         "numWordsSharedCum",
      "numPointsScoredCum",   "numPalindromesCum",         "numGamesCompletedCum",         "numWordsFormedCum_sandbox",
      "numBrokenChallengesCompleted", "numGigawattsEarnedCum", "numToxicTilesVorlixCum", "num2PwinsCum"};

  // Reads the profile as its start does: the record's balance and list win over the preferences'.
  void start() {
    BackgroundWriter::drain();
    held_ = readPreferences();
    changed_.clear();
    const Value queue = PropertyListFile::dictionaryWithContentsOfFile(SKPaymentQueue::storePath());
    finished_ = queue["finished"].array();
    const Value preferred(held_);
    balance_ = EconomyValues::number(preferred["gigawatts"]).value_or(2000);
    credited_ = EconomyValues::stringList(preferred["creditedPurchases"]).value_or(std::vector<std::string>{});
    if (const Ref<LCObject> record = LCQuery::storedRecord(nullptr)) {
      if (const auto balance = EconomyValues::number(record->objectForKey("gigawatts"))) {
        balance_ = *balance;
        if (const auto list = EconomyValues::stringList(record->objectForKey("creditedPurchases"))) credited_ = *list;
      }
    }
    for (const char* name : kCounters) counters_[name] = preferred[name].isNumber() ? preferred[name].integerValue() : 0;
    // The games it loads; one found over is ended and not kept.
    games_.clear();
    const Value list = preferred["savedGames"].isData()
                           ? NSKeyedUnarchiver::unarchiveObjectWithData(preferred["savedGames"].data())
                           : Value();
    if (list.isArray())
      for (const Value& element : list.array())
        if (const auto game = element.objectAs<gameStateModel>(); game && !game->isGameOver()) games_.push_back(Value(game));
  }
  // A pack bought in its store, credited and finished.
  void buy(const std::string& transactionIdentifier) {
    balance_ += kPack;
    credited_.push_back(transactionIdentifier);
    finished_.emplace_back(Dictionary{{Value("id"), Value(transactionIdentifier)},
                                      {Value("product"), Value(kProduct)},
                                      {Value("state"), Value(1)}});
    ASSERT_TRUE(PropertyListFile::writeToFile_atomically(
        Value(Dictionary{{Value("pending"), Value(Array{})}, {Value("finished"), Value(finished_)}}),
        SKPaymentQueue::storePath(), true));
    writeRecordAndPreferences();
  }
  // Play at its menu's side: a running total added to, in what it holds.
  void addToCounter(const char* name, int added) { counters_[name] += added; }
  // A save of its own at the menu, with nothing of its own changed: it takes in the file as it
  // stands (what it holds is then this release's newer values).
  void synchronize() { ASSERT_NO_FATAL_FAILURE(synchronizePreferences()); }
  void quit() {
    for (const char* name : kCounters) set(name, Value(counters_[name]));
    set("savedGames", Value(NSKeyedArchiver::archivedDataWithRootObject(Value(games_))));
    writeRecordAndPreferences();
  }

 private:
  static Dictionary readPreferences() {
    return PropertyListFile::dictionaryWithContentsOfFile(NSUserDefaults::standardUserDefaults()->plistPath())
        .dictionary();
  }
  // A change only where the value (or its kind) differs from what it holds.
  void set(const std::string& key, const Value& value) {
    const auto held = held_.find(Value(key));
    if (held != held_.end() && held->second.kind() == value.kind() && held->second == value) return;
    held_[Value(key)] = value;
    changed_.insert(key);
  }
  void synchronizePreferences() {
    BackgroundWriter::drain();
    Dictionary disk = readPreferences();
    for (const std::string& key : changed_) disk[Value(key)] = held_.at(Value(key));
    held_ = std::move(disk);
    if (changed_.empty()) return;
    changed_.clear();
    const auto bytes =
        NSPropertyListSerialization::dataWithPropertyList(Value(held_), NSPropertyListSerialization::Format::Binary);
    ASSERT_TRUE(bytes);
    ASSERT_TRUE(NSData::writeToFile_atomically(*bytes, NSUserDefaults::standardUserDefaults()->plistPath(), true));
  }
  void writeRecordAndPreferences() {
    // Its record save finds the record first and sets what it holds on it.
    BackgroundWriter::drain();
    Ref<LCObject> record = LCQuery::storedRecord(nullptr);
    ASSERT_TRUE(record) << "the record is made by this release's first start";
    record->setObject_forKey(Value(balance_), "gigawatts");
    record->setObject_forKey(EconomyValues::arrayOf(credited_), "creditedPurchases");
    ASSERT_TRUE(record->saveHere());
    set("gigawatts", Value(balance_));
    set("creditedPurchases", EconomyValues::arrayOf(credited_));
    ASSERT_NO_FATAL_FAILURE(synchronizePreferences());
  }

  int balance_ = 0;
  std::vector<std::string> credited_;
  Array finished_;
  std::map<std::string, std::int64_t> counters_;
  Array games_;
  // What it last read or wrote, and the keys set since its last write.
  Dictionary held_;
  std::set<std::string> changed_;
};
