#pragma once
// Creates the shared audio manager away from the main thread (SEAudioManager::initAsynchronously).
class SEAsynchInitialiser {
 public:
  void main();
};
