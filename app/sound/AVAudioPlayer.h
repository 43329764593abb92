#pragma once
// The game's own music player, over the system sound (NSSound): the interface of a mobile media
// player that the music channel was written against. Looping is the sound's own loop flag;
// pan, metering and device time are answered without effect. The Chimebox library carries a
// player of the same name in its own namespace, which the game never uses.
#include <string>

#include "NSObject.h"
#include "NSSound.h"
#include "Ref.h"
#include "Value.h"

class AVAudioPlayer;
class NSError;

// What a player tells its delegate; each message is optional and does nothing unless taken.
class AVAudioPlayerDelegate {
 public:
  virtual ~AVAudioPlayerDelegate() = default;
  virtual void audioPlayerDidFinishPlaying_successfully(AVAudioPlayer&, bool) {}
  virtual void audioPlayerBeginInterruption(AVAudioPlayer&) {}
  virtual void audioPlayerEndInterruption(AVAudioPlayer&) {}
};

class AVAudioPlayer : public NSObject, public NSSoundDelegate {
 public:
  // The player, also when the file cannot be opened (it then plays nothing and answers zero).
  // The file is read when played. `outError` is never written.
  static Ref<AVAudioPlayer> initWithContentsOfURL_error(const std::string& filePath, Ref<NSError>* outError);
  static Ref<AVAudioPlayer> initWithData_error(const Data& data, Ref<NSError>* outError);
  // Lets the sound go without stopping it: the sound stops as it is released.
  ~AVAudioPlayer() override = default;

  // Plays, or continues a paused sound.
  bool play();
  void pause();
  void stop();
  bool isPlaying() const;
  float volume() const;
  void setVolume(float volume);
  double currentTime() const;
  void setCurrentTime(double seconds);
  double duration() const;
  // Negative loops for ever; any other count plays once.
  void setNumberOfLoops(std::int64_t loops);
  std::int64_t numberOfLoops() const;
  bool prepareToPlay() { return true; }
  bool playAtTime(double) { return true; }
  void setMeteringEnabled(bool) {}
  bool isMeteringEnabled() const { return false; }
  void updateMeters() {}
  float peakPowerForChannel(std::uint64_t) const { return 0.0f; }
  float averagePowerForChannel(std::uint64_t) const { return 0.0f; }

  WeakRef<AVAudioPlayerDelegate> delegate() const { return delegate_; }
  void setDelegate(WeakRef<AVAudioPlayerDelegate> delegate) { delegate_ = std::move(delegate); }
  // Kept and answered, but not applied to the sound.
  float pan() const { return pan_; }
  void setPan(float pan) { pan_ = pan; }
  std::uint64_t numberOfChannels() const { return 0; }
  double deviceCurrentTime() const { return 0.0; }
  // The source of the sound is not kept.
  std::string url() const { return {}; }
  Data data() const { return {}; }

  void sound_didFinishPlaying(NSSound& sound, bool finishedPlaying) override;
  std::string className() const override { return "AVAudioPlayer"; }

 private:
  AVAudioPlayer() = default;
  static Ref<AVAudioPlayer> withSound(Ref<NSSound> sound);

  Ref<NSSound> player_;
  WeakRef<AVAudioPlayerDelegate> delegate_;
  float pan_ = 0.0f;
};
