/*
 * Checks the desktop audio player against short tones written to a scratch file, and the audio
 * session calls that have no effect here. Playback runs in real time, so positions are waited for
 * and compared within bounds. A player made from a missing file is still an object, and its calls
 * must remain harmless.
 */
#include <gtest/gtest.h>

#include "../audiosupport/AudioTestSupport.h"
#include "SoundTestOutput.h"
#include "sound/AVAudioPlayer.h"
#include "sound/AVAudioSession.h"

namespace {

class AVAudioPlayerTest : public testing::Test {
 protected:
  void SetUp() override { soundTestMixFile(); }
  // Two seconds unless told otherwise, the length the duration check expects back.
  Ref<AVAudioPlayer> player(double seconds = 2.0) {
    return AVAudioPlayer::initWithContentsOfURL_error(
        audiotest::writeTone(audiotest::scratchPath("music.caf"), SF_FORMAT_CAF | SF_FORMAT_PCM_16, 2, 44100, seconds),
        nullptr);
  }
};

TEST_F(AVAudioPlayerTest, OnlyANegativeCountLoops) {
  auto p = player();
  struct Case {
    std::int64_t given;
    std::int64_t read;
  } cases[] = {{3, 0}, {-1, -1}, {0, 0}, {-7, -1}, {1, 0}};
  // The count is reduced to two values: below zero reads as -1, anything else as 0, so 3 does not
  // mean three repeats.
  for (const Case& c : cases) {
    p->setNumberOfLoops(c.given);
    EXPECT_EQ(p->numberOfLoops(), c.read) << c.given;
  }
}

TEST_F(AVAudioPlayerTest, PlayContinuesAPausedPlayerWhereItStood) {
  auto p = player();
  ASSERT_TRUE(p->play());
  // The position has to leave zero first, or a restart would look the same as a continuation.
  ASSERT_TRUE(audiotest::waitFor([&] { return p->currentTime() > 0.1; }));
  p->pause();
  const double paused = p->currentTime();
  EXPECT_TRUE(p->play());
  EXPECT_TRUE(p->isPlaying());
  EXPECT_GE(p->currentTime(), paused);
  // Half a second allows for the sound moving on between the calls.
  EXPECT_LT(p->currentTime(), paused + 0.5);
}

TEST_F(AVAudioPlayerTest, AnswersWithoutEffectWhatTheDesktopDoesNotHave) {
  auto p = player();
  p->setPan(0.5f);
  EXPECT_EQ(p->pan(), 0.5f);
  EXPECT_EQ(p->url(), "");
  EXPECT_TRUE(p->data().empty());
  EXPECT_EQ(p->numberOfChannels(), 0u);
  EXPECT_TRUE(p->prepareToPlay());
  EXPECT_FALSE(p->isMeteringEnabled());
  EXPECT_EQ(p->peakPowerForChannel(0), 0.0f);
  EXPECT_NEAR(p->duration(), 2.0, 0.001);
}

TEST_F(AVAudioPlayerTest, AMissingFileGivesAPlayerThatPlaysNothing) {
  auto p = AVAudioPlayer::initWithContentsOfURL_error(audiotest::scratchPath("absent.mp3"), nullptr);
  ASSERT_TRUE(p);
  EXPECT_FALSE(p->play());
  EXPECT_FALSE(p->isPlaying());
  p->setVolume(0.5f);
  // The volume just set is not kept, because there is no sound to apply it to.
  EXPECT_EQ(p->volume(), 0.0f);
  EXPECT_EQ(p->currentTime(), 0.0);
  EXPECT_EQ(p->duration(), 0.0);
  p->pause();
  p->stop();
}

TEST(AVAudioSession, ThereIsNoSessionAndTheSessionPropertyIsLeftAlone) {
  EXPECT_EQ(AVAudioSession::sharedInstance(), nullptr);
  for (std::uint32_t property : {0u, 1u, 0x726f7574u}) {
    // Both start with known values, so a write by the call would show even though it reports
    // success with 0.
    std::uint32_t value = 42;
    std::uint32_t size = 4;
    EXPECT_EQ(AudioSessionGetProperty(property, &size, &value), 0);
    EXPECT_EQ(value, 42u);
    EXPECT_EQ(size, 4u);
  }
  EXPECT_STREQ(AVAudioSessionCategoryPlayAndRecord, "AVAudioSessionCategoryPlayAndRecord");
}

}  // namespace
