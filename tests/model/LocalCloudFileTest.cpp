/*
 * Saves, loads and deletes an LCObject record through its data file in a temporary container, and
 * checks the bytes that land on disk. Records go out through saveInBackgroundWithBlock and come
 * back through load(), which queries the class "Player". The tests read each result straight after
 * the call, so the callbacks have to run before the call returns, whatever "InBackground"
 * suggests. A new container per test keeps one test's record out of the next.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "NSData.h"
#include "TempContainer.h"
#include "model/LCObject.h"
#include "model/LCQuery.h"

namespace {

class LocalCloudFileTest : public ::testing::Test {
 protected:
  static Array load() {
    Array result;
    bool called = false;
    // The block writes to locals by reference, so it must run before this function returns. The
    // error must be null even when nothing is found: a missing or damaged file counts as an empty
    // result.
    LCQuery::queryWithClassName("Player")->findObjectsInBackgroundWithBlock([&](const Array& objects, const Value& error) {
      called = true;
      EXPECT_TRUE(error.isNull());
      result = objects;
    });
    EXPECT_TRUE(called);
    return result;
  }
  // Mixes integers, a boolean and an array of strings, so one record exercises several kinds of
  // archived value. Each call builds a new dictionary, which lets a test compare a loaded record
  // with an untouched copy.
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
  // Starts false, so a callback that never runs fails the test as well.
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

// The file is checked without the game's own routines: every byte, exclusive-ored with 0x3C
// here, gives a binary property list that Python's plistlib reads as a keyed archive holding
// the record's dictionary under "vorlixdata".
TEST_F(LocalCloudFileTest, FileIsAKeyedArchiveWithEveryByteExclusiveOredWith0x3C) {
  auto record = std::make_shared<LCObject>(sample());
  record->saveInBackgroundWithBlock(nullptr);
  const std::string path = LCObject::pathForDataFile();
  EXPECT_EQ(path, (container.path() / "Library/Application Support/Vorlix/vorlix.dat").string());
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // Stops the test here on a short file, because the loop below indexes the first eight bytes.
  ASSERT_GT(bytes.size(), 8u);
  const std::string magic = "bplist00";
  // For example 'b' is 0x62, and 0x62 ^ 0x3C gives 0x5E as the first byte on disk.
  for (std::size_t i = 0; i < magic.size(); ++i)
    EXPECT_EQ(bytes[i], static_cast<unsigned char>(magic[i]) ^ 0x3C) << "byte " << i;

  const std::string plain = path + ".plist";
  {
    // The enclosing braces close the stream, so the unscrambled copy is fully written before
    // Python opens it.
    std::ofstream out(plain, std::ios::binary);
    for (unsigned char b : bytes) out.put(static_cast<char>(b ^ 0x3C));
  }
  // Skipping leaves the test at this point; the path and header checks above have already run.
  if (std::system("command -v python3 >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
  // The archive refers to objects by UID, an index into $objects; get() follows such an index and
  // passes plain values through. A failed assert makes Python exit with a non-zero status, which
  // the last check sees.
  const std::string script =
      "import plistlib, sys\n"
      "p = plistlib.load(open(sys.argv[1], 'rb'))\n"
      "assert p['$archiver'] == 'NSKeyedArchiver' and p['$version'] == 100000, p\n"
      "objs = p['$objects']\n"
      "def get(u): return objs[u.data] if isinstance(u, plistlib.UID) else u\n"
      "top = p['$top']\n"
      "assert list(top) == ['vorlixdata'], top\n"
      "d = get(top['vorlixdata'])\n"
      "assert get(d['$class'])['$classname'] in ('NSDictionary', 'NSMutableDictionary'), d\n"
      "record = {get(k): get(v) for k, v in zip(d['NS.keys'], d['NS.objects'])}\n"
      "assert record['gigawatts'] == 2150 and record['startFromLevel'] == 5, record\n"
      "assert record['PP_upgrade_EOL1'] is True, record\n"
      "words = record['vuro_of_day']\n"
      "assert [get(w) for w in words['NS.objects']] == ['spark', 'volts'], words\n";
  const std::string scriptPath = path + ".py";
  std::ofstream(scriptPath) << script;
  // The single quotes hold the path together, since "Application Support" contains a space.
  EXPECT_EQ(std::system(("python3 '" + scriptPath + "' '" + plain + "'").c_str()), 0);
}

TEST_F(LocalCloudFileTest, MissingEmptyOrDamagedFilesGiveNoRecord) {
  EXPECT_TRUE(load().empty());  // no file yet
  struct Case {
    const char* name;
    Data bytes;
  };
  // The right header but without the exclusive-or, so undoing it on load turns 'b' into 0x5E and
  // the header no longer matches.
  Data plain = Data{'b', 'p', 'l', 'i', 's', 't', '0', '0'};
  const Case cases[] = {
      {"empty", {}},
      {"not an archive", Data(300, 0x7F)},
      {"an unscrambled archive header", plain},
  };
  for (const Case& c : cases) {
    // The write must succeed, or the empty result would only show that no file was there.
    ASSERT_TRUE(NSData::writeToFile_atomically(c.bytes, LCObject::pathForDataFile(), true));
    EXPECT_TRUE(load().empty()) << c.name;
  }
}

TEST_F(LocalCloudFileTest, DeleteRemovesTheRecordAndMissingFileIsSilent) {
  auto record = std::make_shared<LCObject>(sample());
  record->saveInBackgroundWithBlock(nullptr);
  record->deleteInBackground();
  EXPECT_TRUE(load().empty());
  // The file is already gone, so this second delete must simply return.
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
  // Starts true, so the test passes only when the callback runs and reports the failure.
  bool saved = true;
  std::make_shared<LCObject>(sample())->saveInBackgroundWithBlock([&](bool ok, const Value&) { saved = ok; });
  EXPECT_FALSE(saved);
}

}  // namespace
