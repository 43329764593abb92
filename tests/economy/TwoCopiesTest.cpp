// Two copies of the game on one profile, which the profile's lock does not always prevent: the
// previous release takes no lock, and a folder that keeps no locks lets two run. Whatever order
// they write and quit in, every purchase either copy paid for is credited once, at the next save
// and at the next start, every power-plant slot either bought stays bought, and the payment
// queue's file lists what both finished.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "../SecondProcess.h"
#include "EconomyFixture.h"
#include "PreviousRelease.h"
#include "PropertyListFile.h"
#include "economy/EconomyValues.h"

namespace {

constexpr int kStart = 2000;
constexpr int kPack = 150;  // "1_Gigawatts_Mac", credited from the store's table
constexpr const char* kProduct = "1_Gigawatts_Mac";

class TwoCopiesTest : public EconomyFixture {
 protected:
  // A profile as a first start leaves it, the store's observer in place.
  void fresh() {
    storeManager::end();
    SKPaymentQueue::resetDefaultQueue();
    gigawattManager::end();
    BackgroundWriter::drain();
    std::filesystem::remove(SKPaymentQueue::storePath());
    LCObject().deleteInBackground();
    removeLedger();
    for (const char* key : {"gigawatts", "creditedPurchases", "powerPlantPurchases"}) defaults().removeObjectForKey(key);
    defaults().synchronize();
    startAgain();
  }
  // The next run of the game on the profile: the economy and the store read the disk afresh.
  void startAgain() {
    storeManager::end();
    SKPaymentQueue::resetDefaultQueue();
    restart();
    store();
    settle();
  }
  // A pack bought through the store: credited and finished by this copy. Its identifier.
  std::string buyAPack() {
    const auto t = SKPaymentQueue::defaultQueue()->deliverTransaction(kProduct, SKPaymentTransactionStatePurchased);
    settle();
    return t->transactionIdentifier();
  }
  // What a quit saves, written.
  static void quit() {
    watts()->updateServerIfNecessary();
    BackgroundWriter::drain();
    defaults().synchronize();
  }
  static std::vector<std::string> sorted(std::vector<std::string> list) {
    std::sort(list.begin(), list.end());
    return list;
  }
  static std::vector<std::string> recordCredited() {
    return sorted(EconomyValues::stringList(record()->objectForKey("creditedPurchases")).value_or(std::vector<std::string>{}));
  }
  static std::vector<std::string> queueFinished() {
    std::vector<std::string> ids;
    const Value file = PropertyListFile::dictionaryWithContentsOfFile(SKPaymentQueue::storePath());
    for (const Value& entry : file["finished"].array())
      ids.push_back(entry["id"].stringValue());
    return sorted(ids);
  }
  // The record as the previous release writes it: whole, from what that copy holds.
  static void previousReleaseWritesRecord(int balance, const std::vector<std::string>& credited) {
    Ref<LCObject> stale = record();
    stale->setObject_forKey(Value(balance), "gigawatts");
    stale->setObject_forKey(EconomyValues::arrayOf(credited), "creditedPurchases");
    stale->saveInBackgroundWithBlock(nullptr);
  }
  // Its payment queue, whole, from what it holds.
  static void previousReleaseWritesQueue(const std::vector<std::string>& finished) {
    Array list;
    for (const std::string& id : finished)
      list.emplace_back(Dictionary{{Value("id"), Value(id)}, {Value("product"), Value(kProduct)}, {Value("state"), Value(1)}});
    std::filesystem::create_directories(std::filesystem::path(SKPaymentQueue::storePath()).parent_path());
    ASSERT_TRUE(PropertyListFile::writeToFile_atomically(
        Value(Dictionary{{Value("pending"), Value(Array{})}, {Value("finished"), Value(std::move(list))}}),
        SKPaymentQueue::storePath(), true));
  }
};

// The previous release beside this one: it buys pack A first (writing its record and queue
// whole), this copy buys pack B, and the previous release then writes its stale record
// (balance and credited list without B) over this copy's, before or after this copy quits.
TEST_F(TwoCopiesTest, ThePreviousReleaseWritingItsRecordOverThisCopysLosesNoPurchase) {
  for (const bool previousQuitsLast : {false, true}) {
    SCOPED_TRACE(previousQuitsLast ? "the previous release quits last" : "the previous release quits first");
    fresh();
    ASSERT_EQ(watts()->numWatts(), kStart);
    previousReleaseWritesRecord(kStart + kPack, {"A"});
    previousReleaseWritesQueue({"A"});
    const std::string b = buyAPack();
    ASSERT_EQ(record()->objectForKey("gigawatts").intValue(), kStart + 2 * kPack);
    EXPECT_EQ(queueFinished(), sorted({"A", b})) << "this copy's finish keeps the other's in the file";

    if (previousQuitsLast) {
      quit();
      previousReleaseWritesRecord(kStart + kPack, {"A"});
    } else {
      previousReleaseWritesRecord(kStart + kPack, {"A"});
      watts()->addWatts(5);  // the next save, in play
      EXPECT_EQ(record()->objectForKey("gigawatts").intValue(), kStart + 2 * kPack + 5) << "at the next save";
      EXPECT_EQ(recordCredited(), sorted({"A", b}));
      loop().advanceBy(0.01);
      EXPECT_EQ(watts()->numWatts(), kStart + 2 * kPack + 5);
      quit();
    }
    const int balance = kStart + 2 * kPack + (previousQuitsLast ? 0 : 5);
    startAgain();
    EXPECT_EQ(watts()->numWatts(), balance) << "at the next start";
    EXPECT_EQ(record()->objectForKey("gigawatts").intValue(), balance);
    EXPECT_EQ(recordCredited(), sorted({"A", b}));
    EXPECT_FALSE(watts()->creditPurchase("A", kPack));
    EXPECT_FALSE(watts()->creditPurchase(b, kPack));
    startAgain();
    EXPECT_EQ(watts()->numWatts(), balance) << "and at the start after, paid once";
  }
}

// The previous release beside this one, started with it on a fresh profile: each buys a pack,
// and each quits, in every order (and the previous release started after this copy's purchase).
// Its files, written whole from what it holds, land after this copy's purchase; where it buys
// and quits last no file but this release's ledger names this copy's purchase. The next start
// and the start after hold each purchase's Gigawatts once.
TEST_F(TwoCopiesTest, ThePreviousReleaseWritingAfterThisCopysPurchaseLosesNoneAndPaysNoneTwice) {
  // "buy", "quit": this copy; "Start", "Buy", "Quit": the previous release.
  const char* const orders[] = {
      "Start buy quit Buy Quit", "Start buy Buy quit Quit", "Start buy Buy Quit quit",
      "Start Buy buy quit Quit", "Start Buy buy Quit quit", "Start Buy Quit buy quit",
      "buy Start Buy Quit quit",  "buy Start quit Buy Quit",
  };
  for (const char* order : orders) {
    SCOPED_TRACE(order);
    fresh();
    ASSERT_EQ(watts()->numWatts(), kStart);
    PreviousRelease previous;
    std::string own;
    std::istringstream steps(order);
    for (std::string step; steps >> step;) {
      if (step == "buy") own = buyAPack();
      if (step == "quit") quit();
      if (step == "Start") previous.start();
      if (step == "Buy") previous.buy("A");
      if (step == "Quit") previous.quit();
    }
    for (const char* start : {"at the next start", "at the start after"}) {
      SCOPED_TRACE(start);
      startAgain();
      EXPECT_EQ(watts()->numWatts(), kStart + 2 * kPack);
      EXPECT_EQ(record()->objectForKey("gigawatts").intValue(), kStart + 2 * kPack);
      EXPECT_EQ(recordCredited(), sorted({"A", own}));
    }
  }
}

// A record holding a balance but no list of the purchases credited into it (the key missing, or
// of another kind): it cannot tell which purchases it was paid, and none is paid again on its
// account, at the next save in play or at the next start and the one after; with the
// preferences' list gone too, no finished purchase of the payment queue is paid again either,
// this copy's (in its ledger) or the previous release's.
TEST_F(TwoCopiesTest, ARecordWithoutItsCreditedListPaysNothingAgain) {
  const struct {
    const char* what;
    Value list;  // what the record holds for its credited purchases
    bool preferencesListGone;
    bool inPlay;          // the list goes while this copy plays on; otherwise after it quit
    bool previousBought;  // the pack was bought by the previous release, not by this copy
  } rows[] = {
      {"the list missing, in play", Value(), false, true, false},
      {"the list of another kind, in play", Value("creditedPurchases"), false, true, false},
      {"the list missing, after the quit", Value(), false, false, false},
      {"the list of another kind, after the quit", Value(7), false, false, false},
      {"the record's and the preferences' lists missing, after the quit", Value(), true, false, false},
      {"the record's and the preferences' lists missing, the previous release's pack", Value(), true, false, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    fresh();
    if (row.previousBought) {
      quit();
      PreviousRelease previous;
      previous.start();
      previous.buy("A");
    } else {
      buyAPack();
      if (!row.inPlay) quit();
    }
    Ref<LCObject> listless = record();
    listless->setObject_forKey(row.list, "creditedPurchases");
    listless->saveInBackgroundWithBlock(nullptr);
    ASSERT_EQ(listless->objectForKey("gigawatts").intValue(), kStart + kPack);
    if (row.preferencesListGone) {
      // As the file holds them now.
      NSUserDefaults::resetStandardUserDefaults();
      defaults().removeObjectForKey("creditedPurchases");
      defaults().synchronize();
    }
    int balance = kStart + kPack;
    if (row.inPlay) {
      watts()->addWatts(5);
      balance += 5;
      EXPECT_EQ(record()->objectForKey("gigawatts").intValue(), balance) << "at the next save";
      loop().advanceBy(0.01);
      EXPECT_EQ(watts()->numWatts(), balance);
      quit();
    }
    for (const char* start : {"at the next start", "at the start after"}) {
      SCOPED_TRACE(start);
      startAgain();
      EXPECT_EQ(watts()->numWatts(), balance);
      EXPECT_EQ(record()->objectForKey("gigawatts").intValue(), balance);
    }
  }
}

// Two copies of this release that both read the profile at its start (a forked copy): one plays
// and buys a pack, the other then buys a power-plant slot and a pack of its own; the player may
// then buy a slot from its view, which lacks the buyer's; they quit in both orders. Slots 0-7
// are kept in the record too, 8-10 in the preferences alone.
TEST_F(TwoCopiesTest, TwoUnguardedCopiesKeepEverySlotAndPurchaseWhicheverQuitsLast) {
  struct Slot {
    int slot;
    int PreferenceSet::*price;
  };
  constexpr Slot kNone{-1, nullptr};
  const PreferenceSet& tuning = gigawattManager::tuning();
  const struct {
    Slot bought;       // by the buyer
    Slot boughtAfter;  // by the player, after it
  } rows[] = {
      {{gigawattManager::kSlotEOL1, &PreferenceSet::gigawattCostUpgradeEOLBonus}, kNone},
      {{gigawattManager::kSlotPUDiscount, &PreferenceSet::gigawattCostUpgradePUDiscount},
       {gigawattManager::kSlotEOL2, &PreferenceSet::gigawattCostUpgradeEOLBonus}},
      {{gigawattManager::kSlotGWScoreBonus1, &PreferenceSet::gigawattCostUpgradeGWScoreBonus1},
       {gigawattManager::kSlotEOL2, &PreferenceSet::gigawattCostUpgradeEOLBonus}},
      {{gigawattManager::kSlotGWScoreBonus2, &PreferenceSet::gigawattCostUpgradeGWScoreBonus2},
       {gigawattManager::kSlotGWTile1, &PreferenceSet::gigawattCostUpgradeTiles1}},
  };
  for (const auto& row : rows) {
    for (const bool buyerQuitsLast : {false, true}) {
      SCOPED_TRACE("the buyer's slot " + std::to_string(row.bought.slot) + ", the player's after it " +
                   std::to_string(row.boughtAfter.slot));
      SCOPED_TRACE(buyerQuitsLast ? "the buyer quits last" : "the player quits last");
      const int slotPrice = tuning.*row.bought.price + (row.boughtAfter.price ? tuning.*row.boughtAfter.price : 0);
      fresh();
      ASSERT_EQ(watts()->numWatts(), kStart);
      // Nothing is being written as the copy is made: its locks are free.
      BackgroundWriter::drain();
      defaults().synchronize();
      int toBuyer[2], fromBuyer[2];
      ASSERT_EQ(::pipe(toBuyer), 0);
      ASSERT_EQ(::pipe(fromBuyer), 0);
      const auto signal = [](int fd) { return ::write(fd, "x", 1) == 1; };
      const auto waitFor = [](int fd) {
        char c = 0;
        return ::read(fd, &c, 1) == 1;
      };
      const pid_t buyer = ::fork();
      if (buyer == 0) {
        // The other copy: it buys, then quits when told.
        if (!waitFor(toBuyer[0])) std::_Exit(10);
        if (!watts()->powerPlantPurchase(row.bought.slot)) std::_Exit(11);
        buyAPack();
        BackgroundWriter::drain();
        if (!signal(fromBuyer[1]) || !waitFor(toBuyer[0])) std::_Exit(12);
        quit();
        std::_Exit(0);
      }
      ASSERT_GT(buyer, 0);
      // This copy plays and buys; the buyer then buys from what it read at its start, and this
      // copy's quit, when it comes first, meets the buyer's record with a view that lacks the slot.
      watts()->addWatts(30);
      const std::string own = buyAPack();
      BackgroundWriter::drain();
      ASSERT_TRUE(signal(toBuyer[1]));
      ASSERT_TRUE(waitFor(fromBuyer[0])) << "the buyer bought";
      if (row.boughtAfter.price) {
        ASSERT_TRUE(watts()->powerPlantPurchase(row.boughtAfter.slot));
        loop().advanceBy(0.01);
      }
      if (buyerQuitsLast) quit();
      ASSERT_TRUE(signal(toBuyer[1]));
      EXPECT_EQ(testsupport::exitStatusWithin(buyer, 60), 0);
      if (!buyerQuitsLast) quit();
      for (const int fd : {toBuyer[0], toBuyer[1], fromBuyer[0], fromBuyer[1]}) ::close(fd);

      startAgain();
      EXPECT_TRUE(watts()->isSet(row.bought.slot)) << "the slot stays bought";
      if (row.boughtAfter.price) {
        EXPECT_TRUE(watts()->isSet(row.boughtAfter.slot));
      }
      EXPECT_EQ(watts()->numWatts(), kStart - slotPrice + 2 * kPack + 30);
      const std::vector<std::string> credited = recordCredited();
      EXPECT_EQ(credited.size(), 2u);
      EXPECT_EQ(queueFinished(), credited) << "both finishes are in the queue's file";
      EXPECT_TRUE(std::binary_search(credited.begin(), credited.end(), own));
      startAgain();
      EXPECT_EQ(watts()->numWatts(), kStart - slotPrice + 2 * kPack + 30) << "each credited once";
    }
  }
}

}  // namespace

namespace {
// Another device asked this one to leave the record alone ("updateDeviceGW") after this copy
// started: a pack bought now cannot have its credit in the record, so its payment stays
// unfinished, and the next start, which takes the record, credits it there once.
TEST_F(TwoCopiesTest, APaymentWhoseCreditMissesTheRecordStaysUnfinishedUntilTheNextStartCreditsIt) {
  fresh();
  Ref<LCObject> elsewhere = record();
  elsewhere->setObject_forKey(Value(900), "gigawatts");
  elsewhere->setObject_forKey(Value(true), "updateDeviceGW");
  elsewhere->saveInBackgroundWithBlock(nullptr);
  const std::string b = buyAPack();
  const Value file = PropertyListFile::dictionaryWithContentsOfFile(SKPaymentQueue::storePath());
  ASSERT_EQ(file["pending"].count(), 1u) << "not finished";
  EXPECT_EQ(file["pending"].objectAtIndex(0)["id"].stringValue(), b);
  EXPECT_EQ(file["finished"].count(), 0u);
  quit();
  startAgain();
  EXPECT_EQ(watts()->numWatts(), 900 + kPack);
  EXPECT_EQ(record()->objectForKey("gigawatts").intValue(), 900 + kPack);
  EXPECT_EQ(queueFinished(), std::vector<std::string>{b});
  startAgain();
  EXPECT_EQ(watts()->numWatts(), 900 + kPack) << "credited once";
}
}  // namespace
