#pragma once
// The system sound: plays one sound file, or one block of a sound file's bytes, on a streamed
// source of its own output (NSSoundOutput), with pause and resume, looping, volume and position.
//
//   auto sound = NSSound::initWithContentsOfFile_byReference(path, true);   // null: unusable
//   sound->setDelegate(player);      // not owned
//   sound->play();
//
// Answers: play starts a stopped sound from its position (the start, unless setCurrentTime
// moved it) and answers false on a playing or paused sound without touching it; resume
// continues a paused sound; pause and stop answer whether they changed anything. A sound that
// plays to its end by itself tells its delegate sound_didFinishPlaying(sound, true); stop never
// reports, and an end already on its way when the sound is stopped or restarted is dropped.
// The volume is kept between 0 and 1 and holds for all later playing.
//
// Reports reach the delegate on the main run loop, as the game's music player expects; a sound
// whose owner has no run loop (a library used by any program) asks for them on the output's
// thread instead. A sound that is gone reports nothing. Without an audio device the sound still
// exists and answers its duration, but play answers false.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "NSObject.h"
#include "Ref.h"
#include "Value.h"

class NSSound;
class NSSoundStream;

class NSSoundDelegate {
 public:
  virtual ~NSSoundDelegate() = default;
  virtual void sound_didFinishPlaying(NSSound& sound, bool finishedPlaying) = 0;
};

class NSSound : public NSObject {
 public:
  // A sound held in memory is a short effect (64 MB at most); a longer one is played from its file.
  static constexpr std::size_t kMaximumSoundInMemory = 64u * 1024 * 1024;

  // Null when the file cannot be decoded or has more than two channels; a file refused (not a
  // regular file, larger than kMaximumSoundInMemory, or than NSSoundFile::kMaximumStreamedBytes
  // by reference) is told on the log. By reference the file is read again when played;
  // otherwise its bytes are read now.
  static Ref<NSSound> initWithContentsOfFile_byReference(const std::string& path, bool byReference);
  // A whole sound file's bytes; null when they cannot be decoded.
  static Ref<NSSound> initWithData(const Data& data);
  ~NSSound() override;

  virtual bool play();
  virtual bool resume();
  virtual bool pause();
  virtual bool stop();
  virtual bool isPlaying() const;
  virtual float volume() const;
  virtual void setVolume(float volume);
  virtual double duration() const;
  virtual double currentTime() const;
  virtual void setCurrentTime(double seconds);
  virtual bool loops() const;
  virtual void setLoops(bool loops);

  void setDelegate(WeakRef<NSSoundDelegate> delegate);
  WeakRef<NSSoundDelegate> delegate() const { return delegate_; }
  // True (the default): end reports arrive on the main run loop. False: on the output's thread.
  void setReportsOnMainRunLoop(bool onMainRunLoop);

  std::string className() const override { return "NSSound"; }

 protected:
  // For doubles in tests, which play nothing and report ends through reportEnd.
  NSSound();
  // Tells the delegate, if it is still there, that playing ended.
  void reportEnd(bool finishedPlaying);

 private:
  static Ref<NSSound> withStream(std::unique_ptr<NSSoundStream> stream);
  void deliverEnd(std::uint64_t generation);

  std::unique_ptr<NSSoundStream> stream_;
  WeakRef<NSSoundDelegate> delegate_;
  std::atomic<bool> reportsOnMainRunLoop_ = true;
};
