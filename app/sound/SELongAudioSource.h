#pragma once
// One long sound (the music) played through an AVAudioPlayer rather than through OpenAL
// buffers. Loading the path already loaded only rewinds it; the volume is kept here and given to
// each new player, and muting silences the player without losing it.
#include <cstdint>
#include <string>

#include "AVAudioPlayer.h"
#include "Ref.h"
#include "SEAudioInterruptProtocol.h"

class SELongAudioSource;

// Told of the channel's file; both messages are optional.
class SELongAudioSourceDelegate {
 public:
  virtual ~SELongAudioSourceDelegate() = default;
  virtual void seAudioSourceDidFinishPlaying(SELongAudioSource&) {}
  virtual void seAudioSourceFileDidChange(SELongAudioSource&) {}
};

class SELongAudioSource : public NSObject, public SEAudioInterruptProtocol, public AVAudioPlayerDelegate {
 public:
  static Ref<SELongAudioSource> create() { return Ref<SELongAudioSource>(new SELongAudioSource()); }

  void load(const std::string& filePath);
  // Nothing while disabled.
  void play();
  void stop();
  void pause();
  void resume() { play(); }
  void rewind();
  bool isPlaying() const;
  float volume() const { return volume_; }
  void setVolume(float volume);
  std::int64_t numberOfLoops() const { return numberOfLoops_; }
  void setNumberOfLoops(std::int64_t loops);

  bool mute() const override { return mute_; }
  void setMute(bool mute) override;
  bool enabled() const override { return enabled_; }
  void setEnabled(bool enabled) override;

  const Ref<AVAudioPlayer>& audioSourcePlayer() const { return audioSourcePlayer_; }
  const std::string& audioSourceFilePath() const { return audioSourceFilePath_; }
  WeakRef<SELongAudioSourceDelegate> delegate() const { return delegate_; }
  void setDelegate(WeakRef<SELongAudioSourceDelegate> delegate) { delegate_ = std::move(delegate); }
  bool backgroundMusic() const { return backgroundMusic_; }
  void setBackgroundMusic(bool backgroundMusic) { backgroundMusic_ = backgroundMusic; }
  bool systemPaused() const { return systemPaused_; }
  void setSystemPaused(bool paused) { systemPaused_ = paused; }
  double systemPauseLocation() const { return systemPauseLocation_; }
  void setSystemPauseLocation(double seconds) { systemPauseLocation_ = seconds; }
  // Decides whether a player interruption's end restarts this channel (the music only when the
  // manager allows music).
  void setMayResumeAfterInterruption(bool may) { mayResumeAfterInterruption_ = may; }

  void audioPlayerDidFinishPlaying_successfully(AVAudioPlayer& player, bool flag) override;
  void audioPlayerEndInterruption(AVAudioPlayer& player) override;
  std::string className() const override { return "SELongAudioSource"; }

 private:
  SELongAudioSource() = default;

  enum class State { NothingLoaded = 0, Loaded = 1 };

  Ref<AVAudioPlayer> audioSourcePlayer_;
  std::string audioSourceFilePath_;
  std::int64_t numberOfLoops_ = 0;
  float volume_ = 1.0f;
  WeakRef<SELongAudioSourceDelegate> delegate_;
  bool mute_ = false;
  bool enabled_ = true;
  bool backgroundMusic_ = false;
  bool systemPaused_ = false;
  double systemPauseLocation_ = 0.0;
  bool mayResumeAfterInterruption_ = true;
  State state_ = State::NothingLoaded;
};
