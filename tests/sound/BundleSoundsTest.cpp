// The game's own sounds, named as the game names them and found in the generated bundle.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "NSBundle.h"
#include "NSRunLoop.h"
#include "SoundTestOutput.h"
#include "sound/SEAudioManager.h"
#include "sound/SEBufferManager.h"
#include "sound/SELongAudioSource.h"
#include "sound/SESoundEngine.h"
#include "sound/SoundFacade.h"

namespace {

// The bundle's sound files of one kind ("caf" or "mp3"), from the manifest it is generated from.
std::vector<std::string> manifestSounds(const std::string& kind) {
  const auto manifest =
      std::filesystem::path(VORLIX_TEST_DATA_DIR).parent_path().parent_path() / "resources" / "manifest" / "names.txt";
  std::ifstream in(manifest);
  std::vector<std::string> names;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string name, type;
    if (line.starts_with('#') || !std::getline(fields, name, '\t') || !std::getline(fields, type, '\t')) continue;
    if (type == kind) names.push_back(name);
  }
  return names;
}

class BundleSoundsTest : public testing::Test {
 protected:
  void SetUp() override {
    soundTestMixFile();
    if (!std::filesystem::exists(std::filesystem::path(VORLIX_BUNDLE_DIR) / "nextButton.caf")) {
      GTEST_SKIP() << "the bundle is not generated yet (build the vorlix_bundle target)";
    }
    NSBundle::setMainBundlePath(VORLIX_BUNDLE_DIR);
  }
  void TearDown() override {
    SoundFacade::end();
    NSRunLoop::mainRunLoop().cancelAll();
    NSBundle::setMainBundlePath("");
  }
};

TEST_F(BundleSoundsTest, EveryEffectOfTheBundleLoadsByItsName) {
  const std::vector<std::string> effects = manifestSounds("caf");
  ASSERT_GE(effects.size(), 72u);
  auto engine = SESoundEngine::create();
  ASSERT_TRUE(engine->functioning());
  SEBufferManager buffers(engine);
  for (const std::string& name : effects) {
    const int id = buffers.bufferForFile_create(name, true);
    ASSERT_NE(id, SENoBuffer) << name;
    EXPECT_GT(engine->bufferDurationInSeconds(id), 0.0f) << name;
  }
}

TEST_F(BundleSoundsTest, TheGameNamesItsEffectsAndItsMusicAndTheyPlay) {
  auto facade = SoundFacade::sharedEngine();
  const ALuint id = facade->playEffect_pitch_pan_gain("nextButton.caf", 1, 0, 0.6f);
  EXPECT_NE(id, SENoPlay);
  EXPECT_NE(id, SENoSource);

  ASSERT_EQ(manifestSounds("mp3"), std::vector<std::string>{"homescreen.mp3"});
  facade->playBackgroundMusic("homescreen.mp3");
  EXPECT_TRUE(facade->isBackgroundMusicPlaying());
  const auto player = facade->audioManager()->backgroundMusic()->audioSourcePlayer();
  EXPECT_GT(player->duration(), 1.0);
  EXPECT_EQ(player->numberOfLoops(), -1);
  facade->stopBackgroundMusic();
}

}  // namespace
