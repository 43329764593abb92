/*
 * Checks that the modifiers turn a position between 0 and 1 into a value on a real sound source or
 * engine, and what happens on completion. The fixture loads a silent buffer and takes one source
 * for it, which the faders, panner and bender then act on.
 */
#include <gtest/gtest.h>

#include "sound/SEPropertyModifier.h"
#include "sound/SESoundEngineFader.h"
#include "sound/SESoundSourceFader.h"
#include "sound/SESoundSourcePanner.h"
#include "sound/SESoundSourcePitchBender.h"

namespace {

// 8820 bytes of 16-bit mono are 4410 frames, 0.1 s at 44100 Hz.
const std::vector<std::uint8_t> kSilence(8820, 0);

class SEPropertyModifierTest : public testing::Test {
 protected:
  void SetUp() override {
    engine = SESoundEngine::create();
    ASSERT_TRUE(engine->functioning());
    ASSERT_TRUE(
        engine->loadBufferFromData_soundData_format_size_freq(0, kSilence.data(), AL_FORMAT_MONO16, 8820, 44100));
    source = engine->soundSourceForSound_sourceGroupId(0, 0);
    ASSERT_TRUE(source);
  }
  Ref<SESoundEngine> engine;
  Ref<SESoundSource> source;
};

TEST_F(SEPropertyModifierTest, EachModifierMovesItsOwnProperty) {
  SESoundSourceFader fader(source, SEFloatInterpolator::Linear, 1.0f, 0.0f);
  SESoundSourcePanner panner(source, SEFloatInterpolator::Linear, -1.0f, 1.0f);
  SESoundSourcePitchBender bender(source, SEFloatInterpolator::Linear, 1.0f, 2.0f);
  SESoundEngineFader master(engine, SEFloatInterpolator::Linear, 1.0f, 0.5f);
  fader.modify(0.25f);
  panner.modify(0.25f);
  bender.modify(0.25f);
  master.modify(0.5f);
  // Each value is start + (end - start) * t: the pan goes from -1 to 1, so a quarter of the way
  // gives -1 + 2 * 0.25 = -0.5.
  EXPECT_FLOAT_EQ(source->gain(), 0.75f);
  EXPECT_FLOAT_EQ(source->pan(), -0.5f);
  EXPECT_FLOAT_EQ(source->pitch(), 1.25f);
  EXPECT_FLOAT_EQ(engine->masterGain(), 0.75f);
  EXPECT_STREQ(fader.allowableType(), "SESoundSource");
  EXPECT_STREQ(master.allowableType(), "SESoundEngine");
}

TEST_F(SEPropertyModifierTest, CompletionSetsTheEndValueAndStopsTheTargetOnlyWhenAsked) {
  // Looping keeps the 0.1 s sound from ending by itself, so that a stopped source can be put down
  // to the fader alone.
  source->setLooping(true);
  for (bool stopWhenComplete : {false, true}) {
    ASSERT_TRUE(source->play());
    SESoundSourceFader fader(source, SEFloatInterpolator::Smooth, 1.0f, 0.0f);
    // The new end value replaces the constructor's 0, and completion must land on it.
    fader.setEndValue(0.2f);
    EXPECT_FLOAT_EQ(fader.endValue(), 0.2f);
    fader.setStopTargetWhenComplete(stopWhenComplete);
    fader.modify(1.0f);
    EXPECT_FLOAT_EQ(source->gain(), 0.2f);
    EXPECT_EQ(source->isPlaying(), !stopWhenComplete);
  }
}

TEST_F(SEPropertyModifierTest, TheBaseModifierTouchesNothing) {
  SEPropertyModifier modifier(SEFloatInterpolator::Linear, 0.0f, 1.0f);
  modifier.setStopTargetWhenComplete(true);
  // With no target to stop, completing with the stop flag set must simply do nothing.
  modifier.modify(1.0f);
  modifier.setInterpolationType(SEFloatInterpolator::Exponential);
  EXPECT_EQ(modifier.interpolationType(), SEFloatInterpolator::Exponential);
  EXPECT_STREQ(modifier.allowableType(), "NSObject");
}

}  // namespace
