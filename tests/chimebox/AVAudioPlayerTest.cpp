/*
 * Checks how the audio player counts repeats, passes on ends, and treats pauses, stops and a
 * missing sound. Most tests put a recording sound under the player: the test itself ends a play
 * with end(), then reads the player's reaction from the calls the sound received and the notices
 * the delegate collected. Because nothing really plays there, a series of a thousand plays needs
 * no waiting. One test uses a real sound and holds its end report back on the main run loop, and
 * the last builds players for which no sound can be played.
 */
#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "../audiosupport/AudioTestSupport.h"
#include "AVAudioPlayerTesting.h"
#include "Chimebox/AVAudioPlayer.h"
#include "NSRunLoop.h"
#include "NSSound.h"

namespace {

using chimebox::AVAudioPlayer;

// The real sound plays into a file; set before the first OpenAL call.
const std::string kMixFile = audiotest::useWaveOutput();

// A sound that plays nothing: it records what it is sent and reports ends when told to.
class RecordingSound : public NSSound {
 public:
  // The constructor is private, which std::make_shared could not reach, hence the plain new.
  static std::shared_ptr<RecordingSound> make() { return std::shared_ptr<RecordingSound>(new RecordingSound()); }

  bool play() override { return record("play", playAnswer); }
  bool resume() override { return record("resume", true); }
  bool pause() override {
    // Throws before recording, so a failed pause leaves no trace in calls.
    if (throwOnPause) throw std::runtime_error("pause failed");
    return record("pause", true);
  }
  bool stop() override { return record("stop", true); }
  bool isPlaying() const override { return false; }
  float volume() const override { return volume_; }
  void setVolume(float volume) override { volume_ = volume; }
  double duration() const override { return 2.5; }

  void end(bool finished) { reportEnd(finished); }
  std::string sent() const {
    std::string all;
    for (const auto& call : calls) all += (all.empty() ? "" : " ") + call;
    return all;
  }

  std::vector<std::string> calls;
  bool playAnswer = true;
  bool throwOnPause = false;

 private:
  RecordingSound() = default;
  bool record(const char* call, bool answer) {
    calls.push_back(call);
    return answer;
  }
  float volume_ = 1.0f;
};

// Stores the flag before running onNotice, so a callback that starts the player again finds its
// own notice already listed. onNotice is empty by default and is tested first, since calling an
// empty std::function throws.
struct RecordingDelegate : chimebox::AVAudioPlayerDelegate {
  bool respondsToAudioPlayerDidFinishPlaying() const override { return takesNotice; }
  void audioPlayerDidFinishPlaying_successfully(AVAudioPlayer& player, bool flag) override {
    notices.push_back(flag);
    if (onNotice) onNotice(player);
  }
  bool takesNotice = true;
  std::vector<bool> notices;
  std::function<void(AVAudioPlayer&)> onNotice;
};

class AVAudioPlayerTest : public testing::Test {
 protected:
  // Also called by hand to get a fresh pair in the middle of a test. The old player is freed by
  // the assignment, and the stop this sends goes to the old sound, not to the new one's list. The
  // delegate stays the same object and keeps its notices.
  void SetUp() override {
    sound = RecordingSound::make();
    player = chimebox::playerWithSound(sound);
    player->setDelegate(&delegate);
  }

  // Plays a series and ends every play successfully until the notice comes (or `limit` ends).
  int playsInSeries(int limit = 100) {
    // The first play is counted without a look at the sound; each later one counts only if an end
    // made the player send exactly "play". With two loops: play (1), end and play (2), end and
    // play (3), end and notice, so 3 is returned. Notices must be empty on entry, or the loop does
    // not run and the answer is 1.
    player->play();
    int plays = 1;
    for (int ends = 0; delegate.notices.empty() && ends < limit; ++ends) {
      sound->calls.clear();
      sound->end(true);
      if (sound->sent() == "play") ++plays;
    }
    return plays;
  }

  std::shared_ptr<RecordingSound> sound;
  std::shared_ptr<AVAudioPlayer> player;
  // Destroyed before the player, as members go in reverse order, so the player must not call its
  // delegate while it is being freed.
  RecordingDelegate delegate;
};

TEST_F(AVAudioPlayerTest, TheRepeatCountGivesThatManyFurtherPlaysThenOneNotice) {
  struct Case {
    long loops;
    int plays;
  } cases[] = {{0, 1}, {1, 2}, {2, 3}, {7, 8}};
  for (const Case& c : cases) {
    delegate.notices.clear();
    player->setNumberOfLoops(c.loops);
    EXPECT_EQ(playsInSeries(), c.plays) << "loops " << c.loops;
    EXPECT_EQ(delegate.notices, std::vector<bool>{true}) << "loops " << c.loops;
    EXPECT_EQ(player->numberOfLoops(), c.loops);
    player->stop();
  }
}

TEST_F(AVAudioPlayerTest, ANegativeCountRepeatsWithoutEnd) {
  for (long loops : {-1L, -5L}) {
    player->setNumberOfLoops(loops);
    // The limit ends this loop, not a notice: the first play plus one for each of 1000 ends.
    EXPECT_EQ(playsInSeries(1000), 1001) << loops;
    EXPECT_TRUE(delegate.notices.empty());
    EXPECT_EQ(player->numberOfLoops(), loops);
  }
}

// Each row is a list of steps and the exact calls they must cause. A second pause sends nothing,
// play after a pause sends resume, and a stop in between clears the pause, so play starts afresh.
TEST_F(AVAudioPlayerTest, WhatTheSoundIsSent) {
  struct Case {
    const char* steps;
    const char* sent;
  } cases[] = {
      {"play pause pause play", "play pause resume"},
      {"pause play", "pause resume"},
      {"play pause stop play", "play pause stop play"},
      {"play pause end play", "play pause play"},  // an end report clears the pause
      {"pause other play", "pause resume"},        // a stranger's end changes nothing
      {"stop stop", "stop stop"},
  };
  const auto other = RecordingSound::make();
  for (const Case& c : cases) {
    SetUp();
    std::istringstream steps(c.steps);
    for (std::string step; steps >> step;) {
      if (step == "play") player->play();
      if (step == "pause") player->pause();
      if (step == "stop") player->stop();
      // An unsuccessful end, so that no repeat mixes into the recorded calls.
      if (step == "end") sound->end(false);
      // Hands the player an end from a sound that is not its own, which it must tell apart by the
      // pointer.
      if (step == "other") player->sound_didFinishPlaying(other.get(), true);
    }
    EXPECT_EQ(sound->sent(), c.sent) << c.steps;
  }
}

TEST_F(AVAudioPlayerTest, PausingInsideASeriesKeepsItsCountWhileStoppingOrCompletingStartsAFullOne) {
  player->setNumberOfLoops(2);
  player->play();
  sound->end(true);  // the second play begins
  player->pause();
  // Resumes the second play; were this counted as a new one, the third play below would not come.
  player->play();
  sound->calls.clear();
  sound->end(true);
  EXPECT_EQ(sound->sent(), "play");  // the third
  sound->end(true);
  EXPECT_EQ(delegate.notices, std::vector<bool>{true});

  // A completed series is followed by a full one.
  delegate.notices.clear();
  EXPECT_EQ(playsInSeries(), 3);

  // Stops after one of three plays: the next series must again have three, not the two that were
  // left.
  delegate.notices.clear();
  player->play();
  sound->end(true);
  player->stop();
  EXPECT_TRUE(delegate.notices.empty());
  EXPECT_EQ(playsInSeries(), 3);
}

TEST_F(AVAudioPlayerTest, AFailedEndStopsTheSeriesWhereItStands) {
  player->setNumberOfLoops(5);
  player->play();
  sound->end(true);
  sound->end(true);
  sound->calls.clear();
  sound->end(false);
  EXPECT_EQ(sound->sent(), "");
  EXPECT_EQ(delegate.notices, std::vector<bool>{false});
  // The two successful ends still count: four more plays end the series.
  delegate.notices.clear();
  // Five loops make six plays; two ended well, and the failed one is not counted, so 6 - 2 = 4
  // remain.
  EXPECT_EQ(playsInSeries(), 4);
}

TEST_F(AVAudioPlayerTest, SettingTheCountDuringAPlayStartsANewSeriesFromIt) {
  player->setNumberOfLoops(1);
  player->play();
  sound->end(true);  // the second play
  player->setNumberOfLoops(1);
  int plays = 0;
  // The bound of 10 keeps the test finite if the notice does not come.
  while (delegate.notices.empty() && plays < 10) {
    sound->calls.clear();
    sound->end(true);
    if (sound->sent() == "play") ++plays;
  }
  EXPECT_EQ(plays, 1);  // one more after the current: three in all
}

TEST_F(AVAudioPlayerTest, ADelegateWithoutTheNoticeHearsNothing) {
  delegate.takesNotice = false;
  player->play();
  sound->end(true);
  player->play();
  sound->end(false);
  EXPECT_TRUE(delegate.notices.empty());
  // With no delegate at all, an end must simply pass without a crash.
  player->setDelegate(nullptr);
  player->play();
  sound->end(true);
}

TEST_F(AVAudioPlayerTest, TheDelegateMayCallThePlayerFromItsNotice) {
  // Calls back into the player from inside its own notice. A player that held a non-recursive lock
  // while telling its delegate would hang here.
  delegate.onNotice = [](AVAudioPlayer& p) {
    p.isPlaying();
    p.volume();
    p.setNumberOfLoops(0);
    p.play();
  };
  player->play();
  player->pause();
  sound->calls.clear();
  sound->end(true);
  // "play" and not "resume": the pause made above must be cleared before the delegate is told.
  EXPECT_EQ(sound->sent(), "play");
}

TEST_F(AVAudioPlayerTest, VolumesAndPositionsPassThroughUnchanged) {
  // Values outside 0 to 1 are included on purpose: the player must not clamp them.
  for (float volume : {2.5f, -1.0f, 0.25f}) {
    player->setVolume(volume);
    EXPECT_EQ(player->volume(), volume);
  }
  EXPECT_EQ(player->duration(), 2.5);
}

TEST_F(AVAudioPlayerTest, TheLockIsFreeAfterTheSoundThrows) {
  sound->throwOnPause = true;
  player->play();
  EXPECT_THROW(player->pause(), std::runtime_error);
  // Uses a second thread because a recursive lock left held would still let this one in.
  auto other = std::async(std::launch::async, [this] {
    player->stop();
    return player->isPlaying();
  });
  ASSERT_EQ(other.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_FALSE(other.get());
}

TEST_F(AVAudioPlayerTest, FreeingThePlayerStopsItsSoundAndLeavesTheDelegateAlone) {
  player->play();
  sound->calls.clear();
  player.reset();
  EXPECT_EQ(sound->sent(), "stop");
  // The fixture still owns the sound, so it can report an end after its player is gone.
  sound->end(true);  // reaches no one
  EXPECT_TRUE(delegate.notices.empty());
}

// A report that comes late, after the player was stopped, is no end of the series: the player
// neither counts it nor starts its sound again.
TEST_F(AVAudioPlayerTest, AnEndReportedAfterAStopStartsNoRepeat) {
  player->setNumberOfLoops(1);
  player->play();
  player->stop();
  sound->calls.clear();
  sound->end(true);
  EXPECT_EQ(sound->sent(), "");
  EXPECT_TRUE(delegate.notices.empty());
  // The next play starts a full series of two.
  EXPECT_EQ(playsInSeries(), 2);
}

// The same over the system sound: the sound ends by itself, its end report waits on the main
// run loop (so the test chooses when it arrives), and the player is stopped before it does.
TEST(AVAudioPlayerOverTheSystemSound, AStopAfterANaturalEndStartsNoRepeat) {
  const std::string path = audiotest::writeTone(audiotest::scratchPath("short.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16,
                                                1, 22050, 0.05);
  std::shared_ptr<NSSound> sound = NSSound::initWithContentsOfFile_byReference(path, true);
  ASSERT_TRUE(sound);
  auto player = chimebox::playerWithSound(sound);
  sound->setReportsOnMainRunLoop(true);
  RecordingDelegate delegate;
  player->setDelegate(&delegate);
  // One repeat is allowed, so a late report that was wrongly counted would start a second play.
  player->setNumberOfLoops(1);
  ASSERT_TRUE(player->play());
  ASSERT_TRUE(audiotest::waitFor([&] { return !sound->isPlaying(); }));
  player->stop();
  // Delivers the end report that has been waiting since before the stop.
  NSRunLoop::mainRunLoop().runDue();
  EXPECT_FALSE(sound->isPlaying());
  EXPECT_TRUE(delegate.notices.empty());
}

TEST(AVAudioPlayerWithoutSound, AnswersZeroAndKeepsWhatItWasGiven) {
  auto url = std::make_shared<const std::string>("file:///nowhere/missing.caf");
  auto caller = std::make_shared<chimebox::Error>();
  // Starts with an object of the caller's, so that both overwriting and clearing the error would
  // show.
  chimebox::ErrorRef error = caller;
  auto player = AVAudioPlayer::initWithContentsOfURL_error(url, &error);
  ASSERT_TRUE(player);
  EXPECT_EQ(error, caller);
  EXPECT_EQ(player->url(), url);
  EXPECT_FALSE(player->data());
  EXPECT_EQ(player->numberOfLoops(), 0);
  EXPECT_EQ(player->delegate(), nullptr);
  EXPECT_FALSE(player->play());
  EXPECT_FALSE(player->isPlaying());
  EXPECT_EQ(player->duration(), 0.0);
  player->setVolume(0.5f);
  // The volume that was set is not remembered, as there is no sound to hold it.
  EXPECT_EQ(player->volume(), 0.0f);
  player->pause();
  player->stop();

  auto bytes = std::make_shared<const std::vector<std::uint8_t>>(16, 0);
  auto fromData = AVAudioPlayer::initWithData_error(bytes, nullptr);
  EXPECT_EQ(fromData->data(), bytes);
  EXPECT_FALSE(fromData->url());
  EXPECT_FALSE(AVAudioPlayer::init()->url());
  // One owner is this test, the other the player: it shares the URL object instead of copying it,
  // and lets go when freed.
  EXPECT_EQ(url.use_count(), 2);
  player.reset();
  EXPECT_EQ(url.use_count(), 1);
}

}  // namespace
