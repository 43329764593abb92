#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "../audiosupport/AudioTestSupport.h"
#include "NSRunLoop.h"
#include "NSSound.h"

namespace {

using audiotest::scratchPath;
using audiotest::waitFor;
using audiotest::writeTone;

// Every device of this program writes its mix here; set before the first OpenAL call.
const std::string kMixFile = audiotest::useWaveOutput();

struct CountingDelegate : NSSoundDelegate {
  void sound_didFinishPlaying(NSSound&, bool finished) override { (finished ? successes : failures)++; }
  std::atomic<int> successes = 0;
  std::atomic<int> failures = 0;
};

class NSSoundTest : public testing::Test {
 protected:
  // End reports come on the output's thread here, so the tests need no run loop.
  Ref<NSSound> sound(double seconds, int format = SF_FORMAT_WAV | SF_FORMAT_PCM_16, const char* name = "tone.wav") {
    auto made =
        NSSound::initWithContentsOfFile_byReference(writeTone(scratchPath(name), format, 1, 22050, seconds), true);
    if (made) {
      made->setDelegate(delegate);
      made->setReportsOnMainRunLoop(false);
    }
    return made;
  }
  // Plays a sound of `seconds` with a delegate of its own to its end: the output has then served
  // every sound started before it for at least that long, so any report they owed by then has
  // been made.
  bool outlast(double seconds) {
    auto witness = sound(seconds, SF_FORMAT_WAV | SF_FORMAT_PCM_16, "witness.wav");
    auto ended = std::make_shared<CountingDelegate>();
    if (!witness) return false;
    witness->setDelegate(ended);
    return witness->play() && waitFor([&] { return ended->successes == 1; });
  }
  std::shared_ptr<CountingDelegate> delegate = std::make_shared<CountingDelegate>();
};

TEST_F(NSSoundTest, RefusesWhatItCannotPlay) {
  std::ofstream(scratchPath("junk.caf")) << "no sound here";
  writeTone(scratchPath("six.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 6);
  EXPECT_FALSE(NSSound::initWithContentsOfFile_byReference(scratchPath("absent.caf"), true));
  EXPECT_FALSE(NSSound::initWithContentsOfFile_byReference(scratchPath("absent.caf"), false));
  EXPECT_FALSE(NSSound::initWithContentsOfFile_byReference(scratchPath("junk.caf"), true));
  EXPECT_FALSE(NSSound::initWithContentsOfFile_byReference(scratchPath("six.wav"), true));
  EXPECT_FALSE(NSSound::initWithContentsOfFile_byReference("", true));
  EXPECT_FALSE(NSSound::initWithData(Data{1, 2, 3}));
  EXPECT_FALSE(NSSound::initWithData(Data{}));
}

TEST_F(NSSoundTest, ReadsEveryFormatTheGameShips) {
  struct Case {
    const char* name;
    int format;
  } cases[] = {{"a.caf", SF_FORMAT_CAF | SF_FORMAT_PCM_16},
               {"a.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_U8},
               {"a.aif", SF_FORMAT_AIFF | SF_FORMAT_PCM_16},
               {"a.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III}};
  for (const Case& c : cases) {
    const std::string path = writeTone(scratchPath(c.name), c.format, 1, 22050, 1.0);
    ASSERT_FALSE(path.empty()) << c.name;
    auto byReference = NSSound::initWithContentsOfFile_byReference(path, true);
    auto fromBytes = NSSound::initWithData(audiotest::readBytes(path));
    ASSERT_TRUE(byReference && fromBytes) << c.name;
    EXPECT_NEAR(byReference->duration(), 1.0, 0.1) << c.name;
    EXPECT_EQ(byReference->duration(), fromBytes->duration()) << c.name;
  }
}

TEST_F(NSSoundTest, PlayPauseResumeAndStopAnswerWhetherTheyChangedSomething) {
  auto s = sound(2.0);
  ASSERT_TRUE(s);
  struct Step {
    bool (NSSound::*op)();
    bool answer;
    bool playingAfter;
  } steps[] = {
      {&NSSound::resume, false, false}, {&NSSound::pause, false, false}, {&NSSound::play, true, true},
      {&NSSound::play, false, true},    {&NSSound::pause, true, false},  {&NSSound::play, false, false},
      {&NSSound::resume, true, true},   {&NSSound::stop, true, false},   {&NSSound::stop, false, false},
  };
  int i = 0;
  for (const Step& step : steps) {
    EXPECT_EQ((s.get()->*step.op)(), step.answer) << "step " << i;
    EXPECT_EQ(s->isPlaying(), step.playingAfter) << "step " << i;
    ++i;
  }
}

TEST_F(NSSoundTest, PausingKeepsThePositionAndStoppingRewinds) {
  auto s = sound(2.0);
  ASSERT_TRUE(s->play());
  ASSERT_TRUE(waitFor([&] { return s->currentTime() > 0.1; }));
  s->pause();
  const double paused = s->currentTime();
  EXPECT_FALSE(s->play());
  EXPECT_EQ(s->currentTime(), paused);
  s->setCurrentTime(1.5);
  EXPECT_NEAR(s->currentTime(), 1.5, 0.01);
  EXPECT_TRUE(s->resume());
  EXPECT_GE(s->currentTime(), 1.5);
  s->stop();
  EXPECT_EQ(s->currentTime(), 0.0);
  s->setCurrentTime(0.5);
  EXPECT_NEAR(s->currentTime(), 0.5, 0.01);
}

TEST_F(NSSoundTest, ReportsOnceWhenItPlaysToTheEndAndNeverAfterStop) {
  auto s = sound(0.1);
  ASSERT_TRUE(s->play());
  ASSERT_TRUE(waitFor([&] { return delegate->successes == 1; }));
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->currentTime(), 0.0);

  ASSERT_TRUE(s->play());  // plays again from the start
  s->stop();
  ASSERT_TRUE(outlast(0.25));
  EXPECT_EQ(delegate->successes, 1);
  EXPECT_EQ(delegate->failures, 0);
}

TEST_F(NSSoundTest, LoopsUntilStopped) {
  auto s = sound(0.05);
  s->setLoops(true);
  EXPECT_TRUE(s->loops());
  ASSERT_TRUE(s->play());
  ASSERT_TRUE(outlast(0.25));
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(delegate->successes, 0);
  s->stop();
}

TEST_F(NSSoundTest, AGoneSoundReportsNothing) {
  auto s = sound(0.05);
  ASSERT_TRUE(s->play());
  s.reset();
  ASSERT_TRUE(outlast(0.2));
  EXPECT_EQ(delegate->successes, 0);
}

TEST_F(NSSoundTest, KeepsItsVolumeBetweenZeroAndOne) {
  auto s = sound(0.5);
  for (auto [given, kept] : {std::pair{0.25f, 0.25f}, {2.5f, 1.0f}, {-1.0f, 0.0f}}) {
    s->setVolume(given);
    EXPECT_EQ(s->volume(), kept);
  }
}

TEST_F(NSSoundTest, WhatItPlaysReachesTheOutput) {
  {
    auto s = sound(0.2);
    ASSERT_TRUE(s->play());
    ASSERT_TRUE(waitFor([&] { return delegate->successes == 1; }));
  }  // the last sound gone, the output closes and finishes its file
  EXPECT_GT(audiotest::peakOf(kMixFile), 0.1);
}

// Each sound plays alone, so the output's file holds its mix only: a floating-point file is as
// loud as the same tone in 16 bits.
TEST_F(NSSoundTest, FloatingPointFilesPlayAtTheirOwnLevel) {
  struct Case {
    const char* name;
    int format;
  } cases[] = {{"level16.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16},
               {"float.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT},
               {"float.caf", SF_FORMAT_CAF | SF_FORMAT_FLOAT},
               {"double.wav", SF_FORMAT_WAV | SF_FORMAT_DOUBLE}};
  double reference = 0;
  for (const Case& c : cases) {
    {
      auto s = sound(0.2, c.format, c.name);
      ASSERT_TRUE(s) << c.name;
      delegate->successes = 0;
      ASSERT_TRUE(s->play()) << c.name;
      ASSERT_TRUE(waitFor([&] { return delegate->successes == 1; })) << c.name;
    }  // the output closes and finishes its file
    const double peak = audiotest::peakOf(kMixFile);
    if (reference == 0) reference = peak;
    EXPECT_GT(peak, 0.1) << c.name;
    EXPECT_NEAR(peak, reference, 0.02 * reference) << c.name;
  }
}

TEST_F(NSSoundTest, ByDefaultAnEndWaitsForTheMainRunLoopAndAnEndOvertakenByARestartIsDropped) {
  auto s = NSSound::initWithContentsOfFile_byReference(
      writeTone(scratchPath("main.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 22050, 0.1), true);
  ASSERT_TRUE(s);
  s->setDelegate(delegate);
  NSRunLoop& loop = NSRunLoop::mainRunLoop();
  ASSERT_TRUE(s->play());
  ASSERT_TRUE(waitFor([&] { return !s->isPlaying(); }));
  ASSERT_TRUE(outlast(0.1));
  EXPECT_EQ(delegate->successes, 0);  // not on the output's thread

  ASSERT_TRUE(s->play());
  s->stop();
  loop.runDue();
  EXPECT_EQ(delegate->successes, 0);

  ASSERT_TRUE(s->play());
  EXPECT_TRUE(waitFor([&] {
    loop.runDue();
    return delegate->successes == 1;
  }));
  EXPECT_EQ(delegate->failures, 0);
}

// A sound that ended by itself has its report on the way; a stop before it arrives drops it,
// as a stop during playing does (a player that repeats would count it and start again).
TEST_F(NSSoundTest, AStopAfterTheSoundEndedByItselfDropsTheEndOnItsWay) {
  auto s = NSSound::initWithContentsOfFile_byReference(
      writeTone(scratchPath("ended.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 22050, 0.05), true);
  ASSERT_TRUE(s);
  s->setDelegate(delegate);
  ASSERT_TRUE(s->play());
  ASSERT_TRUE(waitFor([&] { return !s->isPlaying(); }));  // the report waits on the main run loop
  EXPECT_FALSE(s->stop());  // nothing left to stop
  NSRunLoop::mainRunLoop().runDue();
  EXPECT_EQ(delegate->successes, 0);
}

// Sounds made, played, stopped and let go on several threads at once, while the output's thread
// feeds and ends them: under ThreadSanitizer (scripts/tsan) this shows the locking of the sound,
// its stream and the output. Each sound that is left to play out reports its end once.
TEST_F(NSSoundTest, SoundsMadePlayedAndLetGoOnSeveralThreadsAtOnce) {
  const Data tone = audiotest::readBytes(writeTone(scratchPath("many.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1,
                                                   22050, 0.03));
  constexpr int kThreads = 4;
  constexpr int kRounds = 6;
  std::atomic<int> failures = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < kRounds; ++round) {
        auto heard = std::make_shared<CountingDelegate>();
        auto s = NSSound::initWithData(tone);
        if (!s) {
          ++failures;
          continue;
        }
        s->setDelegate(heard);
        s->setReportsOnMainRunLoop(false);
        if (!s->play()) ++failures;
        s->setVolume(0.5f);
        s->currentTime();
        switch ((t + round) % 3) {
          case 0:  // played out: one report
            if (!waitFor([&] { return heard->successes == 1; })) ++failures;
            break;
          case 1:  // stopped: none
            s->stop();
            break;
          default:  // let go while playing
            break;
        }
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(failures, 0);
}

}  // namespace
