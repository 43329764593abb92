#pragma once
// What the sound objects that can be silenced as a group answer: mute and enable.
class SEAudioInterruptProtocol {
 public:
  virtual ~SEAudioInterruptProtocol() = default;
  virtual bool mute() const = 0;
  virtual void setMute(bool mute) = 0;
  virtual bool enabled() const = 0;
  virtual void setEnabled(bool enabled) = 0;
};
