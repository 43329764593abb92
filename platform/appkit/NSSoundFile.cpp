/*
 * Opens a sound in two steps, first the file and then libsndfile on its descriptor; if either
 * fails, the reason is logged and the object is returned without a decoder.
 */
#include "NSSoundFile.h"

#include <utility>

#include "NSLog.h"

NSSoundFile NSSoundFile::open(const std::string& path, std::uint64_t limit) {
  NSSoundFile sound(OpenedFile::open(path, limit));
  if (!sound.file_.ok()) {
    tellRefused(path, sound.file_.reason());
    return sound;
  }
  // The descriptor stays this object's (closed after sf_close): the decoder is told not to close it.
  sound.sound_ = sf_open_fd(sound.file_.descriptor(), SFM_READ, &sound.info_, SF_FALSE);
  // There is no handle to ask after a failed open; a null one gives libsndfile's last open error.
  if (!sound.sound_) tellRefused(path, std::string("it is no sound the game can decode: ") + sf_strerror(nullptr));
  return sound;
}

void NSSoundFile::tellRefused(const std::string& path, const std::string& reason) {
  NSLogMessage("The sound " + path + " is not played: " + reason);
}

// The source is left with a null decoder, so sf_close runs once.
NSSoundFile::NSSoundFile(NSSoundFile&& other) noexcept
    : file_(std::move(other.file_)), sound_(std::exchange(other.sound_, nullptr)), info_(other.info_) {}

NSSoundFile::~NSSoundFile() {
  if (sound_) sf_close(sound_);
}
