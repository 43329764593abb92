// With no audio device at all the sound system still stands: it reports itself not working and
// the game goes on silent.
#include <gtest/gtest.h>

#include "../audiosupport/AudioTestSupport.h"
#include "Clock.h"
#include "NSRunLoop.h"
#include "NSSound.h"
#include "sound/SEBufferManager.h"
#include "sound/SESoundEngine.h"
#include "sound/SoundFacade.h"

namespace {

// Set before the first OpenAL call: no device can be opened in this program.
const bool kNoDevice = (audiotest::useNoDevice(), true);

TEST(SilentSound, AnEngineWithoutADeviceIsInertAndRefusesEveryPlay) {
  auto engine = SESoundEngine::create();
  EXPECT_FALSE(engine->functioning());
  // With no sources to hand out, the calls below must cope with an id that names nothing.
  EXPECT_EQ(engine->sourceTotal(), 0);
  EXPECT_EQ(engine->playSound_sourceGroupId_pitch_pan_gain_loop(0, 0, 1, 0, 1, false), SENoPlay);
  engine->stopSound(SENoPlay);
  engine->stopAllSounds();
  engine->setGroupVolume_groupId(0.5f, 0);
  engine->setMute(true);
  EXPECT_EQ(engine->soundSourceForSound_sourceGroupId(0, 0), nullptr);

  // The tone is a valid file, so the refusal comes from the engine without a device and not from
  // the file.
  SEBufferManager buffers(engine);
  const std::string tone = audiotest::writeTone(audiotest::scratchPath("t.caf"), SF_FORMAT_CAF | SF_FORMAT_PCM_16);
  EXPECT_EQ(buffers.bufferForFile_create(tone, true), SENoBuffer);
}

TEST(SilentSound, ASoundWithoutADeviceExistsButDoesNotPlay) {
  const std::string tone =
      audiotest::writeTone(audiotest::scratchPath("t.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 22050, 0.5);
  auto sound = NSSound::initWithContentsOfFile_byReference(tone, true);
  ASSERT_TRUE(sound);
  // The length comes from the file, so it is right even though nothing can play.
  EXPECT_NEAR(sound->duration(), 0.5, 0.001);
  EXPECT_FALSE(sound->play());
  EXPECT_FALSE(sound->isPlaying());
  sound->setVolume(0.5f);
  // The volume is remembered though no source carries it.
  EXPECT_EQ(sound->volume(), 0.5f);
  // stop() reports false because nothing was playing.
  EXPECT_FALSE(sound->stop());
}

TEST(SilentSound, TheFacadeGoesOnSilentThroughEverythingTheGameAsksOfIt) {
  auto clock = std::make_shared<ManualClock>(1000.0);
  Clock::install(clock);
  const std::string effect = audiotest::writeTone(audiotest::scratchPath("e.caf"), SF_FORMAT_CAF | SF_FORMAT_PCM_16);
  const std::string music =
      audiotest::writeTone(audiotest::scratchPath("m.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 44100, 1.0);
  {
    // Held in an inner block, so this reference is gone before SoundFacade::end() below.
    auto facade = SoundFacade::sharedEngine();
    EXPECT_FALSE(facade->soundEngine()->functioning());
    facade->preloadEffect(effect);
    EXPECT_EQ(facade->playEffect(effect), SENoPlay);
    const ALuint loop = facade->playEffect_pitch_pan_gain_loop_groupId(effect, 1, 0, 2, true, 1);
    EXPECT_EQ(loop, SENoPlay);
    // The id is SENoPlay here: fading and stopping must accept what a refused play returned, since
    // a caller may pass it on unchecked.
    facade->fadeOutEffect(loop);
    facade->stopEffect(loop);
    facade->setEffectsVolume(0.5f);
    facade->setBgEffectsVolume(0.5f);
    facade->setMute(true);
    facade->setMute(false);
    facade->playBackgroundMusic(music);
    EXPECT_FALSE(facade->isBackgroundMusicPlaying());
    facade->stopBackgroundMusic();
    EXPECT_EQ(facade->soundSourceForFile(effect), nullptr);
    // 0.1 s covers three ticks of a thirtieth of a second, more than the one the fade needs.
    NSRunLoop::mainRunLoop().advanceBy(0.1);  // the fade ends at its first tick
  }
  SoundFacade::end();
  // Anything still scheduled is dropped while the manual clock is installed.
  NSRunLoop::mainRunLoop().cancelAll();
  Clock::install(nullptr);
}

}  // namespace
