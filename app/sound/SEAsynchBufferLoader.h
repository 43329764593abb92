#pragma once
// Loads a list of buffers into an engine away from the main thread, reporting its progress in the
// engine. Load failures show only in the engine's buffer states.
#include <vector>

#include "Ref.h"

class SEBufferLoadRequest;
class SESoundEngine;

class SEAsynchBufferLoader {
 public:
  SEAsynchBufferLoader(std::vector<Ref<SEBufferLoadRequest>> loadRequests, Ref<SESoundEngine> soundEngine);
  void main();

 private:
  std::vector<Ref<SEBufferLoadRequest>> loadRequests_;
  Ref<SESoundEngine> soundEngine_;
};
