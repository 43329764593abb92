#pragma once
// Shared by the sound test programs: sound files made on the spot with libsndfile, a scratch
// folder per process, and OpenAL Soft pointed at an output that CI has (its wave-file writer)
// or at none at all. Header only, so this folder builds no program of its own.
#include <sndfile.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace audiotest {

// A folder of this process's own, removed at exit: ctest runs the suites of one program side
// by side.
inline const std::string& scratchDir() {
  struct Folder {
    std::string path;
    Folder() {
      std::string pattern = (std::filesystem::temp_directory_path() / "vorlix-sound-XXXXXX").string();
      path = mkdtemp(pattern.data());
    }
    ~Folder() {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
  };
  static const Folder folder;
  return folder.path;
}

inline std::string scratchPath(const std::string& name) { return scratchDir() + "/" + name; }

// Writes a 440 Hz tone. `format` is a libsndfile major|sub format, e.g. SF_FORMAT_WAV | SF_FORMAT_PCM_16.
inline std::string writeTone(const std::string& path, int format, int channels = 1, int rate = 22050,
                             double seconds = 0.25, double amplitude = 0.5) {
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  info.format = format;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!file) return {};
  const auto frames = static_cast<sf_count_t>(seconds * rate);
  std::vector<double> samples(static_cast<std::size_t>(frames * channels));
  for (sf_count_t f = 0; f < frames; ++f) {
    const double value = amplitude * std::sin(2.0 * M_PI * 440.0 * static_cast<double>(f) / rate);
    for (int c = 0; c < channels; ++c) samples[static_cast<std::size_t>(f * channels + c)] = value;
  }
  sf_writef_double(file, samples.data(), frames);
  sf_close(file);
  return path;
}

inline std::vector<std::uint8_t> readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The largest absolute sample of a sound file, 0..1; -1 when it cannot be read.
inline double peakOf(const std::string& path) {
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (!file) return -1.0;
  std::vector<double> block(4096 * static_cast<std::size_t>(info.channels));
  double peak = 0.0;
  sf_count_t got;
  while ((got = sf_readf_double(file, block.data(), 4096)) > 0) {
    for (sf_count_t i = 0; i < got * info.channels; ++i) peak = std::max(peak, std::fabs(block[i]));
  }
  sf_close(file);
  return peak;
}

// Points OpenAL Soft at its wave-file writer; the mix lands in the returned file. Must run
// before the process's first OpenAL call (a static initialiser of the test program).
inline std::string useWaveOutput() {
  const std::string wave = scratchPath("mix.wav");
  const std::string config = scratchPath("alsoft.conf");
  std::ofstream(config) << "[general]\nchannels = stereo\nfrequency = 44100\n[wave]\nfile = " << wave << "\n";
  setenv("ALSOFT_CONF", config.c_str(), 1);
  setenv("ALSOFT_DRIVERS", "wave", 1);
  return wave;
}

// Leaves OpenAL Soft without any output: its wave writer with no file cannot open a device.
inline void useNoDevice() {
  const std::string config = scratchPath("alsoft.conf");
  std::ofstream(config) << "[wave]\n";
  setenv("ALSOFT_CONF", config.c_str(), 1);
  setenv("ALSOFT_DRIVERS", "wave", 1);
}

// Waits, in real time, for something the audio output does at its own pace.
inline bool waitFor(const std::function<bool()>& done, double seconds = 3.0) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > limit) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

}  // namespace audiotest
