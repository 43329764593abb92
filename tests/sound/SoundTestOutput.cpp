// Every OpenAL device this program opens writes its mix to a wave file of its own scratch
// folder, so the tests run without a sound card and can look at what was mixed.
#include "SoundTestOutput.h"

#include "../audiosupport/AudioTestSupport.h"

const std::string& soundTestMixFile() {
  static const std::string file = audiotest::useWaveOutput();
  return file;
}

namespace {
// Set up before main, ahead of the first OpenAL call.
const std::string& kMixFile = soundTestMixFile();
}  // namespace
