#pragma once
// The owner of the sound system below the facade: the effect engine, two long-audio channels
// (channel 0 carries the music), the audio-session category chosen by a mode, and the handling
// of deactivation and audio-session interruptions. Mute and enable pass from here to all it owns.
//
// There is no audio session on the desktop (AVAudioSession.h): every session request fails
// quietly, so deactivation handling is never switched on and interruptions never come. Both are
// kept, as the engine's interface has them.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "AVAudioSession.h"
#include "NSObject.h"
#include "Ref.h"
#include "SELongAudioSource.h"
#include "SESoundEngine.h"

class SEAudioManager : public NSObject, public SELongAudioSourceDelegate, public AVAudioSessionDelegate {
 public:
  // Modes and the category each asks for (setMode).
  enum Mode { AmbientMixed = 0, SoloAmbient = 1, AmbientIfOtherAudio = 2, Playback = 3, PlayAndRecord = 4 };
  // What deactivation does (setResignBehavior_autoHandle).
  enum ResignBehavior { ResignDoNothing = 0, ResignPauseAndResume = 1, ResignStop = 2 };
  enum State { NotCreated = 0, BeingCreated = 1, Created = 2 };

  // The one manager, created on first call in the configured mode (mode 0 unless configured).
  static Ref<SEAudioManager> sharedManager();
  static void configure(int mode);
  // Creates the manager on a thread of its own; nothing in the game asks for it.
  static void initAsynchronously(int mode);
  static int sharedManagerState();
  static void end();
  ~SEAudioManager() override;

  const Ref<SESoundEngine>& soundEngine() const { return soundEngine_; }
  const Ref<SELongAudioSource>& backgroundMusic() const { return backgroundMusic_; }
  bool willPlayBackgroundMusic() const { return willPlayBackgroundMusic_; }
  // Channel 0 or 1; null for any other index.
  Ref<SELongAudioSource> audioSourceForChannel(int index) const;
  Ref<SELongAudioSource> audioSourceLoad_channel(const std::string& filePath, int index);

  void preloadBackgroundMusic(const std::string& filePath);
  void playBackgroundMusic_loop(const std::string& filePath, bool loop);
  void stopBackgroundMusic();
  void pauseBackgroundMusic();
  void resumeBackgroundMusic();
  void rewindBackgroundMusic();
  bool isBackgroundMusicPlaying() const;

  bool mute() const { return mute_; }
  void setMute(bool mute);
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);

  // Called when the music ends; the listener is not kept alive by the manager.
  void setBackgroundMusicCompletionListener_selector(WeakRef<NSObject> listener,
                                                     std::function<void(NSObject& listener)> selector);
  void seAudioSourceDidFinishPlaying(SELongAudioSource& source) override;

  void setMode(int mode);
  int mode() const { return mode_; }
  const std::string& audioSessionCategory() const { return audioSessionCategory_; }
  bool isOtherAudioPlaying() const;
  bool isDeviceMuted() const;
  bool audioSessionSetActive(bool active);
  bool audioSessionSetCategory(const std::string& category);

  void setResignBehavior_autoHandle(int behavior, bool autoHandle);
  void applicationWillResignActive();
  void applicationDidBecomeActive();
  void applicationWillTerminate();

  void beginInterruption() override { audioSessionInterrupted(); }
  void endInterruption() override { audioSessionResumed(); }
  void audioSessionInterrupted();
  void audioSessionResumed();
  void badAlContextHandler();

  std::string className() const override { return "SEAudioManager"; }

 private:
  SEAudioManager() = default;
  void initWithMode(int mode);

  Ref<SESoundEngine> soundEngine_;
  Ref<SELongAudioSource> backgroundMusic_;
  std::vector<Ref<SELongAudioSource>> audioSourceChannels_;
  std::string audioSessionCategory_;
  int mode_ = AmbientMixed;
  bool willPlayBackgroundMusic_ = true;
  WeakRef<NSObject> completionListener_;
  std::function<void(NSObject&)> completionSelector_;
  bool mute_ = false;
  bool enabled_ = true;
  bool resigned_ = false;
  bool interrupted_ = false;
  bool audioSessionActive_ = false;
  bool isObservingAppEvents_ = false;
  int resignBehavior_ = ResignDoNothing;
};
