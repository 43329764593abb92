// A disk that takes no more: the player is told once, in the game's alert, every save tries
// again, the files on the disk stay as they last were, and the game ends with a failure
// status while the last save is missing.
#include <fstream>
#include <memory>

#include "../PrivateTmpfs.h"
#include "NSData.h"
#include "ShellTestFixture.h"
#include "UIApplication.h"
#include "UnsavedFiles.h"
#include "common/PlayerNotice.h"
#include "startup/SaveFailures.h"

namespace {

// Makes saving fail in two ways, through NSData's test hook and on a small tmpfs filled to the
// end, then compares what synchronize returns, what the alert says, the exit status and what can
// be read back. The notice and the list of unsaved files outlive a single test, so both are
// cleared before watching starts.
class SaveFailuresTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    PlayerNotice::forgetForTesting();
    UnsavedFiles::resetForTesting();
    SaveFailures::watch();
  }
  // The order matters: writes work again before the preferences are dropped, and the tmpfs is
  // released before the base fixture deletes the folder it is mounted in.
  void TearDown() override {
    NSData::failAtomicWritesAtStepForTesting(std::nullopt);
    NSUserDefaults::resetStandardUserDefaults();
    disk_.reset();
    ShellTest::TearDown();
  }

  // Saves the preferences with one value changed, and answers the alert that came of it.
  std::string saveAndTakeAlert(int moves, bool expectWritten) {
    const auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->setInteger_forKey(moves, "movesPlayed");
    EXPECT_EQ(defaults->synchronize(), expectWritten) << moves;
    // Gives the run loop time to bring up the alert.
    advance(0.1);
    const auto alert = UIAlertView::frontmostAlert();
    // An empty answer can only mean no alert, since the text of a real one contains the separator.
    if (!alert) return "";
    const std::string text = alert->title() + " | " + alert->message();
    alert->dismissWithClickedButtonIndex(0);
    return text;
  }

  // Dropping the shared object forces a fresh read from the file. Values not yet saved are lost
  // with it, so call this after the other checks.
  static std::int64_t movesOnDisk() {
    NSUserDefaults::resetStandardUserDefaults();
    return NSUserDefaults::standardUserDefaults()->integerForKey("movesPlayed");
  }

  std::unique_ptr<testsupport::PrivateTmpfs> disk_;
};

}  // namespace

TEST_F(SaveFailuresTest, AFailingDiskIsToldOnceRetriedAtEachSaveAndEndsTheGameWithAFailure) {
  ASSERT_EQ(saveAndTakeAlert(1, true), "");
  NSData::failAtomicWritesAtStepForTesting(NSData::WriteStep::Write);
  const std::string first = saveAndTakeAlert(2, false);
  EXPECT_NE(first.find("The game cannot be saved"), std::string::npos) << first;
  EXPECT_NE(first.find("Input/output error"), std::string::npos) << first;
  EXPECT_NE(first.find("Preferences"), std::string::npos) << "names the file: " << first;
  EXPECT_EQ(saveAndTakeAlert(3, false), "") << "told once";
  EXPECT_EQ(SaveFailures::exitStatus(0), 1);

  NSData::failAtomicWritesAtStepForTesting(std::nullopt);
  // The next save writes what the failed ones could not.
  EXPECT_TRUE(NSUserDefaults::standardUserDefaults()->synchronize());
  EXPECT_EQ(SaveFailures::exitStatus(0), 0);
  // 3 was set by the second failed save and stayed in memory, so a plain synchronize was enough to
  // write it.
  EXPECT_EQ(movesOnDisk(), 3);
}

TEST_F(SaveFailuresTest, AFullDiskKeepsTheLastSavedFileWhole) {
  const std::string disk = (folder_ / "disk").string();
  std::filesystem::create_directories(disk);
  disk_ = std::make_unique<testsupport::PrivateTmpfs>(disk, "256k");
  if (!disk_->mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
  setContainerDirectory(disk);
  // The preferences must be loaded anew to use the folder on the small disk.
  NSUserDefaults::resetStandardUserDefaults();
  ASSERT_EQ(saveAndTakeAlert(1, true), "");
  {
    // Fills the disk to the last block.
    std::ofstream filler(disk + "/filler", std::ios::binary);
    const std::string block(4096, 'x');
    while (filler.write(block.data(), block.size())) {
    }
  }
  // Makes the next file larger than the saved one, so it cannot fit in the space that one takes.
  NSUserDefaults::standardUserDefaults()->setObject_forKey(Value(std::string(8192, 'w')), "bigger");
  const std::string told = saveAndTakeAlert(2, false);
  EXPECT_NE(told.find("No space left on device"), std::string::npos) << told;
  EXPECT_EQ(SaveFailures::exitStatus(0), 1);
  EXPECT_EQ(movesOnDisk(), 1) << "the file saved before the disk filled is whole";
  std::size_t leftovers = 0;
  // Counts temporary files anywhere on the disk: a failed save has to remove its own.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(disk))
    leftovers += entry.path().filename().string().find(".tmp-") != std::string::npos;
  EXPECT_EQ(leftovers, 0u);
}

TEST_F(SaveFailuresTest, AFailureBeforeTheWindowIsUpIsToldOnceItIs) {
  UIApplication::sharedApplication()->setKeyWindow(nullptr);
  NSData::failAtomicWritesAtStepForTesting(NSData::WriteStep::Write);
  NSUserDefaults::standardUserDefaults()->setInteger_forKey(1, "movesPlayed");
  EXPECT_FALSE(NSUserDefaults::standardUserDefaults()->synchronize());
  advance(1.0);
  EXPECT_EQ(UIAlertView::frontmostAlert(), nullptr);
  // No save follows, so the alert below can only come from the failure before the window.
  window_->makeKeyAndVisible();
  advance(1.0);
  const auto alert = UIAlertView::frontmostAlert();
  ASSERT_NE(alert, nullptr) << "the alert waited for the window";
  EXPECT_EQ(alert->title(), "The game cannot be saved");
}
