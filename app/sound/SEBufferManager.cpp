/*
 * Hands out buffer ids and remembers which file holds which. With a on 0 and b on 1, releasing a
 * lets the next new file take 0.
 */
#include "SEBufferManager.h"

#include "SESoundEngine.h"

int SEBufferManager::bufferForFile_create(const std::string& filePath, bool create) {
  if (auto found = loadedBuffers_.find(filePath); found != loadedBuffers_.end()) return found->second;
  if (!create) return SENoBuffer;
  auto engine = soundEngine_.lock();
  if (!engine) return SENoBuffer;

  int soundId;
  if (!freedBuffers_.empty()) {
    soundId = freedBuffers_.back();
    freedBuffers_.pop_back();
  } else {
    soundId = nextBufferId_++;
  }
  if (engine->loadBuffer_filePath(soundId, filePath)) {
    loadedBuffers_[filePath] = soundId;
    return soundId;
  }
  // The id goes back for reuse, and the path stays unrecorded, so a later call tries again.
  freedBuffers_.push_back(soundId);
  return SENoBuffer;
}

void SEBufferManager::releaseBufferForFile(const std::string& filePath) {
  const int soundId = bufferForFile_create(filePath, false);
  if (soundId == SENoBuffer) return;
  if (auto engine = soundEngine_.lock()) engine->unloadBuffer(soundId);
  loadedBuffers_.erase(filePath);
  freedBuffers_.push_back(soundId);
}
