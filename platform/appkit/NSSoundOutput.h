#pragma once
// The audio output behind NSSound: one OpenAL device and context of its own, apart from any the
// game opens for its effects, and one thread that keeps every playing sound's stream fed.
//
// OpenAL has one current context per process; NSSound must not disturb the one the effect engine
// made current. Every call on this output's objects therefore runs inside a Scope, which makes
// the output's context current for the calling thread only (ALC_EXT_thread_local_context) and
// puts the thread's previous choice back afterwards.
//
// The device is opened when the first sound needs it and closed when the last one is gone. The
// feeder thread runs only while the device is open.
#include <AL/alc.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class NSSoundOutput {
 public:
  // A stream the feeder services about every 10 ms. service() runs on the feeder thread and
  // answers a call to make once the feeder has let go of its locks (an end report), or nothing.
  class Client {
   public:
    virtual ~Client() = default;
    virtual std::function<void()> service() = 0;
  };

  class Scope {
   public:
    Scope();
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    ALCcontext* previous_;
  };

  static NSSoundOutput& shared();

  // Opens the device for a new client; false when no device can be opened (the sound is then
  // silent). Every successful attach is matched by one detach.
  bool attach(Client* client);
  // Waits for a service of the client in progress, then forgets it.
  void detach(Client* client);

 private:
  NSSoundOutput() = default;
  void feed(std::shared_ptr<std::atomic<bool>> stop);

  std::mutex mutex_;
  std::vector<Client*> clients_;
  ALCdevice* device_ = nullptr;
  // Written under the lock when the device opens or closes; read by a Scope without it, since
  // a Scope is made while a stream holds its own lock, which the feeder takes inside ours. The
  // value a Scope reads stays alive: its stream is a client until it has finished.
  std::atomic<ALCcontext*> context_ = nullptr;
  std::thread feeder_;
  std::shared_ptr<std::atomic<bool>> stopFeeder_;
};
