#include <gtest/gtest.h>

#include "../audiosupport/AudioTestSupport.h"
#include "sound/SEAudioFileLoader.h"

namespace {

using audiotest::scratchPath;
using audiotest::writeTone;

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
