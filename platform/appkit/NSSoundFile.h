#pragma once
// A sound file open for decoding: opened by the game's one opener (OpenedFile: without blocking,
// a regular file only, its size held against a limit before a byte is read) and handed to the
// decoder by its descriptor, never by its path, so that a pipe, a folder or a huge file standing
// where a sound should be is refused at once and the decoder never opens anything itself. Both
// the effects, decoded whole, and the sounds played from their file (the music) open theirs here.
#include <sndfile.h>

#include <cstdint>
#include <string>
#include <utility>

#include "OpenedFile.h"

class NSSoundFile {
 public:
  // The most bytes of a sound file played from the file as it goes (the music): an hour and a
  // half of stereo MP3 at 320 kbit/s, far past any piece the game plays.
  static constexpr std::uint64_t kMaximumStreamedBytes = 256u * 1024 * 1024;

  // Open for decoding, or not (ok() false): refused by the opener or no sound the decoder reads.
  // Either refusal is told on the log, naming the file and why.
  static NSSoundFile open(const std::string& path, std::uint64_t limit);
  // Tells on the log that the sound at `path` is not played, and why.
  static void tellRefused(const std::string& path, const std::string& reason);

  NSSoundFile(NSSoundFile&& other) noexcept;
  NSSoundFile& operator=(NSSoundFile&&) = delete;
  NSSoundFile(const NSSoundFile&) = delete;
  NSSoundFile& operator=(const NSSoundFile&) = delete;
  ~NSSoundFile();

  bool ok() const { return sound_ != nullptr; }
  SNDFILE* get() const { return sound_; }
  const SF_INFO& info() const { return info_; }

 private:
  explicit NSSoundFile(OpenedFile file) : file_(std::move(file)) {}

  // Declared first, closed last: the decoder reads through its descriptor until sf_close.
  OpenedFile file_;
  SNDFILE* sound_ = nullptr;
  SF_INFO info_{};
};
