#include "SEAudioFileLoader.h"

#include <sndfile.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <filesystem>

#include "NSSound.h"
#include "NSSoundFile.h"
#include "NSSoundSamples.h"

namespace {

// Opens a file for decoding whole through the game's one opener, by its descriptor; a refusal is
// told on the log. The file is closed on every way out with the returned object.
NSSoundFile openForReading(const std::string& path) {
  return NSSoundFile::open(path, NSSound::kMaximumSoundInMemory);
}

ALenum formatFor(int channels, int bits) {
  if (bits == 8) return channels == 1 ? AL_FORMAT_MONO8 : AL_FORMAT_STEREO8;
  return channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
}

// The largest PCM block a 32-bit size field can describe.
constexpr sf_count_t kMaxBlockBytes = INT32_MAX;

}  // namespace

std::optional<SEAudioData> SEGetOpenALAudioData(const std::string& filePath) {
  std::string extension = std::filesystem::path(filePath).extension().string();
  if (!extension.empty()) extension.erase(0, 1);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension.empty() || extension == "wav") return SEloadWaveAudioData(filePath);
  return SEloadCafAudioData(filePath);
}

std::optional<SEAudioData> SEloadWaveAudioData(const std::string& filePath) {
  const NSSoundFile file = openForReading(filePath);
  if (!file.ok()) return std::nullopt;
  const SF_INFO& info = file.info();
  if (info.channels < 1 || info.channels > 2) return std::nullopt;

  int bits = 0;
  switch (info.format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_U8:
    case SF_FORMAT_PCM_S8:
      bits = 8;
      break;
    case SF_FORMAT_PCM_16:
      bits = 16;
      break;
    default:
      return std::nullopt;  // compressed, float or deeper samples
  }
  // The samples are handed to OpenAL as they lie in the file, so big-endian data is refused
  // rather than played as noise.
  if (sf_command(file.get(), SFC_RAW_DATA_NEEDS_ENDSWAP, nullptr, 0) == SF_TRUE) return std::nullopt;

  const sf_count_t byteCount = info.frames * info.channels * (bits / 8);
  if (info.frames < 0 || byteCount > kMaxBlockBytes) return std::nullopt;
  SEAudioData out;
  out.pcm.resize(static_cast<std::size_t>(byteCount));
  const sf_count_t read = byteCount > 0 ? sf_read_raw(file.get(), out.pcm.data(), byteCount) : 0;
  if (read < 0) return std::nullopt;
  out.pcm.resize(static_cast<std::size_t>(read));
  out.format = formatFor(info.channels, bits);
  out.frequency = info.samplerate;
  return out;
}

std::optional<SEAudioData> SEloadCafAudioData(const std::string& filePath) {
  const NSSoundFile file = openForReading(filePath);
  if (!file.ok()) return std::nullopt;
  const SF_INFO& info = file.info();
  if (info.channels < 1 || info.channels > 2) return std::nullopt;

  const sf_count_t bytesPerFrame = 2 * info.channels;
  if (info.frames < 0 || info.frames > kMaxBlockBytes / bytesPerFrame) return std::nullopt;
  SEAudioData out;
  // A short read leaves the tail of the block as silence: the block is zeroed when made.
  out.pcm.resize(static_cast<std::size_t>(info.frames * bytesPerFrame));
  if (info.frames > 0) {
    NSSoundReadFrames16(file.get(), info.channels, reinterpret_cast<std::int16_t*>(out.pcm.data()), info.frames);
    if (sf_error(file.get()) != SF_ERR_NO_ERROR) return std::nullopt;
  }
  out.format = formatFor(info.channels, 16);
  out.frequency = info.samplerate;
  return out;
}
