/*
 * Drives the shared audio manager through its background music, session modes and interruptions,
 * on tones written to scratch files. The fixture takes the shared manager and ends the sound
 * facade after each test, so that state set by one test does not reach the next. Playback and
 * completion run in real time, so the tests poll with a deadline instead of expecting a result at
 * once. The last test works on the manager's sound engine and the current OpenAL context directly.
 */
#include <AL/alc.h>
#include <gtest/gtest.h>

#include <vector>

#include "../audiosupport/AudioTestSupport.h"
#include "NSNotificationCenter.h"
#include "NSRunLoop.h"
#include "SoundTestOutput.h"
#include "sound/SEAudioManager.h"
#include "sound/SELongAudioSourceFader.h"
#include "sound/SoundFacade.h"

namespace {

class SEAudioManagerTest : public testing::Test {
 protected:
  void SetUp() override {
    soundTestMixFile();
    music = audiotest::writeTone(audiotest::scratchPath("homescreen.mp3"), SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 2,
                                 44100, 2.0);
    manager = SEAudioManager::sharedManager();
  }
  void TearDown() override {
    // The fixture's own reference goes first, so that it does not keep the manager alive past the
    // facade's end; callbacks still queued on the main loop are dropped last.
    manager.reset();
    SoundFacade::end();
    NSRunLoop::mainRunLoop().cancelAll();
  }

  std::string music;
  Ref<SEAudioManager> manager;
};

TEST_F(SEAudioManagerTest, MusicStartsPausesAndResumesWhereItWas) {
  EXPECT_FALSE(manager->isBackgroundMusicPlaying());
  manager->playBackgroundMusic_loop(music, true);
  ASSERT_TRUE(manager->isBackgroundMusicPlaying());
  const auto player = manager->backgroundMusic()->audioSourcePlayer();
  // Waiting until the position is past 0.1 s makes the later comparison mean something: a player
  // that resumed from the start would fall below the paused position.
  ASSERT_TRUE(audiotest::waitFor([&] { return player->currentTime() > 0.1; }));
  manager->pauseBackgroundMusic();
  EXPECT_FALSE(manager->isBackgroundMusicPlaying());
  const double paused = player->currentTime();
  manager->resumeBackgroundMusic();
  EXPECT_TRUE(manager->isBackgroundMusicPlaying());
  EXPECT_GE(player->currentTime(), paused);

  // The same file again restarts it from the beginning on the same player: moved well past
  // its start first, it is back there at once.
  player->setCurrentTime(1.5);
  ASSERT_GE(player->currentTime(), 1.5);
  manager->playBackgroundMusic_loop(music, true);
  EXPECT_EQ(manager->backgroundMusic()->audioSourcePlayer(), player);
  EXPECT_LT(player->currentTime(), 0.2);
  manager->stopBackgroundMusic();
  EXPECT_FALSE(manager->isBackgroundMusicPlaying());
}

TEST_F(SEAudioManagerTest, TheLoopFlagBecomesThePlayersLoopCount) {
  manager->playBackgroundMusic_loop(music, false);
  // The count is the number of repeats after the first pass: 0 plays once, -1 repeats without end.
  EXPECT_EQ(manager->backgroundMusic()->audioSourcePlayer()->numberOfLoops(), 0);
  manager->playBackgroundMusic_loop(music, true);
  EXPECT_EQ(manager->backgroundMusic()->audioSourcePlayer()->numberOfLoops(), -1);
}

TEST_F(SEAudioManagerTest, MutedMusicStartsSilentAndComesBackAtTheChannelVolume) {
  manager->backgroundMusic()->setVolume(0.7f);  // before any load: only stored
  manager->setMute(true);
  manager->playBackgroundMusic_loop(music, true);
  const auto player = manager->backgroundMusic()->audioSourcePlayer();
  EXPECT_TRUE(manager->isBackgroundMusicPlaying());
  // Muting acts on the player's volume and not on its playing state; the stored 0.7 is kept aside
  // and comes back on unmute.
  EXPECT_EQ(player->volume(), 0.0f);
  manager->pauseBackgroundMusic();
  manager->resumeBackgroundMusic();  // nothing while muted
  EXPECT_FALSE(manager->isBackgroundMusicPlaying());
  manager->setMute(false);
  EXPECT_FLOAT_EQ(player->volume(), 0.7f);
}

TEST_F(SEAudioManagerTest, ModesChooseTheCategoryAndWhetherMusicMayPlay) {
  // The modes 0 to 4 have a category each; a mode outside that range, here -1 and 9, falls back to
  // solo ambient.
  struct Case {
    int mode;
    const char* category;
  } cases[] = {{0, AVAudioSessionCategoryAmbient},       {1, AVAudioSessionCategorySoloAmbient},
               {2, AVAudioSessionCategorySoloAmbient},   {3, AVAudioSessionCategoryPlayback},
               {4, AVAudioSessionCategoryPlayAndRecord}, {-1, AVAudioSessionCategorySoloAmbient},
               {9, AVAudioSessionCategorySoloAmbient}};
  for (const Case& c : cases) {
    manager->setMode(c.mode);
    EXPECT_EQ(manager->audioSessionCategory(), c.category) << c.mode;
    EXPECT_TRUE(manager->willPlayBackgroundMusic()) << c.mode;  // no other audio is ever playing
  }
  // With no audio session to answer, activating it and setting its category both report false, and
  // the device counts as muted.
  EXPECT_FALSE(manager->audioSessionSetActive(true));
  EXPECT_FALSE(manager->audioSessionSetCategory(AVAudioSessionCategoryAmbient));
  EXPECT_TRUE(manager->isDeviceMuted());
}

TEST_F(SEAudioManagerTest, TheEndOfTheMusicReachesTheCompletionListenerOnTheMainLoop) {
  const std::string shortMusic =
      audiotest::writeTone(audiotest::scratchPath("short.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 22050, 0.1);
  auto listener = std::make_shared<NSObject>();
  int heard = 0;
  manager->setBackgroundMusicCompletionListener_selector(listener, [&heard](NSObject&) { ++heard; });
  manager->playBackgroundMusic_loop(shortMusic, false);
  // The completion is delivered through the main run loop, which nothing else turns here, so each
  // poll has to run the due callbacks itself. Without looping, the tone of 0.1 s ends soon after
  // its start.
  ASSERT_TRUE(audiotest::waitFor([&] {
    NSRunLoop::mainRunLoop().runDue();
    return heard == 1;
  }));
}

TEST_F(SEAudioManagerTest, ALongAudioFaderPausesTheChannelWhenDone) {
  manager->playBackgroundMusic_loop(music, true);
  SELongAudioSourceFader fader(manager->backgroundMusic(), SEFloatInterpolator::Linear, 1.0f, 0.2f);
  fader.setStopTargetWhenComplete(true);
  // Modifying at 1.0 completes the fade: the channel takes the end value 0.2, and the stop flag
  // then ends its playing.
  fader.modify(1.0f);
  EXPECT_FLOAT_EQ(manager->backgroundMusic()->volume(), 0.2f);
  EXPECT_FALSE(manager->isBackgroundMusicPlaying());
}

TEST_F(SEAudioManagerTest, APlayWithoutAContextIsReportedAndRestoredOnlyAfterAnInterruption) {
  const Ref<SESoundEngine> engine = manager->soundEngine();
  const std::vector<std::int16_t> pcm(2205, 1000);
  // Buffer 0 holds 2205 frames of 16-bit mono at 22050 Hz, 0.1 s of sound. It must be loaded while
  // the context is still current.
  ASSERT_TRUE(engine->loadBufferFromData_soundData_format_size_freq(
      0, pcm.data(), AL_FORMAT_MONO16, static_cast<ALsizei>(pcm.size() * sizeof pcm[0]), 22050));
  const auto play = [&] { return engine->playSound_sourceGroupId_pitch_pan_gain_loop(0, 0, 1, 0, 1, false); };
  int reports = 0;
  auto& center = NSNotificationCenter::defaultCenter();
  // The address of the counter serves as the observer's key. The callback refers to this local, so
  // it has to be removed before the test returns.
  center.addObserver(
      &reports, [&reports](const NSNotification&) { ++reports; }, "cdbadalcontext");

  // A context lost for another reason is reported, but the manager leaves it alone.
  alcMakeContextCurrent(nullptr);
  EXPECT_EQ(play(), SENoSource);
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(alcGetCurrentContext(), nullptr);
  alcMakeContextCurrent(engine->openALContext());
  EXPECT_NE(play(), SENoSource);
  EXPECT_EQ(reports, 1);

  // After an interruption the report brings the engine's context back, once the absent session
  // has been asked for the last time (ten retries, half a second apart).
  manager->audioSessionInterrupted();
  ASSERT_EQ(alcGetCurrentContext(), nullptr);
  EXPECT_EQ(play(), SENoSource);
  EXPECT_EQ(reports, 2);
  // The play that found the context missing still returns SENoSource: its report restores the
  // context, but the sound is not tried again. The next play is the first to get a source.
  EXPECT_EQ(alcGetCurrentContext(), engine->openALContext());
  const ALuint id = play();
  EXPECT_NE(id, SENoSource);
  EXPECT_NE(id, SENoPlay);
  center.removeObserver(&reports);
}

}  // namespace
