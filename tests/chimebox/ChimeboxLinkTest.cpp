// Links libChimebox alone, as any program does, plays sound files through its player, and checks
// how the library is built and how the game depends on it.
#include <Chimebox/AVAudioPlayer.h>
#include <Chimebox/AVAudioSession.h>
#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <string>

#include "../audiosupport/AudioTestSupport.h"

namespace {

// The library's sounds mix into a wave file; set before the first OpenAL call.
const std::string kMixFile = audiotest::useWaveOutput();

// A path as one word of a shell command, whatever it holds (the build's folder may have a space).
std::string shellQuoted(const std::string& path) {
  std::string quoted = "'";
  for (const char c : path) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string run(const std::string& command) {
  std::string output;
  if (FILE* pipe = popen((command + " 2>&1").c_str(), "r")) {
    char buffer[4096];
    while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    pclose(pipe);
  }
  return output;
}

// Notices arrive on the sound output's thread.
struct WaitingDelegate : chimebox::AVAudioPlayerDelegate {
  void audioPlayerDidFinishPlaying_successfully(chimebox::AVAudioPlayer&, bool flag) override {
    std::lock_guard lock(mutex);
    notices.push_back(flag);
    changed.notify_all();
  }
  bool waitForNotice() {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, std::chrono::seconds(10), [this] { return !notices.empty(); });
  }
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<bool> notices;
};

TEST(ChimeboxLibrary, PlaysAFileWithARepeatAndTellsItsDelegate) {
  const std::string path =
      audiotest::writeTone(audiotest::scratchPath("chime.caf"), SF_FORMAT_CAF | SF_FORMAT_PCM_16, 1, 22050, 0.15);
  auto player = chimebox::AVAudioPlayer::initWithContentsOfURL_error(
      std::make_shared<const std::string>("file://" + path), nullptr);
  WaitingDelegate delegate;
  player->setDelegate(&delegate);
  player->setNumberOfLoops(1);
  EXPECT_NEAR(player->duration(), 0.15, 0.001);
  ASSERT_TRUE(player->play());
  EXPECT_TRUE(player->isPlaying());
  ASSERT_TRUE(delegate.waitForNotice());
  EXPECT_EQ(delegate.notices, std::vector<bool>{true});
  EXPECT_FALSE(player->isPlaying());
}

TEST(ChimeboxLibrary, PlaysABlockOfFileBytesAndPausesWhereItStands) {
  const std::string path =
      audiotest::writeTone(audiotest::scratchPath("block.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 44100, 2.0);
  auto bytes = std::make_shared<const std::vector<std::uint8_t>>(audiotest::readBytes(path));
  auto player = chimebox::AVAudioPlayer::initWithData_error(bytes, nullptr);
  EXPECT_NEAR(player->duration(), 2.0, 0.001);
  ASSERT_TRUE(player->play());
  ASSERT_TRUE(audiotest::waitFor([&] { return player->currentTime() > 0.1; }));
  player->pause();
  const double paused = player->currentTime();
  EXPECT_FALSE(player->isPlaying());
  EXPECT_TRUE(player->play());
  EXPECT_TRUE(player->isPlaying());
  EXPECT_GE(player->currentTime(), paused);
  player->stop();
  EXPECT_EQ(player->currentTime(), 0.0);
}

TEST(ChimeboxLibrary, ExportsItsTwoClassesAndSixConstantsAndNothingElseOfOurs) {
  const std::string symbols = run("nm -DC --defined-only " + shellQuoted(CHIMEBOX_LIBRARY));
  for (const char* wanted :
       {"chimebox::AVAudioPlayer::init()", "chimebox::AVAudioPlayer::initWithContentsOfURL_error(",
        "chimebox::AVAudioPlayer::initWithData_error(", "chimebox::AVAudioPlayer::~AVAudioPlayer()",
        "chimebox::AVAudioPlayer::play()", "chimebox::AVAudioPlayer::pause()", "chimebox::AVAudioPlayer::stop()",
        "chimebox::AVAudioPlayer::isPlaying()", "chimebox::AVAudioPlayer::volume()",
        "chimebox::AVAudioPlayer::setVolume(float)", "chimebox::AVAudioPlayer::setNumberOfLoops(long)",
        "chimebox::AVAudioPlayer::duration()", "chimebox::AVAudioPlayer::currentTime()",
        "chimebox::AVAudioPlayer::setCurrentTime(double)", "chimebox::AVAudioPlayer::sound_didFinishPlaying(",
        "chimebox::AVAudioSession::sharedInstance()", "chimebox::AVAudioSession::setActive_error(",
        "chimebox::AVAudioSession::setCategory_error(", "chimebox::AVAudioSessionCategoryAmbient",
        "chimebox::AVAudioSessionCategorySoloAmbient", "chimebox::AVAudioSessionCategoryPlayback",
        "chimebox::AVAudioSessionCategoryRecord", "chimebox::AVAudioSessionCategoryPlayAndRecord",
        "chimebox::AVAudioSessionCategoryAudioProcessing"}) {
    EXPECT_NE(symbols.find(wanted), std::string::npos) << wanted;
  }
  // Every other export is the standard library's (type records of shared pointers, which the
  // compiler emits where they are used): neither the platform stand-ins linked into the library
  // nor anything of the game shows, nor the library's own helpers.
  std::istringstream lines(symbols);
  for (std::string line; std::getline(lines, line);) {
    const std::string name = line.substr(std::min(line.size(), std::size_t{19}));
    const bool ours = name.starts_with("chimebox::") && !name.starts_with("chimebox::SoundDelegateBridge") &&
                      !name.starts_with("chimebox::playerWithSound");
    const bool standard = name.starts_with("std::") || name.find(" for std::") != std::string::npos ||
                          name.find(" for chimebox::AVAudioPlayer") != std::string::npos;
    EXPECT_TRUE(ours || standard) << line;
  }
  const std::string dynamic = run("readelf -d " + shellQuoted(CHIMEBOX_LIBRARY));
  EXPECT_NE(dynamic.find("Library soname: [libChimebox.so.1]"), std::string::npos) << dynamic;
  // What it needs at run time: the sound libraries and the C and C++ run-times, none of the
  // libraries the rest of the platform draws or talks to the network with.
  std::istringstream entries(dynamic);
  for (std::string entry; std::getline(entries, entry);) {
    const auto open = entry.find("Shared library: [");
    if (open == std::string::npos) continue;
    const std::string needed = entry.substr(open + 17, entry.find(']', open) - open - 17);
    const bool allowed = needed.starts_with("libopenal.") || needed.starts_with("libsndfile.") ||
                         needed.starts_with("libstdc++.") || needed.starts_with("libm.") ||
                         needed.starts_with("libgcc_s.") || needed.starts_with("libc.");
    EXPECT_TRUE(allowed) << needed;
  }
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(CHIMEBOX_LIBRARY).parent_path() / "libChimebox.so.1.0.0"));
}

TEST(ChimeboxLibrary, TheGameNeedsItAndFindsItOnlyBesideItself) {
  const std::string dynamic = run("readelf -d " + shellQuoted(VORLIX_GAME));
  EXPECT_NE(dynamic.find("Shared library: [libChimebox.so.1]"), std::string::npos) << dynamic;
  // $ORIGIN first; CMake pads the build tree's run path with empty entries so that install can
  // rewrite it in place.
  EXPECT_NE(dynamic.find("runpath: [$ORIGIN"), std::string::npos) << dynamic;
  // Required, yet nothing of it is called: the game uses its own classes of the same names.
  EXPECT_EQ(run("nm -DC --undefined-only " + shellQuoted(VORLIX_GAME)).find("chimebox::"), std::string::npos);

  // The loader's own account of what it would load, without starting the game.
  EXPECT_NE(run("LD_TRACE_LOADED_OBJECTS=1 " + shellQuoted(VORLIX_GAME)).find("libChimebox.so.1 => /"), std::string::npos);
  const std::string alone = audiotest::scratchPath("vorlix-mac");
  std::filesystem::copy_file(VORLIX_GAME, alone);
  EXPECT_NE(run("LD_TRACE_LOADED_OBJECTS=1 " + shellQuoted(alone)).find("libChimebox.so.1 => not found"), std::string::npos);
}

}  // namespace
