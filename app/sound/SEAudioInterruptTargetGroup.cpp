/*
 * Keeps a list of sound targets in step with one mute state and one enabled state; changes reach
 * the children just when a value really changes.
 */
#include "SEAudioInterruptTargetGroup.h"

#include <algorithm>

SEAudioInterruptTargetGroup::SEAudioInterruptTargetGroup() { children_.reserve(32); }

void SEAudioInterruptTargetGroup::addAudioInterruptTarget(Ref<SEAudioInterruptProtocol> target) {
  if (!target) return;
  target->setMute(mute_);
  target->setEnabled(enabled_);
  children_.push_back(std::move(target));
}

void SEAudioInterruptTargetGroup::removeAudioInterruptTarget(const Ref<SEAudioInterruptProtocol>& target) {
  // Targets are compared by reference, so one added twice leaves with both entries.
  std::erase(children_, target);
}

void SEAudioInterruptTargetGroup::setMute(bool mute) {
  if (mute == mute_) return;
  mute_ = mute;
  for (const auto& child : children_) child->setMute(mute);
}

void SEAudioInterruptTargetGroup::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  for (const auto& child : children_) child->setEnabled(enabled);
}
