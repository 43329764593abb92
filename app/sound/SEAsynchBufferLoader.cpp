/*
 * Loads the requests one after another on the calling thread, moving the engine's progress from 0
 * to 1.
 */
#include "SEAsynchBufferLoader.h"

#include "SEBufferLoadRequest.h"
#include "SESoundEngine.h"

SEAsynchBufferLoader::SEAsynchBufferLoader(std::vector<Ref<SEBufferLoadRequest>> loadRequests,
                                           Ref<SESoundEngine> soundEngine)
    : loadRequests_(std::move(loadRequests)), soundEngine_(std::move(soundEngine)) {}

void SEAsynchBufferLoader::main() {
  soundEngine_->setAsynchLoadProgress(0.0f);
  if (!loadRequests_.empty()) {
    // Four requests give steps of 0.25; a failed load advances the progress too.
    const float step = 1.0f / static_cast<float>(loadRequests_.size());
    for (const auto& request : loadRequests_) {
      soundEngine_->loadBuffer_filePath(request->soundId(), request->filePath());
      soundEngine_->setAsynchLoadProgress(soundEngine_->asynchLoadProgress() + step);
    }
  }
  // Ends on exactly 1 despite rounding in the sums, and also for an empty list.
  soundEngine_->setAsynchLoadProgress(1.0f);
}
