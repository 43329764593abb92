#pragma once
// One buffer to load in the background: the buffer id and the file.
#include <string>

class SEBufferLoadRequest {
 public:
  SEBufferLoadRequest(int soundId, std::string filePath) : soundId_(soundId), filePath_(std::move(filePath)) {}
  int soundId() const { return soundId_; }
  const std::string& filePath() const { return filePath_; }

 private:
  int soundId_;
  std::string filePath_;
};
