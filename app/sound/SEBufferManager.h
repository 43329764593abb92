#pragma once
// Maps sound files to the engine's buffer ids: each file is loaded once and keeps its id, and the
// ids of unloaded files are handed out again, last freed first.
#include <map>
#include <string>
#include <vector>

#include "Ref.h"

class SESoundEngine;

// The buffer id that names no buffer.
inline constexpr int SENoBuffer = -1;

class SEBufferManager {
 public:
  explicit SEBufferManager(WeakRef<SESoundEngine> engine) : soundEngine_(std::move(engine)) {}

  // The file's id; with create, a file not seen before is loaded now. SENoBuffer when the file
  // is unknown (without create) or cannot be loaded; a failed file is tried again next time.
  int bufferForFile_create(const std::string& filePath, bool create);
  void releaseBufferForFile(const std::string& filePath);

 private:
  WeakRef<SESoundEngine> soundEngine_;
  // Keyed by the path exactly as the caller gave it.
  std::map<std::string, int> loadedBuffers_;
  std::vector<int> freedBuffers_;
  int nextBufferId_ = 0;
};
