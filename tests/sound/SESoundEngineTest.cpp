#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "../audiosupport/AudioTestSupport.h"
#include "sound/SESoundEngine.h"
#include "sound/SESoundSource.h"

namespace {

// A second of 16-bit stereo silence at 44100 Hz.
const std::vector<std::uint8_t> kSecondOfStereo16(176400, 0);

class SESoundEngineTest : public testing::Test {
 protected:
  void SetUp() override {
    engine = SESoundEngine::create();
    ASSERT_TRUE(engine->functioning());
    ASSERT_TRUE(engine->loadBufferFromData_soundData_format_size_freq(0, kSecondOfStereo16.data(), AL_FORMAT_STEREO16,
                                                                      176400, 44100));
  }

  ALuint loop(int group) { return engine->playSound_sourceGroupId_pitch_pan_gain_loop(0, group, 1, 0, 1, true); }
  int indexOf(ALuint id) const { return engine->sourceIndexForName(id); }
  bool playing(ALuint id) const {
    ALint state = 0;
    alGetSourcei(id, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
  }

  Ref<SESoundEngine> engine;
};

TEST_F(SESoundEngineTest, SplitsThirtyTwoSourcesIntoAnEffectGroupAndFiveAmbientSources) {
  EXPECT_EQ(engine->sourceTotal(), 32);
  EXPECT_EQ(engine->sourceGroupTotal(), 2);
  EXPECT_TRUE(engine->getGainWorks());
  EXPECT_EQ(indexOf(loop(0)), 0);
  EXPECT_EQ(indexOf(loop(1)), 27);
}

// Groups are redefined only with counts the 32 sources can fill: a set that asks for more, or
// a negative count, is refused and the old groups go on, their sounds playing.
TEST_F(SESoundEngineTest, SourceGroupsAreRedefinedOnlyWithCountsTheSourcesCanFill) {
  const ALuint ambient = loop(1);
  const std::vector<int> refused[] = {{30, 5}, {33}, {-3, 10}, {10, -1, 5}, {16, 16, 1}};
  for (const auto& counts : refused) {
    engine->defineSourceGroups_total(counts);
    EXPECT_EQ(engine->sourceGroupTotal(), 2) << counts.size() << " groups from " << counts[0];
    EXPECT_TRUE(playing(ambient));
  }
  EXPECT_EQ(indexOf(loop(1)), 28);  // group 1 goes on in turn
  engine->defineSourceGroups(Array{Value(20), Value(13)});
  EXPECT_EQ(engine->sourceGroupTotal(), 2);
  EXPECT_TRUE(playing(ambient));

  // Counts that add up to the sources, or fewer, are taken: the old sounds stop.
  engine->defineSourceGroups_total(std::vector<int>{10, 12, 10});
  EXPECT_EQ(engine->sourceGroupTotal(), 3);
  EXPECT_FALSE(playing(ambient));
  EXPECT_EQ(indexOf(loop(2)), 22);
  engine->defineSourceGroups(Array{Value(4), Value("four")});
  EXPECT_EQ(engine->sourceGroupTotal(), 2);
  EXPECT_EQ(loop(1), SENoSource);  // a group of no sources
}

TEST_F(SESoundEngineTest, GroupsHandOutSourcesInTurnStartingAfterTheLastOne) {
  const ALuint first = loop(0);
  const ALuint second = loop(0);
  EXPECT_EQ(indexOf(first), 0);
  EXPECT_EQ(indexOf(second), 1);
  engine->stopSound(second);
  // Source 1 is free again, but the search starts after it.
  EXPECT_EQ(indexOf(loop(0)), 2);
  EXPECT_EQ(indexOf(loop(0)), 3);
  EXPECT_TRUE(playing(first));
}

// Each group walks its own sources in a circle: a search starts after the source handed out
// last, wraps past the group's end, skips sources that still play, and a full circle without a
// free one refuses and leaves the starting point where it was.
TEST_F(SESoundEngineTest, RoundRobinChoicePerGroup) {
  struct Case {
    int group;
    const char* steps;     // "p" plays a loop in the group, a number stops the sound on that source
    const char* sources;   // the source index of every play, "-" for SENoSource
  } cases[] = {
      {1, "p p p p p", "27 28 29 30 31"},
      {1, "p p p p p 28 p", "27 28 29 30 31 28"},                  // wraps to the start, skips 27
      {1, "p p p p p 28 p p", "27 28 29 30 31 28 -"},              // full: refused
      {1, "p p p p p 28 p p 27 p", "27 28 29 30 31 28 - 27"},      // search resumes after 28, wraps to 27
      {1, "p p 27 28 p p p", "27 28 29 30 31"},                    // freed sources wait their turn
      {0, "p p p 0 p", "0 1 2 3"},
      {0, "p p p p p p p p p p p p p p p p p p p p p p p p p p p 5 20 p p p",
       "0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 5 20 -"},
  };
  for (const Case& c : cases) {
    engine.reset();
    SetUp();
    std::map<int, ALuint> names;  // source index -> OpenAL name, as the plays handed them out
    std::istringstream steps(c.steps);
    std::string handedOut;
    for (std::string step; steps >> step;) {
      if (step != "p") {
        engine->stopSound(names.at(std::stoi(step)));
        continue;
      }
      const ALuint id = loop(c.group);
      if (id != SENoSource) names[indexOf(id)] = id;
      // Appended piece by piece: a one-character string before a temporary string draws GCC 12's
      // warning of an overlapping copy at -O3 (-Wrestrict, a false positive).
      if (!handedOut.empty()) handedOut += ' ';
      handedOut += id == SENoSource ? std::string("-") : std::to_string(indexOf(id));
    }
    EXPECT_EQ(handedOut, c.sources) << "group " << c.group << ": " << c.steps;
  }
}

TEST_F(SESoundEngineTest, AFullGroupRefusesWithNoSourceAndNeverTakesOverAPlayingSound) {
  struct Case {
    int group;
    int size;
  } cases[] = {{0, 27}, {1, 5}};
  for (const Case& c : cases) {
    std::vector<ALuint> ids;
    for (int i = 0; i < c.size; ++i) ids.push_back(loop(c.group));
    EXPECT_EQ(loop(c.group), SENoSource) << "group " << c.group;
    for (ALuint id : ids) EXPECT_TRUE(playing(id)) << "group " << c.group;
  }
}

TEST_F(SESoundEngineTest, AReservedIdReachesNoSound) {
  std::vector<ALuint> ambient;
  for (int i = 0; i < 5; ++i) ambient.push_back(loop(1));
  const ALuint refused = loop(1);
  ASSERT_EQ(refused, SENoSource);
  engine->stopSound(refused);
  engine->stopSoundLoop(refused);
  engine->stopSound(SENoPlay);
  for (ALuint id : ambient) EXPECT_TRUE(playing(id));
}

TEST_F(SESoundEngineTest, PlayIsRefusedForUnloadedBuffersDisabledEnginesAndDisabledGroups) {
  EXPECT_EQ(engine->playSound_sourceGroupId_pitch_pan_gain_loop(5, 0, 1, 0, 1, false), SENoPlay);
  EXPECT_EQ(engine->playSound_sourceGroupId_pitch_pan_gain_loop(-1, 0, 1, 0, 1, false), SENoPlay);

  engine->setEnabled(false);
  EXPECT_EQ(loop(0), SENoPlay);
  engine->setEnabled(true);

  const ALuint ambient = loop(1);
  engine->setSourceGroupEnabled_enabled(1, false);
  EXPECT_FALSE(engine->sourceGroupEnabled(1));
  EXPECT_FALSE(playing(ambient));
  EXPECT_EQ(loop(1), SENoPlay);
  EXPECT_NE(loop(0), SENoPlay);  // other groups go on
  engine->setSourceGroupEnabled_enabled(1, true);
  EXPECT_TRUE(engine->sourceGroupEnabled(1));
  EXPECT_NE(loop(1), SENoPlay);
}

TEST_F(SESoundEngineTest, TheBufferTableGrowsInBlocksOfSixteen) {
  struct Case {
    int id;
    int total;
  } cases[] = {{63, 64}, {70, 80}, {79, 80}, {80, 96}};
  for (const Case& c : cases) {
    EXPECT_TRUE(engine->loadBufferFromData_soundData_format_size_freq(c.id, kSecondOfStereo16.data(),
                                                                      AL_FORMAT_STEREO16, 176400, 44100));
    EXPECT_EQ(engine->bufferTotal(), c.total) << "id " << c.id;
    EXPECT_TRUE(engine->validateBufferId(c.id));
  }
  EXPECT_FALSE(engine->loadBufferFromData_soundData_format_size_freq(-1, kSecondOfStereo16.data(), AL_FORMAT_STEREO16,
                                                                     176400, 44100));
  EXPECT_FALSE(engine->loadBufferFromData_soundData_format_size_freq(3, nullptr, AL_FORMAT_MONO16, 0, 44100));
  EXPECT_FALSE(engine->validateBufferId(3));
}

TEST_F(SESoundEngineTest, DurationFollowsTheSampleFormat) {
  struct Case {
    ALenum format;
    float seconds;
  } cases[] = {
      {AL_FORMAT_MONO8, 4.0f}, {AL_FORMAT_MONO16, 2.0f}, {AL_FORMAT_STEREO8, 2.0f}, {AL_FORMAT_STEREO16, 1.0f}};
  for (const Case& c : cases) {
    ASSERT_TRUE(
        engine->loadBufferFromData_soundData_format_size_freq(1, kSecondOfStereo16.data(), c.format, 176400, 44100));
    EXPECT_FLOAT_EQ(engine->bufferDurationInSeconds(1), c.seconds) << c.format;
  }
  EXPECT_EQ(engine->bufferSizeInBytes(1), 176400);
  EXPECT_EQ(engine->bufferFrequencyInHertz(1), 44100);
  EXPECT_FLOAT_EQ(engine->bufferDurationInSeconds(9), -1.0f);
  EXPECT_EQ(engine->bufferSizeInBytes(9), -1);
}

TEST_F(SESoundEngineTest, RefillingABufferStopsTheSoundsThatUseIt) {
  const ALuint id = loop(0);
  ASSERT_TRUE(playing(id));
  ASSERT_TRUE(engine->loadBufferFromData_soundData_format_size_freq(0, kSecondOfStereo16.data(), AL_FORMAT_MONO16,
                                                                    176400, 22050));
  EXPECT_FALSE(playing(id));
  ALint attached = -1;
  alGetSourcei(id, AL_BUFFER, &attached);
  EXPECT_EQ(attached, 0);
  EXPECT_TRUE(engine->unloadBuffer(0));
  EXPECT_FALSE(engine->validateBufferId(0));
  EXPECT_FALSE(engine->unloadBuffer(500));
}

TEST_F(SESoundEngineTest, MasterGainSetWhileMutedTakesEffectOnUnmute) {
  engine->setMute(true);
  float listener = 1.0f;
  alGetListenerf(AL_GAIN, &listener);
  EXPECT_EQ(listener, 0.0f);
  engine->setMasterGain(0.5f);
  EXPECT_FLOAT_EQ(engine->masterGain(), 0.5f);
  engine->setMute(false);
  alGetListenerf(AL_GAIN, &listener);
  EXPECT_FLOAT_EQ(listener, 0.5f);
}

TEST_F(SESoundEngineTest, GroupVolumeOverwritesTheGainOfSoundsPlayingNow) {
  const ALuint id = engine->playSound_sourceGroupId_pitch_pan_gain_loop(0, 0, 1, 0.25f, 0.6f, true);
  float gain = 0.0f;
  alGetSourcef(id, AL_GAIN, &gain);
  EXPECT_FLOAT_EQ(gain, 0.6f);
  float x = 0, y = 1, z = 1;
  alGetSource3f(id, AL_POSITION, &x, &y, &z);
  EXPECT_FLOAT_EQ(x, 0.25f);
  engine->setGroupVolume_groupId(0.5f, 0);
  alGetSourcef(id, AL_GAIN, &gain);
  EXPECT_FLOAT_EQ(gain, 0.5f);
}

TEST_F(SESoundEngineTest, ASoundSourceIsOutOfTheRoundRobinUntilItIsGone) {
  auto source = engine->soundSourceForSound_sourceGroupId(0, 1);
  ASSERT_TRUE(source);
  EXPECT_EQ(source->sourceIndex(), 27);
  EXPECT_EQ(source->soundId(), 0);
  EXPECT_FLOAT_EQ(source->gain(), 1.0f);
  for (int i = 0; i < 4; ++i) EXPECT_NE(indexOf(loop(1)), 27);
  EXPECT_EQ(loop(1), SENoSource);
  source.reset();
  EXPECT_EQ(indexOf(loop(1)), 27);
}

TEST_F(SESoundEngineTest, ASoundSourceKeepsItsGainWhileMuted) {
  auto source = engine->soundSourceForSound_sourceGroupId(0, 0);
  ASSERT_TRUE(source);
  source->setGain(0.8f);
  source->setMute(true);
  float gain = 1.0f;
  alGetSourcef(source->sourceId(), AL_GAIN, &gain);
  EXPECT_EQ(gain, 0.0f);
  source->setGain(0.3f);
  EXPECT_FLOAT_EQ(source->gain(), 0.3f);
  source->setMute(false);
  alGetSourcef(source->sourceId(), AL_GAIN, &gain);
  EXPECT_FLOAT_EQ(gain, 0.3f);
  EXPECT_TRUE(source->play());
  source->setEnabled(false);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FALSE(source->play());
}

}  // namespace
