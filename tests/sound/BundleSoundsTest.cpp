// The game's own sounds, named as the game names them and found in the generated bundle.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <vector>

#include "../ScratchFolder.h"
#include "NSBundle.h"
#include "NSSound.h"
#include "NSRunLoop.h"
#include "SoundTestOutput.h"
#include "sound/SEAudioFileLoader.h"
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

std::size_t count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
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

// Every sound of the bundle, the effects and the music, standing as a pipe, a folder or a sparse
// file of 100 GB: each is refused at once through the game's one opener (a pipe is never waited
// on, a huge file never read) and the refusal is told, naming the file. The loader of each kind
// of sound is the one the game uses for it: the effects decoded whole, the music played by
// reference from its file.
TEST_F(BundleSoundsTest, EverySoundAsAPipeAFolderOrAHugeFileIsRefusedAtOnceAndTold) {
  std::vector<std::string> names = manifestSounds("caf");
  ASSERT_GE(names.size(), 72u);
  for (const std::string& music : manifestSounds("mp3")) names.push_back(music);
  const testsupport::ScratchFolder scratch("vorlix bundle sounds");
  const struct {
    const char* form;
    void (*make)(const std::string& path);
    const char* reason;
  } forms[] = {
      {"a pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0) << p; }, "it is a pipe, not a file"},
      {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); }, "it is a folder, not a file"},
      {"a sparse file of 100 GB",
       [](const std::string& p) {
         std::ofstream(p).close();
         ASSERT_EQ(::truncate(p.c_str(), 100LL << 30), 0) << p;
       },
       "it holds more than the "},
  };
  for (const auto& form : forms) {
    SCOPED_TRACE(form.form);
    const std::filesystem::path folder = scratch.path() / form.form;
    std::filesystem::create_directory(folder);
    for (const std::string& name : names) form.make((folder / name).string());

    testing::internal::CaptureStderr();
    auto refusals = std::async(std::launch::async, [&] {
      std::vector<std::string> played;
      for (const std::string& name : names) {
        const std::string path = (folder / name).string();
        const bool loaded = name.ends_with(".mp3") ? NSSound::initWithContentsOfFile_byReference(path, true) != nullptr
                                                   : SEGetOpenALAudioData(path).has_value();
        if (loaded) played.push_back(name);
      }
      return played;
    });
    // Sounds that wait on their pipes are let go, one after the other, by writers that come and
    // leave, once the deadline has failed the test.
    if (refusals.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
      ADD_FAILURE() << "the sounds were not refused within 30 s: a pipe is waited on";
      while (refusals.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready)
        for (const std::string& name : names)
          if (const int writer = ::open((folder / name).c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC); writer >= 0)
            ::close(writer);
    }
    EXPECT_EQ(refusals.get(), std::vector<std::string>{});
    const std::string told = testing::internal::GetCapturedStderr();
    for (const std::string& name : names)
      EXPECT_NE(told.find("The sound " + (folder / name).string() + " is not played: "), std::string::npos)
          << name << " told:\n" << told;
    EXPECT_EQ(count(told, form.reason), names.size()) << told;
  }
}

}  // namespace
