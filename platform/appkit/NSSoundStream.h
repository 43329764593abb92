#pragma once
// The playing side of one NSSound: a decoder over the sound's file or bytes feeding a queue of
// OpenAL buffers on a source of the NSSound output. Its operations may be called from any
// thread; the feeder thread tops the queue up and notices the end.
#include <AL/al.h>
#include <sndfile.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "NSSoundOutput.h"

class NSSoundStream final : public NSSoundOutput::Client {
 public:
  // Where the sound comes from: a file read when played, or a whole file's bytes.
  struct Origin {
    std::string path;
    std::shared_ptr<const std::vector<std::uint8_t>> bytes;
  };

  // Nothing when the origin cannot be decoded or has more than two channels.
  static std::unique_ptr<NSSoundStream> open(Origin origin);
  ~NSSoundStream() override;

  // Called with true on the feeder thread when the sound played to its end by itself. The
  // generation it carries tells a late report from a current one: see generation().
  void setEndHandler(std::function<void(std::uint64_t generation)> handler);
  // Changes with every start and stop; a report whose generation is no longer current is stale.
  std::uint64_t generation() const;

  // Starts from the set position; false while playing or paused, or without an output.
  bool play();
  // Continues a paused sound; false otherwise.
  bool resume();
  bool pause();
  bool stop();
  bool isPlaying() const;
  float volume() const;
  void setVolume(float volume);
  bool loops() const;
  void setLoops(bool loops);
  double duration() const { return static_cast<double>(frames_) / rate_; }
  double currentTime();
  void setCurrentTime(double seconds);

  std::function<void()> service() override;

 private:
  enum class State { Stopped, Playing, Paused };
  struct Queued {
    ALuint buffer;
    sf_count_t startFrame;
  };
  struct Decoder;

  NSSoundStream(Origin origin, sf_count_t frames, int rate, int channels);
  bool openDecoder();
  // These expect the lock held and the output's context current.
  void unqueueProcessed();
  void refill();
  void clearQueue();
  void restartAt(sf_count_t frame);

  const Origin origin_;
  const sf_count_t frames_;
  const int rate_;
  const int channels_;

  mutable std::mutex mutex_;
  std::unique_ptr<Decoder> decoder_;
  bool attached_ = false;
  ALuint source_ = 0;
  std::vector<ALuint> freeBuffers_;
  std::deque<Queued> queue_;
  State state_ = State::Stopped;
  sf_count_t position_ = 0;      // where a stopped sound starts
  sf_count_t decodedFrame_ = 0;  // the next frame the decoder gives
  float volume_ = 1.0f;
  bool loops_ = false;
  std::uint64_t generation_ = 0;
  std::function<void(std::uint64_t)> endHandler_;
  std::vector<std::int16_t> chunk_;
};
