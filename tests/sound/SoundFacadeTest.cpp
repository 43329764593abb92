/*
 * Plays short generated tones through the sound facade and reads the results back from OpenAL:
 * source gain and state, listener gain, and the wave file the mix goes to. The fixture installs a
 * manual clock, so fades move on only when a test advances the main run loop, while playback
 * itself is awaited with waitFor. The facade is shared, so TearDown drops the fixture's reference,
 * ends it and cancels what is still scheduled before the next test.
 */
#include <gtest/gtest.h>


#include "../audiosupport/AudioTestSupport.h"
#include "Clock.h"
#include "NSRunLoop.h"
#include "SoundTestOutput.h"
#include "sound/SEAudioManager.h"
#include "sound/SELongAudioSource.h"
#include "sound/SESoundEngine.h"
#include "sound/SoundFacade.h"

namespace {

// The period of a fade step; ticks() advances the run loop by this much at a time.
constexpr double kTick = 1.0 / 30.0;

class SoundFacadeTest : public testing::Test {
 protected:
  // The mix file is set up before sharedEngine() can open a device, and the clock is in place
  // before anything can be scheduled on it.
  void SetUp() override {
    soundTestMixFile();
    clock = std::make_shared<ManualClock>(1000.0);
    Clock::install(clock);
    effect =
        audiotest::writeTone(audiotest::scratchPath("effect.caf"), SF_FORMAT_CAF | SF_FORMAT_PCM_16, 1, 22050, 0.3);
    facade = SoundFacade::sharedEngine();
    ASSERT_TRUE(facade->soundEngine()->functioning());
  }
  // The fixture's reference goes before end(), and the clock is taken away last, after the
  // scheduled work is cancelled.
  void TearDown() override {
    facade.reset();
    SoundFacade::end();
    NSRunLoop::mainRunLoop().cancelAll();
    Clock::install(nullptr);
  }

  // Looped, so the source is still playing when its gain or state is read, however long the test
  // takes.
  ALuint loop(int group, float gain = 1.0f) {
    return facade->playEffect_pitch_pan_gain_loop_groupId(effect, 1, 0, gain, true, group);
  }
  // Starts from -1, which is no valid gain: an id OpenAL does not know leaves it there and the
  // comparison fails.
  static float gainOf(ALuint id) {
    float gain = -1.0f;
    alGetSourcef(id, AL_GAIN, &gain);
    return gain;
  }
  static bool playing(ALuint id) {
    ALint state = 0;
    alGetSourcei(id, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
  }
  void ticks(int n) {
    for (int i = 0; i < n; ++i) NSRunLoop::mainRunLoop().advanceBy(kTick);
  }

  std::shared_ptr<ManualClock> clock;
  std::string effect;
  Ref<SoundFacade> facade;
};

TEST_F(SoundFacadeTest, AnEffectPlayedThroughTheFacadeIsMixedIntoTheOutput) {
  const ALuint source = facade->playEffect(effect);
  ASSERT_NE(source, SENoPlay);
  // Once the source has stopped, the output has mixed all of the effect.
  ASSERT_TRUE(audiotest::waitFor([&] { return !playing(source); }));
  // The wave file is complete only after the device closes, so the facade is ended here; TearDown
  // then repeats both calls.
  facade.reset();
  SoundFacade::end();  // closes the device, which finishes the wave file
  EXPECT_GT(audiotest::peakOf(soundTestMixFile()), 0.1);
}

TEST_F(SoundFacadeTest, AMissingFileIsNotPlayedAndIsTriedAgainLater) {
  const std::string late = audiotest::scratchPath("facade-late.caf");  // the folder is shared by all tests
  EXPECT_EQ(facade->playEffect(late), SENoPlay);
  audiotest::writeTone(late, SF_FORMAT_CAF | SF_FORMAT_PCM_16);
  EXPECT_NE(facade->playEffect(late), SENoPlay);
}

TEST_F(SoundFacadeTest, TheSameFileTwicePlaysOnTwoSourcesInTurn) {
  const ALuint first = facade->playEffect(effect);
  const ALuint second = facade->playEffect(effect);
  EXPECT_NE(first, second);
  EXPECT_EQ(facade->soundEngine()->sourceIndexForName(first), 0);
  EXPECT_EQ(facade->soundEngine()->sourceIndexForName(second), 1);
}

TEST_F(SoundFacadeTest, VolumesScaleEachGroupAndOverwriteSoundsPlayingNow) {
  const ALuint button = facade->playEffect_pitch_pan_gain_loop(effect, 1, 0, 0.6f, true);
  EXPECT_FLOAT_EQ(gainOf(button), 0.6f);
  // Overwrites rather than scales: the button started at 0.6 ends at 0.5, not at 0.3.
  facade->setEffectsVolume(0.5f);
  EXPECT_FLOAT_EQ(gainOf(button), 0.5f);
  EXPECT_FLOAT_EQ(gainOf(facade->playEffect(effect)), 0.5f);

  facade->setBgEffectsVolume(0.25f);
  struct Case {
    int group;
    float gain;
    float expected;
  } cases[] = {{0, 1.0f, 0.5f}, {0, 2.0f, 1.0f}, {1, 1.0f, 0.25f}, {1, 2.0f, 0.5f}};
  // A new sound gets its own gain times the volume of its group: 2.0 in group 0 gives 2.0 * 0.5 =
  // 1.0, in group 1 it gives 2.0 * 0.25 = 0.5.
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(gainOf(loop(c.group, c.gain)), c.expected) << c.group << " " << c.gain;
  }
  EXPECT_FLOAT_EQ(facade->backgroundMusicVolume(), 0.25f);
  EXPECT_FLOAT_EQ(facade->effectsVolume(), 0.5f);
}

TEST_F(SoundFacadeTest, FadingLowersTheGainEveryThirtiethOfASecondThenStops) {
  const ALuint id = loop(0);
  facade->fadeOutEffect(id);
  struct Step {
    int ticks;
    float gain;
    bool playing;
  } steps[] = {{0, 1.0f, true}, {1, 0.95f, true}, {9, 0.5f, true}, {9, 0.05f, true}, {1, 0.0f, false}};
  // The tick counts add up: after 1, 10, 19 and 20 ticks, at 0.05 a tick, the gain is 0.95, 0.5,
  // 0.05 and 0, and the source stops with the last.
  for (const Step& step : steps) {
    ticks(step.ticks);
    EXPECT_NEAR(gainOf(id), step.gain, 1e-5);
    EXPECT_EQ(playing(id), step.playing);
  }
}

TEST_F(SoundFacadeTest, FadingAnIdThatNamesNoSoundEndsAtTheFirstTickAndTouchesNothing) {
  std::vector<ALuint> ambient;
  // Five loops use up group 1, so the sixth is refused with SENoSource.
  for (int i = 0; i < 5; ++i) ambient.push_back(loop(1));
  const ALuint refused = loop(1);
  ASSERT_EQ(refused, SENoSource);
  facade->fadeOutEffect(refused);
  facade->fadeOutEffect(SENoPlay);
  facade->stopEffect(refused);
  ticks(2);
  for (ALuint id : ambient) {
    EXPECT_TRUE(playing(id));
    EXPECT_FLOAT_EQ(gainOf(id), 1.0f);
  }
}

TEST_F(SoundFacadeTest, MutingSilencesTheListenerAndKeepsTheVolumes) {
  facade->setEffectsVolume(0.5f);
  // Muted twice on purpose: one setMute(false) must still bring the listener back to 1.
  facade->setMute(true);
  facade->setMute(true);
  float listener = 1.0f;
  alGetListenerf(AL_GAIN, &listener);
  EXPECT_EQ(listener, 0.0f);
  EXPECT_TRUE(facade->soundEngine()->mute());
  EXPECT_FLOAT_EQ(facade->effectsVolume(), 0.5f);
  facade->setMute(false);
  alGetListenerf(AL_GAIN, &listener);
  EXPECT_EQ(listener, 1.0f);
}

TEST_F(SoundFacadeTest, DisablingStopsEffectsAndRewindsTheMusicUntilEnabledAgain) {
  const std::string music = audiotest::writeTone(audiotest::scratchPath("enable-music.wav"),
                                                 SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 44100, 2.0);
  const ALuint ambient = loop(1);
  facade->playBackgroundMusic(music);
  const auto player = facade->audioManager()->backgroundMusic()->audioSourcePlayer();
  // Past 0.1 s first, so that a position under 0.05 below can only come from a rewind.
  ASSERT_TRUE(audiotest::waitFor([&] { return player->currentTime() > 0.1; }));

  facade->setEnabled(false);
  EXPECT_FALSE(facade->enabled());
  EXPECT_FALSE(playing(ambient));
  EXPECT_FALSE(facade->isBackgroundMusicPlaying());
  EXPECT_LT(player->currentTime(), 0.05);
  EXPECT_EQ(facade->playEffect(effect), SENoPlay);
  // While disabled, neither a new start nor a resume may bring the music back.
  facade->playBackgroundMusic(music);
  facade->resumeBackgroundMusic();
  EXPECT_FALSE(facade->isBackgroundMusicPlaying());

  facade->setEnabled(true);
  EXPECT_TRUE(playing(facade->playEffect(effect)));
  facade->playBackgroundMusic(music);
  EXPECT_TRUE(facade->isBackgroundMusicPlaying());
}

}  // namespace
