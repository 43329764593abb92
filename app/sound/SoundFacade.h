#pragma once
// The game's only way to sound: effects by bundle file name on the OpenAL engine (loaded on
// first use and remembered by name), the one music track through the audio manager, the two
// volumes and mute.
//
//   SoundFacade::sharedEngine()->playEffect("nextButton.caf");
//   auto loopId = facade->playEffect_pitch_pan_gain_loop_groupId("ambient1.caf", 1, 0, 1, true, 1);
//   facade->fadeOutEffect(loopId);
//
// A play answers an effect id: the OpenAL name of the source that plays the sound, or SENoPlay
// (nothing was played) or SENoSource (no free source in the group). Callers keep the id without
// testing it: stopping, fading or un-looping a reserved id does nothing.
#include <AL/al.h>

#include <memory>
#include <string>

#include "Ref.h"

class SEAudioManager;
class SEBufferManager;
class SESoundEngine;
class SESoundSource;

class SoundFacade {
 public:
  // Source groups of the engine: effects, and the ambient and warning loops of the board.
  static constexpr int kEffectsGroup = 0;
  static constexpr int kAmbientGroup = 1;

  // The one facade, created on first call.
  static Ref<SoundFacade> sharedEngine();
  // Tears the sound system down; the next sharedEngine() builds it again.
  static void end();
  ~SoundFacade();

  ALuint playEffect(const std::string& filePath);
  ALuint playEffect_pitch_pan_gain(const std::string& filePath, float pitch, float pan, float gain);
  ALuint playEffect_pitch_pan_gain_loop(const std::string& filePath, float pitch, float pan, float gain, bool loop);
  ALuint playEffect_pitch_pan_gain_loop_groupId(const std::string& filePath, float pitch, float pan, float gain,
                                                bool loop, int groupId);
  void stopEffect(ALuint soundId);
  void stopEffectLoop(ALuint soundId);
  // Lowers the sound's gain by 0.05 every 1/30 s on the main run loop, then stops it.
  void fadeOutEffect(ALuint soundId);
  void preloadEffect(const std::string& filePath);
  void unloadEffect(const std::string& filePath);

  void playBackgroundMusic(const std::string& filePath);
  void playBackgroundMusic_loop(const std::string& filePath, bool loop);
  void preloadBackgroundMusic(const std::string& filePath);
  void stopBackgroundMusic();
  void pauseBackgroundMusic();
  void resumeBackgroundMusic();
  void rewindBackgroundMusic();
  bool isBackgroundMusicPlaying() const;
  bool willPlayBackgroundMusic() const;
  float backgroundMusicVolume() const;
  void setBackgroundMusicVolume(float volume);

  // Volume of every group but the ambient one.
  float effectsVolume() const { return effectsVolume_; }
  void setEffectsVolume(float volume);
  // Volume of the ambient group and of the music.
  float bgEffectsVolume() const { return bgEffectsVolume_; }
  void setBgEffectsVolume(float volume);
  bool mute() const { return mute_; }
  void setMute(bool mute);
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);

  Ref<SESoundSource> soundSourceForFile(const std::string& filePath);
  Ref<SESoundSource> soundSourceForId(int bufferId);

  const Ref<SEAudioManager>& audioManager() const { return am_; }
  const Ref<SESoundEngine>& soundEngine() const { return soundEngine_; }

 private:
  SoundFacade();

  Ref<SEAudioManager> am_;
  Ref<SESoundEngine> soundEngine_;
  std::unique_ptr<SEBufferManager> bufferManager_;
  bool mute_ = false;
  bool enabled_ = true;
  float effectsVolume_ = 1.0f;
  float bgEffectsVolume_ = 1.0f;
};
