#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "NSData.h"
#include "NSKeyedUnarchiver.h"
#include "TempContainer.h"
#include "model/Encryption.h"
#include "model/LCObject.h"
#include "model/LCQuery.h"

namespace {

class LocalCloudFileTest : public ::testing::Test {
 protected:
  static Array load() {
    Array result;
    bool called = false;
    LCQuery::queryWithClassName("Player")->findObjectsInBackgroundWithBlock([&](const Array& objects, const Value& error) {
      called = true;
      EXPECT_TRUE(error.isNull());
      result = objects;
    });
    EXPECT_TRUE(called);
    return result;
  }
  static Dictionary sample() {
    Dictionary d;
    d[Value("gigawatts")] = Value(2150);
    d[Value("startFromLevel")] = Value(5);
    d[Value("vuro_of_day")] = Value(Array{Value("spark"), Value("volts")});
    d[Value("PP_upgrade_EOL1")] = Value(true);
    return d;
  }
  TempContainer container;
};

TEST_F(LocalCloudFileTest, SaveThenLoadGivesTheSameRecord) {
  auto record = LCObject::objectWithClassName("Player");
  record->fDict = sample();
  bool saved = false;
  record->saveInBackgroundWithBlock([&](bool ok, const Value&) { saved = ok; });
  EXPECT_TRUE(saved);
  const Array found = load();
  ASSERT_EQ(found.size(), 1u);
  auto back = found[0].objectAs<LCObject>();
  ASSERT_TRUE(back);
  EXPECT_TRUE(Value(back->fDict).isEqual(Value(sample())));
  EXPECT_EQ(back->objectForKey("gigawatts").intValue(), 2150);
}

TEST_F(LocalCloudFileTest, FileIsAnArchiveScrambledByteByByte) {
  auto record = std::make_shared<LCObject>(sample());
  record->saveInBackgroundWithBlock(nullptr);
  const std::string path = LCObject::pathForDataFile();
  EXPECT_EQ(path, (container.path() / "Library/Application Support/Vorlix/vorlix.dat").string());
  std::optional<Data> bytes = NSData::dataWithContentsOfFile(path);
  ASSERT_TRUE(bytes);
  // Scrambled, "bplist" does not show; unscrambled it is a keyed archive with the one key.
  EXPECT_NE(std::string(bytes->begin(), bytes->begin() + 6), "bplist");
  Encryption::encrypt(*bytes);
  EXPECT_EQ(std::string(bytes->begin(), bytes->begin() + 6), "bplist");
  NSKeyedUnarchiver unarchiver;
  ASSERT_TRUE(unarchiver.initForReadingWithData(*bytes));
  EXPECT_TRUE(unarchiver.containsValueForKey("vorlixdata"));
  EXPECT_TRUE(unarchiver.decodeObjectForKey("vorlixdata").isDictionary());
}

TEST_F(LocalCloudFileTest, MissingEmptyOrDamagedFilesGiveNoRecord) {
  EXPECT_TRUE(load().empty());  // no file yet
  struct Case {
    const char* name;
    Data bytes;
  };
  Data plain = Data{'b', 'p', 'l', 'i', 's', 't', '0', '0'};
  const Case cases[] = {
      {"empty", {}},
      {"not an archive", Data(300, 0x7F)},
      {"an unscrambled archive header", plain},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(NSData::writeToFile_atomically(c.bytes, LCObject::pathForDataFile(), true));
    EXPECT_TRUE(load().empty()) << c.name;
  }
}

TEST_F(LocalCloudFileTest, DeleteRemovesTheRecordAndMissingFileIsSilent) {
  auto record = std::make_shared<LCObject>(sample());
  record->saveInBackgroundWithBlock(nullptr);
  record->deleteInBackground();
  EXPECT_TRUE(load().empty());
  record->deleteInBackground();
}

TEST_F(LocalCloudFileTest, FolderIsMadeWithEveryMissingLevel) {
  std::filesystem::remove_all(container.path() / "Library");
  auto record = std::make_shared<LCObject>(sample());
  bool saved = false;
  record->saveInBackgroundWithBlock([&](bool ok, const Value&) { saved = ok; });
  EXPECT_TRUE(saved);
  EXPECT_EQ(load().size(), 1u);
}

TEST_F(LocalCloudFileTest, AFailedWriteIsReported) {
  // A file where the folder should be: nothing can be written below it.
  std::filesystem::create_directories(container.path() / "Library/Application Support");
  { std::ofstream(container.path() / "Library/Application Support/Vorlix") << "x"; }
  bool saved = true;
  std::make_shared<LCObject>(sample())->saveInBackgroundWithBlock([&](bool ok, const Value&) { saved = ok; });
  EXPECT_FALSE(saved);
}

}  // namespace
