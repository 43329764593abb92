#pragma once
// Carries the sound's end reports to the player that owns it. The sound holds the bridge
// weakly, so a report can never reach a player that is gone.
#include "Chimebox/AVAudioPlayer.h"
#include "NSSound.h"

namespace chimebox {

class SoundDelegateBridge final : public NSSoundDelegate {
 public:
  explicit SoundDelegateBridge(std::weak_ptr<AVAudioPlayer> player) : player_(std::move(player)) {}
  void sound_didFinishPlaying(NSSound& sound, bool finishedPlaying) override {
    if (auto player = player_.lock()) player->sound_didFinishPlaying(&sound, finishedPlaying);
  }

 private:
  std::weak_ptr<AVAudioPlayer> player_;
};

}  // namespace chimebox
