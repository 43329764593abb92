#include "NSSoundOutput.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alext.h>

#include <algorithm>
#include <chrono>

#include "ThreadStart.h"

namespace {
// How often the feeder tops up the streams; well inside the length of their queued buffers.
constexpr auto kFeedInterval = std::chrono::milliseconds(10);
}  // namespace

NSSoundOutput& NSSoundOutput::shared() {
  // Never destroyed: a feeder thread that is winding down may still read it at exit.
  static NSSoundOutput* output = new NSSoundOutput();
  return *output;
}

NSSoundOutput::Scope::Scope() : previous_(alcGetThreadContext()) {
  alcSetThreadContext(NSSoundOutput::shared().context_.load());
}

NSSoundOutput::Scope::~Scope() { alcSetThreadContext(previous_); }

bool NSSoundOutput::attach(Client* client) {
  std::lock_guard lock(mutex_);
  if (!device_) {
    device_ = alcOpenDevice(nullptr);
    if (!device_) return false;
    ALCcontext* const context = alcCreateContext(device_, nullptr);
    if (!context) {
      alcCloseDevice(device_);
      device_ = nullptr;
      return false;
    }
    context_ = context;
    stopFeeder_ = std::make_shared<std::atomic<bool>>(false);
    feeder_ = ThreadStart::joinable("playing sound", [this, stop = stopFeeder_] { feed(stop); });
    // Without its feeder nothing would ever be played: the game goes on silent.
    if (!feeder_.joinable()) {
      context_ = nullptr;
      alcDestroyContext(context);
      alcCloseDevice(device_);
      device_ = nullptr;
      return false;
    }
  }
  clients_.push_back(client);
  return true;
}

void NSSoundOutput::detach(Client* client) {
  std::unique_lock lock(mutex_);
  std::erase(clients_, client);
  if (!clients_.empty() || !device_) return;

  stopFeeder_->store(true);
  std::thread feeder = std::move(feeder_);
  ALCdevice* device = device_;
  ALCcontext* context = context_.exchange(nullptr);
  device_ = nullptr;
  lock.unlock();
  // The last sound may be let go from inside an end report on the feeder thread itself; that
  // thread then leaves its loop on its own.
  if (feeder.get_id() == std::this_thread::get_id()) {
    feeder.detach();
  } else {
    feeder.join();
  }
  if (alcGetThreadContext() == context) alcSetThreadContext(nullptr);
  alcDestroyContext(context);
  alcCloseDevice(device);
}

void NSSoundOutput::feed(std::shared_ptr<std::atomic<bool>> stop) {
  {
    std::lock_guard lock(mutex_);
    alcSetThreadContext(context_.load());
  }
  std::vector<std::function<void()>> reports;
  while (!stop->load()) {
    {
      std::lock_guard lock(mutex_);
      if (stop->load()) break;
      for (Client* client : clients_) {
        if (auto report = client->service()) reports.push_back(std::move(report));
      }
    }
    for (auto& report : reports) report();
    reports.clear();
    std::this_thread::sleep_for(kFeedInterval);
  }
  alcSetThreadContext(nullptr);
}
