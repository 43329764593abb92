// Start-up from the user defaults and the account record: which side wins for each value, the
// record's two flags, and values of the wrong kind.
#include <sys/stat.h>

#include <filesystem>

#include "EconomyFixture.h"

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
  for (const std::string& file : files) EXPECT_FALSE(rewritten(file)) << file;
  EXPECT_EQ(watts()->numWatts(), balance);
  EXPECT_TRUE(watts()->isSet(0));
  EXPECT_EQ(record()->objectForKey("gigawatts").intValue(), watts()->numWatts());

  // A change is still written.
  watts()->addWatts(10);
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
}  // namespace
