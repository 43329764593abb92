#include "NSSoundSamples.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
// Frames converted per pass: bounds the scratch block whatever the length of the request.
constexpr sf_count_t kFramesPerPass = 4096;
}  // namespace

sf_count_t NSSoundReadFrames16(SNDFILE* file, int channels, std::int16_t* out, sf_count_t frames) {
  // Every format reads as floats where full level is 1.0 (integer samples are divided by their
  // full level), so multiplying by 32768 gives 16-bit samples back exactly and floating-point
  // data at its own level; what lies beyond full level is held at the limit, and a sample that
  // is no number at all (a damaged file) is silence.
  std::vector<float> block(static_cast<std::size_t>(std::min(frames, kFramesPerPass) * channels));
  sf_count_t done = 0;
  while (done < frames) {
    const sf_count_t got = sf_readf_float(file, block.data(), std::min(frames - done, kFramesPerPass));
    if (got <= 0) break;
    std::int16_t* target = out + done * channels;
    for (sf_count_t i = 0; i < got * channels; ++i) {
      const float scaled = std::nearbyint(block[static_cast<std::size_t>(i)] * 32768.0f);
      target[i] = std::isnan(scaled) ? 0 : static_cast<std::int16_t>(std::clamp(scaled, -32768.0f, 32767.0f));
    }
    done += got;
  }
  return done;
}
