#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "../audiosupport/AudioTestSupport.h"
#include "sound/SEAudioFileLoader.h"

namespace {

using audiotest::scratchPath;
using audiotest::writeTone;

// Sample `i` of a decoded block as a level between -1 and 1: 8-bit samples are unsigned around
// 128, 16-bit ones signed.
double levelAt(const SEAudioData& data, std::size_t i) {
  const bool eightBit = data.format == AL_FORMAT_MONO8 || data.format == AL_FORMAT_STEREO8;
  if (eightBit) return (data.pcm[i] - 128) / 128.0;
  std::int16_t sample;
  std::memcpy(&sample, data.pcm.data() + 2 * i, 2);
  return sample / 32768.0;
}

// The tone writeTone makes at 22050 Hz: 440 Hz at half level.
double toneAt(std::size_t frame) { return 0.5 * std::sin(2.0 * M_PI * 440.0 * static_cast<double>(frame) / 22050.0); }

TEST(SEAudioFileLoader, ChoosesTheLoaderByExtensionAndKeepsOrConvertsTheSamples) {
  struct Case {
    const char* name;
    int fileFormat;
    int channels;
    ALenum format;  // 0: refused
    int bytesPerFrame;
  } cases[] = {
      // The wave loader: 8 and 16 bits as they are, also without an extension.
      {"tone.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, AL_FORMAT_MONO16, 2},
      {"tone8.WAV", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 1, AL_FORMAT_MONO8, 1},
      {"stereo8.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 2, AL_FORMAT_STEREO8, 2},
      {"noextension", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, AL_FORMAT_STEREO16, 4},
      {"deep.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 1, 0, 0},
      {"big.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16 | SF_ENDIAN_BIG, 1, 0, 0},
      {"float.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1, 0, 0},
      {"six.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 6, 0, 0},
      // The converting loader: everything becomes 16 bits.
      {"tone8.caf", SF_FORMAT_CAF | SF_FORMAT_PCM_S8, 1, AL_FORMAT_MONO16, 2},
      {"deep.caf", SF_FORMAT_CAF | SF_FORMAT_PCM_24, 2, AL_FORMAT_STEREO16, 4},
      {"big.aif", SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 1, AL_FORMAT_MONO16, 2},
      {"six.caf", SF_FORMAT_CAF | SF_FORMAT_PCM_16, 6, 0, 0},
      // Floating-point samples keep their level.
      {"float.caf", SF_FORMAT_CAF | SF_FORMAT_FLOAT, 1, AL_FORMAT_MONO16, 2},
      {"double.caf", SF_FORMAT_CAF | SF_FORMAT_DOUBLE, 2, AL_FORMAT_STEREO16, 4},
  };
  for (const Case& c : cases) {
    const std::string path = writeTone(scratchPath(c.name), c.fileFormat, c.channels, 22050, 0.1);
    ASSERT_FALSE(path.empty()) << c.name;
    const auto data = SEGetOpenALAudioData(path);
    if (c.format == 0) {
      EXPECT_FALSE(data) << c.name;
      continue;
    }
    ASSERT_TRUE(data) << c.name;
    EXPECT_EQ(data->format, c.format) << c.name;
    EXPECT_EQ(data->frequency, 22050) << c.name;
    EXPECT_EQ(data->size(), 2205 * c.bytesPerFrame) << c.name;
    // Every sample of every channel is the tone's, within a step of the sample size.
    const bool eightBit = c.format == AL_FORMAT_MONO8 || c.format == AL_FORMAT_STEREO8;
    const double tolerance = eightBit || (c.fileFormat & SF_FORMAT_SUBMASK) == SF_FORMAT_PCM_S8 ? 2.0 / 128 : 2.0 / 32768;
    const std::size_t samples = data->pcm.size() / (eightBit ? 1 : 2);
    int wrong = 0;
    for (std::size_t i = 0; i < samples; ++i) {
      if (std::fabs(levelAt(*data, i) - toneAt(i / static_cast<std::size_t>(c.channels))) > tolerance) ++wrong;
    }
    EXPECT_EQ(wrong, 0) << c.name << ": first sample " << levelAt(*data, 1) << ", tone " << toneAt(1);
  }
}

TEST(SEAudioFileLoader, WaveFilesKeepTheirEightBitBytes) {
  const std::string path = writeTone(scratchPath("raw8.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 1, 8000, 0.05);
  const auto data = SEloadWaveAudioData(path);
  ASSERT_TRUE(data);
  const auto file = audiotest::readBytes(path);
  ASSERT_GE(file.size(), data->pcm.size());
  // The samples are the file's last bytes, unsigned around 128.
  EXPECT_TRUE(std::equal(data->pcm.begin(), data->pcm.end(), file.end() - static_cast<long>(data->pcm.size())));
  EXPECT_EQ(data->pcm[0], 128);
}

TEST(SEAudioFileLoader, MissingAndDamagedFilesGiveNothing) {
  std::ofstream(scratchPath("junk.caf")) << "not a sound at all";
  std::ofstream(scratchPath("junk.wav")) << "RIFF\x10\0\0\0WAVEfmt ";
  for (const char* name : {"absent.caf", "absent.wav", "junk.caf", "junk.wav"}) {
    EXPECT_FALSE(SEGetOpenALAudioData(scratchPath(name))) << name;
  }
}

}  // namespace
