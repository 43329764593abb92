#pragma once
// One OpenAL source taken out of its group's round-robin, for a caller that controls the sound
// directly (pitch, pan, gain, looping). While the object lives, the engine does not hand the
// source to anyone else; its destruction gives the source back.
#include <AL/al.h>

#include "Ref.h"
#include "SEAudioInterruptProtocol.h"

class SESoundEngine;

class SESoundSource : public SEAudioInterruptProtocol {
 public:
  static Ref<SESoundSource> create(ALuint sourceId, int sourceIndex, WeakRef<SESoundEngine> engine);
  ~SESoundSource() override;
  SESoundSource(const SESoundSource&) = delete;
  SESoundSource& operator=(const SESoundSource&) = delete;

  bool play();
  bool stop();
  bool pause();
  bool rewind();
  bool isPlaying();

  float pitch();
  void setPitch(float pitch);
  // The x coordinate of the source's position.
  float pan();
  void setPan(float pan);
  // While muted the gain kept for unmuting is read and written instead.
  float gain();
  void setGain(float gain);
  bool looping();
  void setLooping(bool looping);
  int soundId() const { return soundId_; }
  // Attaches that buffer through the engine; false when OpenAL refuses it.
  bool setSoundId(int soundId);
  float durationInSeconds() const;

  bool mute() const override { return mute_; }
  void setMute(bool mute) override;
  bool enabled() const override { return enabled_; }
  void setEnabled(bool enabled) override;

  ALuint sourceId() const { return sourceId_; }
  int sourceIndex() const { return sourceIndex_; }
  ALenum lastError() const { return lastError_; }

 private:
  SESoundSource(ALuint sourceId, int sourceIndex, WeakRef<SESoundEngine> engine);
  // Keeps the OpenAL error of the call just made and answers whether there was none.
  bool noError();

  ALuint sourceId_;
  int sourceIndex_;
  WeakRef<SESoundEngine> engine_;
  int soundId_ = -1;
  float preMuteGain_ = 1.0f;
  bool enabled_ = true;
  bool mute_ = false;
  ALenum lastError_ = AL_NO_ERROR;
};
