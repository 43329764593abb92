#pragma once
// Decoding of sound files into the PCM blocks that OpenAL buffers take. Two loaders exist, as the
// effect engine has always had: wave files keep their 8- or 16-bit samples byte for byte, every
// other file is converted to 16-bit signed interleaved samples at its own rate.
#include <AL/al.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A decoded sound: the PCM bytes (owned), their OpenAL format and the sample rate in Hz.
struct SEAudioData {
  std::vector<std::uint8_t> pcm;
  ALenum format = 0;
  ALsizei frequency = 0;

  ALsizei size() const { return static_cast<ALsizei>(pcm.size()); }
};

// Chooses the loader by the file's extension: "wav" in any case, or none at all, goes to the wave
// loader; anything else (".caf", ".aif", ".mp3") to the converting loader. Nothing on failure.
std::optional<SEAudioData> SEGetOpenALAudioData(const std::string& filePath);

// Linear PCM with at most two channels, 8 or 16 bits, little-endian; the bytes are not converted.
std::optional<SEAudioData> SEloadWaveAudioData(const std::string& filePath);

// Any file the decoder opens with at most two channels, as 16-bit signed native-order samples.
std::optional<SEAudioData> SEloadCafAudioData(const std::string& filePath);
