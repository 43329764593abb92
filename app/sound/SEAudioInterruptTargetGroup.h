#pragma once
// Passes mute and enable on to a list of targets, and answers them itself.
#include <vector>

#include "Ref.h"
#include "SEAudioInterruptProtocol.h"

class SEAudioInterruptTargetGroup : public SEAudioInterruptProtocol {
 public:
  SEAudioInterruptTargetGroup();

  // The target takes the group's mute and enabled states before it joins.
  void addAudioInterruptTarget(Ref<SEAudioInterruptProtocol> target);
  // Removes that very object.
  void removeAudioInterruptTarget(const Ref<SEAudioInterruptProtocol>& target);

  bool mute() const override { return mute_; }
  void setMute(bool mute) override;
  bool enabled() const override { return enabled_; }
  void setEnabled(bool enabled) override;

 private:
  std::vector<Ref<SEAudioInterruptProtocol>> children_;
  bool mute_ = false;
  bool enabled_ = true;
};
