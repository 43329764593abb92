#pragma once
// The previous release of the game on the same profile, as it writes its files: it takes no
// lock and merges nothing. At its start it reads the payment queue, the account record and the
// preferences; a pack it buys is credited into what it holds (balance and credited list) and
// then the payment queue, the account record and the preferences are each written whole from
// it, in that order; its quit writes the record and the preferences again. The bytes are those
// its files held: the queue an XML property list, the record keyed-archived, the preferences a
// binary property list. Its running totals and its list of games are what it read at its start
// with what it played added; its quit stores the list (an empty one where it read none) and
// each total whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BackgroundWriter.h"
#include "NSData.h"
#include "NSKeyedArchiver.h"
#include "NSPropertyListSerialization.h"
#include "NSUserDefaults.h"
#include "PropertyListFile.h"
#include "SKPaymentQueue.h"
#include "Value.h"
#include "economy/EconomyValues.h"
#include "model/LCObject.h"
#include "model/LCQuery.h"

class PreviousRelease {
 public:
  static constexpr const char* kProduct = "1_Gigawatts_Mac";
  static constexpr int kPack = 150;

  // Reads the profile as its start does: the record's balance and list win over the preferences'.
  void start() {
    BackgroundWriter::drain();
    const std::string preferences = NSUserDefaults::standardUserDefaults()->plistPath();
    preferences_ = PropertyListFile::dictionaryWithContentsOfFile(preferences).dictionary();
    const Value queue = PropertyListFile::dictionaryWithContentsOfFile(SKPaymentQueue::storePath());
    finished_ = queue["finished"].array();
    const Value preferred(preferences_);
    balance_ = EconomyValues::number(preferred["gigawatts"]).value_or(2000);
    credited_ = EconomyValues::stringList(preferred["creditedPurchases"]).value_or(std::vector<std::string>{});
    if (const Ref<LCObject> record = LCQuery::storedRecord(nullptr)) {
      if (const auto balance = EconomyValues::number(record->objectForKey("gigawatts"))) {
        balance_ = *balance;
        if (const auto list = EconomyValues::stringList(record->objectForKey("creditedPurchases"))) credited_ = *list;
      }
    }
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
  void addToCounter(const char* name, int added) {
    Value& total = preferences_[Value(name)];
    total = Value((total.isNumber() ? total.integerValue() : 0) + added);
  }
  void quit() {
    if (!preferences_.contains(Value("savedGames")))
      preferences_[Value("savedGames")] = Value(NSKeyedArchiver::archivedDataWithRootObject(Value(Array{})));
    writeRecordAndPreferences();
  }

 private:
  void writeRecordAndPreferences() {
    // Its record save finds the record first and sets what it holds on it.
    BackgroundWriter::drain();
    Ref<LCObject> record = LCQuery::storedRecord(nullptr);
    ASSERT_TRUE(record) << "the record is made by this release's first start";
    record->setObject_forKey(Value(balance_), "gigawatts");
    record->setObject_forKey(EconomyValues::arrayOf(credited_), "creditedPurchases");
    ASSERT_TRUE(record->saveHere());
    preferences_[Value("gigawatts")] = Value(balance_);
    preferences_[Value("creditedPurchases")] = EconomyValues::arrayOf(credited_);
    const auto bytes =
        NSPropertyListSerialization::dataWithPropertyList(Value(preferences_), NSPropertyListSerialization::Format::Binary);
    ASSERT_TRUE(bytes);
    ASSERT_TRUE(NSData::writeToFile_atomically(*bytes, NSUserDefaults::standardUserDefaults()->plistPath(), true));
  }

  int balance_ = 0;
  std::vector<std::string> credited_;
  Array finished_;
  Dictionary preferences_;
};
