#pragma once
// The audio session of a mobile platform, which the desktop does not have: no shared session
// exists, so every request the audio manager sends to it reaches nothing and fails. An
// instance made by hand accepts its setters and does nothing. The Chimebox library carries a
// class of the same name in its own namespace, which the game never uses.
#include <cstdint>
#include <string>

#include "Ref.h"

class NSError;

class AVAudioSessionDelegate {
 public:
  virtual ~AVAudioSessionDelegate() = default;
  virtual void beginInterruption() {}
  virtual void endInterruption() {}
};

class AVAudioSession {
 public:
  // Always null.
  static Ref<AVAudioSession> sharedInstance() { return nullptr; }

  bool setActive_error(bool, Ref<NSError>*) { return true; }
  bool setActive_withFlags_error(bool, std::int64_t, Ref<NSError>*) { return true; }
  bool setCategory_error(const std::string&, Ref<NSError>*) { return true; }
  bool setPreferredHardwareSampleRate_error(double, Ref<NSError>*) { return true; }
  bool setPreferredIOBufferDuration_error(double, Ref<NSError>*) { return true; }

  WeakRef<AVAudioSessionDelegate> delegate() const { return delegate_; }
  void setDelegate(WeakRef<AVAudioSessionDelegate> delegate) { delegate_ = std::move(delegate); }
  const std::string& category() const { return category_; }
  double preferredHardwareSampleRate() const { return 0.0; }
  double preferredIOBufferDuration() const { return 0.0; }
  double currentHardwareSampleRate() const { return 0.0; }
  bool inputIsAvailable() const { return false; }
  std::int64_t currentHardwareInputNumberOfChannels() const { return 0; }
  std::int64_t currentHardwareOutputNumberOfChannels() const { return 0; }

 private:
  WeakRef<AVAudioSessionDelegate> delegate_;
  std::string category_;
};

// The category names; each one's text is its own name.
inline constexpr const char* AVAudioSessionCategoryAmbient = "AVAudioSessionCategoryAmbient";
inline constexpr const char* AVAudioSessionCategorySoloAmbient = "AVAudioSessionCategorySoloAmbient";
inline constexpr const char* AVAudioSessionCategoryPlayback = "AVAudioSessionCategoryPlayback";
inline constexpr const char* AVAudioSessionCategoryRecord = "AVAudioSessionCategoryRecord";
inline constexpr const char* AVAudioSessionCategoryPlayAndRecord = "AVAudioSessionCategoryPlayAndRecord";
inline constexpr const char* AVAudioSessionCategoryAudioProcessing = "AVAudioSessionCategoryAudioProcessing";

// Answers success and writes neither the size nor the value: there is no session to ask, so a
// caller's value keeps what the caller put there.
inline std::int32_t AudioSessionGetProperty(std::uint32_t /*propertyId*/, std::uint32_t* /*ioSize*/,
                                            void* /*outValue*/) {
  return 0;
}
