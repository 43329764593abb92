// Every save of the player's data reports a failure the same way, whatever made it fail, and a
// failed last save on the way out of the process neither crashes it nor posts anything.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "NSData.h"
#include "NSKeyedArchiver.h"
#include "NSNotificationCenter.h"
#include "NSUserDefaults.h"
#include "PropertyListFile.h"
#include "StorageTestFolder.h"
#include "UnsavedFiles.h"

namespace {

class UnsavedFilesTest : public StorageTest {
 protected:
  void SetUp() override {
    StorageTest::SetUp();
    UnsavedFiles::resetForTesting();
    NSNotificationCenter::defaultCenter().addObserver(
        this, [this](const NSNotification& n) { posted_.push_back(n.userInfo()["path"].stringValue()); },
        UnsavedFilesNotification);
  }
  void TearDown() override {
    NSNotificationCenter::defaultCenter().removeObserver(this);
    UnsavedFiles::resetForTesting();
    StorageTest::TearDown();
  }
  std::vector<std::string> posted_;
};

// What a plain object is: neither a property-list value nor something an archive can hold.
Value unsavable() { return Value(std::make_shared<NSObject>()); }

const Data kBytes{'b', 'y', 't', 'e', 's'};

}  // namespace

TEST_F(UnsavedFilesTest, EveryKindOfFailedSaveIsListedAndPostedUntilASaveSucceeds) {
  struct Case {
    const char* what;
    std::string file;
    std::function<bool(const std::string&)> failingSave;
    std::function<bool(const std::string&)> save;
  };
  const auto failingDisk = [](const std::function<bool()>& save) {
    NSData::failAtomicWritesAtStepForTesting(NSData::WriteStep::Write);
    const bool saved = save();
    NSData::failAtomicWritesAtStepForTesting(std::nullopt);
    return saved;
  };
  const std::vector<Case> cases = {
      {"bytes the disk refuses", root_ + "/bytes.dat",
       [&](const std::string& f) { return failingDisk([&] { return NSData::writeToFile_atomically(kBytes, f, true); }); },
       [](const std::string& f) { return NSData::writeToFile_atomically(kBytes, f, true); }},
      {"bytes into a folder that is gone", root_ + "/gone/bytes.dat",
       [](const std::string& f) { return NSData::writeToFile_atomically(kBytes, f, false); },
       [&](const std::string& f) {
         std::filesystem::create_directories(root_ + "/gone");
         return NSData::writeToFile_atomically(kBytes, f, false);
       }},
      {"a property list that cannot be made", root_ + "/list.plist",
       [](const std::string& f) { return PropertyListFile::writeToFile_atomically(Value(Array{unsavable()}), f, true); },
       [](const std::string& f) { return PropertyListFile::writeToFile_atomically(Value(Array{Value(1)}), f, true); }},
      {"an archive that cannot be made", root_ + "/keyed.archive",
       [](const std::string& f) { return NSKeyedArchiver::archiveRootObject_toFile(Value(Array{unsavable()}), f); },
       [](const std::string& f) { return NSKeyedArchiver::archiveRootObject_toFile(Value(Array{Value(1)}), f); }},
      {"user defaults the disk refuses", root_ + "/defaults.plist",
       [&](const std::string& f) {
         NSUserDefaults defaults(f);
         defaults.setInteger_forKey(1, "moves");
         return failingDisk([&] { return defaults.synchronize(); });
       },
       [](const std::string& f) {
         NSUserDefaults defaults(f);
         defaults.setInteger_forKey(2, "moves");
         return defaults.synchronize();
       }},
  };
  for (const Case& c : cases) {
    posted_.clear();
    EXPECT_FALSE(c.failingSave(c.file)) << c.what;
    EXPECT_EQ(posted_, std::vector<std::string>{c.file}) << c.what;
    EXPECT_TRUE(UnsavedFiles::list().contains(c.file)) << c.what;
    EXPECT_TRUE(c.save(c.file)) << c.what;
    EXPECT_FALSE(UnsavedFiles::list().contains(c.file)) << c.what << ": a later save that succeeds takes it off";
  }
}

namespace {

// A process that ends with a setting changed and not written yet: either the game's way out of
// main (its last save, then the exit) or any other exit. Statics are destroyed on the way; a
// post after the last save ends the process with status 3.
[[noreturn]] void endWithAnUnsavedSetting(bool diskRefuses, bool lastSaveFirst) {
  const auto defaults = NSUserDefaults::standardUserDefaults();
  defaults->setInteger_forKey(5, "unsavedMoves");
  if (diskRefuses) {
    NSData::failAtomicWritesAtStepForTesting(NSData::WriteStep::Write);
    // A failure during the game, before the way out, is told as usual.
    if (defaults->synchronize()) std::_Exit(4);
  }
  NSNotificationCenter::defaultCenter().addObserver(
      defaults.get(), [](const NSNotification&) { std::_Exit(3); }, UnsavedFilesNotification);
  if (lastSaveFirst) NSUserDefaults::writeUnsavedChangesBeforeExit();
  std::exit(UnsavedFiles::list().empty() ? 0 : 1);
}

}  // namespace

TEST_F(UnsavedFilesTest, TheLastSaveOnTheWayOutEndsWithTheRightStatusAndPostsNothing) {
  struct Case {
    const char* what;
    bool diskRefuses;
    bool lastSaveFirst;
    int status;
    std::int64_t movesOnDisk;
  };
  const Case cases[] = {
      {"the last save, then the exit", false, true, 0, 5},
      {"an exit with the setting unsaved", false, false, 0, 5},
      {"the last save on a refusing disk, then the exit", true, true, 1, 0},
      {"an exit with the setting unsaved on a refusing disk", true, false, 1, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EXIT(endWithAnUnsavedSetting(c.diskRefuses, c.lastSaveFirst), ::testing::ExitedWithCode(c.status), "")
        << c.what;
    NSUserDefaults::resetStandardUserDefaults();
    EXPECT_EQ(NSUserDefaults::standardUserDefaults()->integerForKey("unsavedMoves"), c.movesOnDisk) << c.what;
    NSUserDefaults::standardUserDefaults()->removeObjectForKey("unsavedMoves");
    ASSERT_TRUE(NSUserDefaults::standardUserDefaults()->synchronize());
  }
}
