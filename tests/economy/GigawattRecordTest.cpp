// Start-up from the user defaults and the account record: which side wins for each value, the
// record's two flags, and values of the wrong kind.
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "../SecondProcess.h"
#include "EconomyFixture.h"
#include "economy/EconomyValues.h"

namespace {
class GigawattRecordTest : public EconomyFixture {
 protected:
  static Dictionary recordWith(std::initializer_list<std::pair<const char*, Value>> values) {
    Dictionary d{{Value("playerDevice"), Value("elsewhere")}};
    for (const auto& [key, value] : values) d[Value(key)] = value;
    return d;
  }
};

TEST_F(GigawattRecordTest, FirstStartMakesTheRecord) {
  EXPECT_EQ(watts()->numWatts(), 2000);
  EXPECT_EQ(watts()->upgradeEOL(), 1);
  EXPECT_TRUE(watts()->wordsOfTheDayWelded().empty());
  const auto r = record();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->objectForKey("gigawatts").intValue(), 2000);
  EXPECT_EQ(r->objectForKey("startFromLevel").intValue(), 1);
  EXPECT_EQ(r->objectForKey("firstInstallVersion").stringValue(), runningVersion());
  EXPECT_EQ(r->objectForKey("currentVersion").stringValue(), runningVersion());
  EXPECT_FALSE(runningVersion().empty());
  EXPECT_FALSE(r->objectForKey("updateDeviceGW").boolValue());
  EXPECT_FALSE(r->objectForKey("PP_bonus_facebook").isNull());
}

TEST_F(GigawattRecordTest, TheRecordWinsForBalanceAndFirstEightSlots) {
  defaults().setInteger_forKey(500, "gigawatts");
  defaults().setObject_forKey(Value(Data{0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0}), "powerPlantPurchases");
  writeRecord(recordWith({{"gigawatts", Value(800)}, {"PP_upgrade_EOL1", Value(true)}, {"PP_upgrade_EOL2", Value(false)}}));
  EXPECT_EQ(watts()->numWatts(), 800);
  EXPECT_EQ(defaults().integerForKey("gigawatts"), 800);
  EXPECT_TRUE(watts()->isSet(0));
  EXPECT_FALSE(watts()->isSet(1)) << "slot 1 follows the record";
  EXPECT_EQ(watts()->upgradeEOL(), 2);
  EXPECT_EQ(watts()->upgradePUDiscount(), 1) << "slot 8 lives only in the defaults";
  EXPECT_EQ(*defaults().dataForKey("powerPlantPurchases"), (Data{1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0}));
  EXPECT_GE(wattsPosts, 1);
}

// Setting up tells what the record holds; a screen that hears it asks for the manager, and gets
// the one being set up (the screen of a first start, or one made after a new container).
TEST_F(GigawattRecordTest, AScreenToldOfTheRecordAtStartUpMayAskForTheManager) {
  writeRecord(recordWith({{"gigawatts", Value(800)}}));
  EXPECT_EQ(testsupport::exitStatusOfFork([] {
              Ref<gigawattManager> heard;
              int told = 0;
              NSNotificationCenter::defaultCenter().addObserver(
                  &told, [&](const NSNotification&) { ++told, heard = gigawattManager::instance(); }, "wattsChanged");
              const Ref<gigawattManager> made = gigawattManager::instance();
              ::_exit(told > 0 && heard == made && made->numWatts() == 800 ? 0 : 1);
            }),
            0)
      << "the start-up waited for itself, or the screen was given another manager";
}

TEST_F(GigawattRecordTest, WordListsComeFromTheDefaultsWhenTheyHoldThem) {
  defaults().setObject_forKey(Value(Array{Value("mine")}), "vuro_of_day");
  writeRecord(recordWith({{"vuro_of_day", Value(Array{Value("theirs")})},
                          {"vuro_of_days_tweeted", Value(Array{Value("tweeted"), Value(3)})}}));
  EXPECT_EQ(watts()->wordsOfTheDayWelded(), std::vector<std::string>{"mine"});
  EXPECT_EQ(watts()->wordsOfTheDayTweeted(), std::vector<std::string>{"tweeted"}) << "from the record, strings only";
  EXPECT_EQ(defaults().arrayForKey("vuro_of_days_tweeted")->size(), 1u);
}

TEST_F(GigawattRecordTest, StartLevelIsTakenOnceWhenTheRecordAsks) {
  writeRecord(recordWith({{"updateDeviceSFL", Value(true)}, {"startFromLevel", Value(7)}}));
  watts();
  EXPECT_EQ(defaults().integerForKey("lastLevelPlayed"), 7);
  EXPECT_FALSE(record()->objectForKey("updateDeviceSFL").boolValue());
  defaults().setInteger_forKey(3, "lastLevelPlayed");
  restart();
  EXPECT_EQ(defaults().integerForKey("lastLevelPlayed"), 3);
}

TEST_F(GigawattRecordTest, RecordAskingTheDeviceToWaitIsNotWrittenUntilTheNextStart) {
  watts()->setNumWatts(100);
  // Another device marks the record: from now on this one must not overwrite it.
  auto r = record();
  r->setObject_forKey(Value(true), "updateDeviceGW");
  r->setObject_forKey(Value(900), "gigawatts");
  r->saveInBackgroundWithBlock(nullptr);
  watts()->setNumWatts(150);
  EXPECT_EQ(record()->objectForKey("gigawatts").intValue(), 900);
  restart();
  EXPECT_EQ(watts()->numWatts(), 900);
  EXPECT_FALSE(record()->objectForKey("updateDeviceGW").boolValue());
  watts()->setNumWatts(950);
  EXPECT_EQ(record()->objectForKey("gigawatts").intValue(), 950);
}

TEST_F(GigawattRecordTest, UpdateFromVersionOnePaysTheBonusIntoTheDefaultsAtOnce) {
  writeRecord(recordWith({{"gigawatts", Value(800)}}));
  g_ResManager->needsWattsUpgrade = true;
  EXPECT_EQ(watts()->numWatts(), 2800);
  EXPECT_EQ(defaults().integerForKey("gigawatts"), 2800);
  EXPECT_EQ(record()->objectForKey("gigawatts").intValue(), 800) << "the record gets it with the next save";
  EXPECT_FALSE(g_ResManager->needsWattsUpgrade);
  watts()->addWatts(0);
  EXPECT_EQ(record()->objectForKey("gigawatts").intValue(), 2800);
}

TEST_F(GigawattRecordTest, AReturningProfileIsStartedAndEndedWithoutAWrite) {
  // A profile as play leaves it: a bought pack, words of the day, an upgrade.
  watts()->creditPurchase("T-1", 150);
  watts()->addWeldedWordOfTheDay("spark");
  watts()->addTweetedWeldedWordOfTheDay("spark");
  ASSERT_TRUE(watts()->powerPlantPurchase(0));
  restart();
  ASSERT_TRUE(defaults().synchronize());
  // A second name for each file: an atomic write puts a new file in its place.
  const std::string files[] = {defaults().plistPath(), LCObject::dataFilePath()};
  for (const std::string& file : files) std::filesystem::create_hard_link(file, file + ".before");
  const auto rewritten = [](const std::string& file) {
    struct stat now {}, before {};
    ::stat(file.c_str(), &now);
    ::stat((file + ".before").c_str(), &before);
    return now.st_ino != before.st_ino;
  };

  const int balance = watts()->numWatts();
  restart();
  EXPECT_TRUE(defaults().synchronize());
  // The end of a run saves the record too.
  watts()->saveDataOnServer();
  BackgroundWriter::drain();
  for (const std::string& file : files) EXPECT_FALSE(rewritten(file)) << file;
  EXPECT_EQ(watts()->numWatts(), balance);
  EXPECT_TRUE(watts()->isSet(0));
  EXPECT_EQ(record()->objectForKey("gigawatts").intValue(), watts()->numWatts());

  // A change is still written, behind the game.
  watts()->addWatts(10);
  BackgroundWriter::drain();
  for (const std::string& file : files) EXPECT_TRUE(rewritten(file)) << file;
  EXPECT_EQ(record()->objectForKey("gigawatts").intValue(), watts()->numWatts());
}

TEST_F(GigawattRecordTest, BalanceOfTheWrongKindReadsAsAbsent) {
  // A record without a readable balance is damaged: the 2000 of the defaults stay, and the
  // record is mended with them.
  const std::pair<Value, int> recordCases[] = {{Value("800"), 800},  {Value(), 2000},   {Value(Array{Value(5)}), 2000},
                                               {Value("lots"), 2000}, {Value(12.9), 12}, {Value(true), 1}};
  for (const auto& [stored, expected] : recordCases) {
    gigawattManager::end();
    defaults().setInteger_forKey(2000, "gigawatts");
    writeRecord(recordWith({{"gigawatts", stored}}));
    EXPECT_EQ(watts()->numWatts(), expected) << stored.description();
    EXPECT_EQ(defaults().integerForKey("gigawatts"), expected) << stored.description();
    EXPECT_EQ(record()->objectForKey("gigawatts").intValue(), expected) << stored.description();
  }
  // In the defaults (no record) a wrong kind falls to the starting balance.
  const std::pair<Value, int> defaultCases[] = {{Value("650"), 650}, {Value(Array{}), 2000}, {Value("lots"), 2000}};
  for (const auto& [stored, expected] : defaultCases) {
    gigawattManager::end();
    LCObject().deleteInBackground();
    defaults().setObject_forKey(stored, "gigawatts");
    EXPECT_EQ(watts()->numWatts(), expected) << stored.description();
  }
}

// Another copy of the game on the same profile saved the record after this copy read it: this
// copy's save keeps every purchase either copy credited, pays each once, and adds to the
// record's balance what this copy changed since. A purchase credited (or Gigawatts earned)
// by this copy is saved now or behind the game; the same merge either way.
TEST_F(GigawattRecordTest, ASaveMeetingANewerRecordKeepsEveryCreditedPurchaseOnce) {
  struct Case {
    const char* what;
    std::vector<std::string> othersCredits;  // what the other copy credited, 150 each
    int othersEarned;                        // and earned in play
    std::function<void()> thisCopy;          // what this copy does afterwards
    int balance;                             // the balance both the record and this copy hold then
    std::vector<std::string> credited;       // the record's credited purchases, in any order
  };
  const Case cases[] = {
      {"each copy credits its own purchase", {"B-1"}, 0, [] { EXPECT_TRUE(watts()->creditPurchase("A-1", 150)); },
       2000 + 150 + 150, {"A-1", "B-1"}},
      {"both copies credit the same purchase", {"T-1"}, 0, [] { EXPECT_TRUE(watts()->creditPurchase("T-1", 150)); },
       2000 + 150, {"T-1"}},
      {"this copy earns in play, the other earned and bought", {"B-1"}, 40, [] { watts()->addWatts(30); },
       2000 + 150 + 40 + 30, {"B-1"}},
      {"this copy spends in play", {"B-1", "B-2"}, 0, [] { watts()->addWatts(-500); }, 2000 + 300 - 500, {"B-1", "B-2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gigawattManager::end();
    LCObject().deleteInBackground();
    removeLedger();
    defaults().removeObjectForKey("gigawatts");
    defaults().removeObjectForKey("creditedPurchases");
    ASSERT_EQ(watts()->numWatts(), 2000);
    ASSERT_EQ(record()->objectForKey("gigawatts").intValue(), 2000);

    // The other copy's save, from the record as this copy read it.
    Ref<LCObject> others = record();
    others->setObject_forKey(Value(2000 + 150 * static_cast<int>(c.othersCredits.size()) + c.othersEarned), "gigawatts");
    Array theirs;
    for (const std::string& id : c.othersCredits) theirs.emplace_back(id);
    others->setObject_forKey(Value(theirs), "creditedPurchases");
    others->saveInBackgroundWithBlock(nullptr);

    c.thisCopy();
    const Ref<LCObject> saved = record();
    loop().advanceBy(0.01);  // what the save behind the game learnt reaches this copy
    EXPECT_EQ(saved->objectForKey("gigawatts").intValue(), c.balance);
    auto credited = EconomyValues::stringList(saved->objectForKey("creditedPurchases")).value_or(std::vector<std::string>{});
    std::sort(credited.begin(), credited.end());
    EXPECT_EQ(credited, c.credited);
    EXPECT_EQ(watts()->numWatts(), c.balance) << "this copy holds what the record holds";
    for (const std::string& id : c.credited) EXPECT_FALSE(watts()->creditPurchase(id, 150)) << id << " is paid once";

    // Each later save adds only what changed since.
    watts()->addWatts(5);
    EXPECT_EQ(record()->objectForKey("gigawatts").intValue(), c.balance + 5);
    loop().advanceBy(0.01);
    EXPECT_EQ(watts()->numWatts(), c.balance + 5);
    restart();
    EXPECT_EQ(watts()->numWatts(), c.balance + 5);
  }
}

// Saves handed over faster than the writer writes them replace one another; none of their
// changes is lost, and this copy is told of the other copy's Gigawatts once.
TEST_F(GigawattRecordTest, SavesThatReplaceOneAnotherLoseNoChange) {
  ASSERT_EQ(watts()->numWatts(), 2000);
  Ref<LCObject> others = record();
  others->setObject_forKey(Value(2100), "gigawatts");
  others->saveInBackgroundWithBlock(nullptr);
  for (int i = 0; i < 50; ++i) watts()->addWatts(i % 2 ? 3 : -1);
  watts()->powerPlantPurchase(0);
  const int price = gigawattManager::tuning().gigawattCostUpgradeEOLBonus;
  EXPECT_EQ(record()->objectForKey("gigawatts").intValue(), 2100 + 25 * 3 - 25 - price);
  loop().advanceBy(0.01);
  EXPECT_EQ(watts()->numWatts(), 2100 + 25 * 3 - 25 - price);
  EXPECT_TRUE(record()->objectForKey("PP_upgrade_EOL1").boolValue());
}
}  // namespace
