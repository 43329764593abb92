#pragma once
// Fades one playing effect to silence and stops it. It owns itself through its repeating timer
// while it runs: nothing outside keeps it, and it ends with the fade.
#include <AL/al.h>

#include "NSObject.h"
#include "NSTimer.h"

class audioFader : public NSObject {
 public:
  // Starts the fade from the source's present gain (0 when it cannot be read: the fade then
  // ends at the first tick).
  static void initWithSoundId(ALuint soundId);

  float curVolume() const { return curVolume_; }
  std::string className() const override { return "audioFader"; }

 private:
  explicit audioFader(ALuint soundId) : sndId_(soundId) {}
  void onTimer();

  float curVolume_ = 0.0f;
  ALuint sndId_;
  Ref<NSTimer> timer_;
};
