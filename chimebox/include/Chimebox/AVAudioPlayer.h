#pragma once
// Plays one sound file, or one block of a sound file's bytes, through the system sound class,
// adding a pause flag, a repeat count carried out from the sound's end reports, and an optional
// finish notice to a delegate. Every operation that touches the sound or the play state runs
// under the player's own recursive lock.
//
//   auto player = chimebox::AVAudioPlayer::initWithContentsOfURL_error(url, nullptr);
//   player->setNumberOfLoops(2);     // three plays, then the notice
//   player->setDelegate(&listener);  // not owned
//   player->play();
//
// End reports arrive on a thread of the sound output (the library has no run loop of its own),
// so the delegate is told there, with the player's lock held.
#include <atomic>
#include <mutex>

#include "ChimeboxExport.h"

class NSSound;  // the system sound; never handed out

namespace chimebox {

class AVAudioPlayer;
class SoundDelegateBridge;

class CHIMEBOX_API AVAudioPlayerDelegate {
 public:
  virtual ~AVAudioPlayerDelegate() = default;
  // The finish notice is optional: a delegate that does not take it answers false here and
  // hears nothing.
  virtual bool respondsToAudioPlayerDidFinishPlaying() const { return true; }
  // `flag` is true when a series ended after its last play, false when the sound reported an
  // end that was not a success.
  virtual void audioPlayerDidFinishPlaying_successfully(AVAudioPlayer& player, bool flag);
};

class CHIMEBOX_API AVAudioPlayer : public std::enable_shared_from_this<AVAudioPlayer> {
 public:
  // A player without a sound.
  static std::shared_ptr<AVAudioPlayer> init();
  // The player also when no sound could be made of the file or bytes; `outError` (may be null)
  // is never written.
  static std::shared_ptr<AVAudioPlayer> initWithContentsOfURL_error(URL url, ErrorRef* outError);
  static std::shared_ptr<AVAudioPlayer> initWithData_error(Data data, ErrorRef* outError);
  // Stops the sound and lets it go.
  ~AVAudioPlayer();
  AVAudioPlayer(const AVAudioPlayer&) = delete;
  AVAudioPlayer& operator=(const AVAudioPlayer&) = delete;

  bool prepareToPlay() { return true; }
  // Starts the sound, or continues it when paused; the sound's own answer.
  bool play();
  void pause();
  // Stops the sound and ends the current series.
  void stop();
  bool isPlaying();
  float volume();
  void setVolume(float volume);
  // Further plays after the first of a series; negative repeats without end.
  void setNumberOfLoops(long numberOfLoops);
  long numberOfLoops() const { return numberOfLoops_.load(); }
  double duration();
  double currentTime();
  void setCurrentTime(double seconds);

  // The sound's end report; only the player's own sound counts.
  void sound_didFinishPlaying(NSSound* sound, bool finishedPlaying);

  AVAudioPlayerDelegate* delegate() const { return delegate_.load(); }
  void setDelegate(AVAudioPlayerDelegate* delegate) { delegate_.store(delegate); }
  // The very objects given to the initialisers.
  const URL& url() const { return url_; }
  const Data& data() const { return data_; }

 private:
  __attribute__((visibility("hidden"))) AVAudioPlayer();
  __attribute__((visibility("hidden"))) void adoptSound(std::shared_ptr<NSSound> sound);
  friend std::shared_ptr<AVAudioPlayer> playerWithSound(std::shared_ptr<NSSound> sound);

  std::recursive_mutex lock_;
  std::shared_ptr<NSSound> player_;
  std::shared_ptr<SoundDelegateBridge> bridge_;
  std::atomic<AVAudioPlayerDelegate*> delegate_ = nullptr;
  std::atomic<long> numberOfLoops_ = 0;
  long currentLoop_ = 0;
  URL url_;
  Data data_;
  bool isPaused_ = false;
  // From a stop until the next play: an end report that arrives then belongs to a playing the
  // stop ended (the sound checks it made the report before the stop, the player's lock is taken
  // after), so it is no end of the series.
  bool stopped_ = false;
};

}  // namespace chimebox
