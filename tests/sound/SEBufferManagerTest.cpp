/*
 * Checks how the buffer manager maps file paths to the engine's buffer ids: which id a new file
 * gets, when a file is read again and when the engine's table has to grow. Each test starts with a
 * fresh engine and manager, so ids count from 0.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "../audiosupport/AudioTestSupport.h"
#include "sound/SEBufferManager.h"
#include "sound/SESoundEngine.h"

namespace {

class SEBufferManagerTest : public testing::Test {
 protected:
  void SetUp() override {
    engine = SESoundEngine::create();
    // A failed assertion here also keeps the test body from running, so no test works with a
    // missing manager.
    ASSERT_TRUE(engine->functioning());
    manager = std::make_unique<SEBufferManager>(engine);
  }

  std::string tone(const std::string& name) {
    return audiotest::writeTone(audiotest::scratchPath(name), SF_FORMAT_CAF | SF_FORMAT_PCM_16);
  }
  int load(const std::string& path) { return manager->bufferForFile_create(path, true); }

  Ref<SESoundEngine> engine;
  // Declared after the engine, so it is destroyed before the fixture lets go of its engine
  // reference.
  std::unique_ptr<SEBufferManager> manager;
};

TEST_F(SEBufferManagerTest, HandsOutIdsInOrderAndReusesFreedOnesLastFreedFirst) {
  const std::string a = tone("a.caf"), b = tone("b.caf"), c = tone("c.caf"), d = tone("d.caf"), e = tone("e.caf");
  EXPECT_EQ(load(a), 0);
  EXPECT_EQ(load(b), 1);
  EXPECT_EQ(load(c), 2);
  manager->releaseBufferForFile(a);
  manager->releaseBufferForFile(b);
  EXPECT_FALSE(engine->validateBufferId(0));
  // Without the create flag an unknown file is just looked up: it is not loaded and uses up none
  // of the freed ids.
  EXPECT_EQ(manager->bufferForFile_create(a, false), SENoBuffer);
  // Ids 0 and 1 were freed in that order, so the files d and e get 1 and then 0, while c keeps its
  // 2.
  EXPECT_EQ(load(d), 1);
  EXPECT_EQ(load(e), 0);
  EXPECT_EQ(load(c), 2);
}

TEST_F(SEBufferManagerTest, AFileIsLoadedOnceAndKeptByThePathAsGiven) {
  const std::string a = tone("once.caf");
  ASSERT_EQ(load(a), 0);
  std::filesystem::remove(a);  // a second load would fail now
  EXPECT_EQ(load(a), 0);
  EXPECT_EQ(manager->bufferForFile_create(a, false), 0);
}

TEST_F(SEBufferManagerTest, AFailedFileGivesItsIdBackAndIsTriedAgainLater) {
  const std::string late = audiotest::scratchPath("late.caf");
  EXPECT_EQ(load(late), SENoBuffer);
  // The failed load had taken id 0 and returned it, so the next file gets 0 and the late one, once
  // it exists, gets 1.
  EXPECT_EQ(load(tone("other.caf")), 0);
  tone("late.caf");
  EXPECT_EQ(load(late), 1);
  EXPECT_TRUE(engine->validateBufferId(1));
}

TEST_F(SEBufferManagerTest, TheSixtyFifthFileGrowsTheEngineTable) {
  // A character, not a one-character string, before a temporary string: GCC 12 at -O3 warns of an
  // overlapping copy there (-Wrestrict, a false positive).
  for (int i = 0; i < 64; ++i) ASSERT_EQ(load(tone('n' + std::to_string(i) + ".caf")), i);
  EXPECT_EQ(engine->bufferTotal(), 64);
  EXPECT_EQ(load(tone("n64.caf")), 64);
  // Id 64 is the first past the 64 entries, and the table grows by a block of 16.
  EXPECT_EQ(engine->bufferTotal(), 80);
}

}  // namespace
