/*
 * Drives one OpenAL source by its name. Pitch, pan, looping and play state are read back from
 * OpenAL on request, while the mute, enabled and sound id fields live here. The weak engine
 * reference serves to attach buffers, ask their duration and give the source back on destruction.
 */
#include "SESoundSource.h"

#include <AL/alc.h>

#include "SESoundEngine.h"

Ref<SESoundSource> SESoundSource::create(ALuint sourceId, int sourceIndex, WeakRef<SESoundEngine> engine) {
  return Ref<SESoundSource>(new SESoundSource(sourceId, sourceIndex, std::move(engine)));
}

SESoundSource::SESoundSource(ALuint sourceId, int sourceIndex, WeakRef<SESoundEngine> engine)
    : sourceId_(sourceId), sourceIndex_(sourceIndex), engine_(std::move(engine)) {
  alGetSourcef(sourceId_, AL_GAIN, &preMuteGain_);
  noError();
}

SESoundSource::~SESoundSource() {
  // If the engine died first, lock() gives null and there is no group left to return the source
  // to.
  if (auto engine = engine_.lock()) engine->unlockSource(sourceIndex_);
}

bool SESoundSource::noError() {
  // Reading the error also clears it, which is why getters call this too: an error left behind
  // would be charged to the next call.
  lastError_ = alGetError();
  return lastError_ == AL_NO_ERROR;
}

bool SESoundSource::play() {
  if (!enabled_) return false;
  alSourcePlay(sourceId_);
  if (noError()) return true;
  SESoundEngine::postBadContextIfNoneCurrent();
  return false;
}

bool SESoundSource::stop() {
  alSourceStop(sourceId_);
  return noError();
}

bool SESoundSource::pause() {
  alSourcePause(sourceId_);
  return noError();
}

bool SESoundSource::rewind() {
  alSourceRewind(sourceId_);
  return noError();
}

bool SESoundSource::isPlaying() {
  ALint state = 0;
  alGetSourcei(sourceId_, AL_SOURCE_STATE, &state);
  noError();
  return state == AL_PLAYING;
}

float SESoundSource::pitch() {
  ALfloat value = 0.0f;
  alGetSourcef(sourceId_, AL_PITCH, &value);
  noError();
  return value;
}

void SESoundSource::setPitch(float pitch) {
  alSourcef(sourceId_, AL_PITCH, pitch);
  noError();
}

float SESoundSource::pan() {
  ALfloat x = 0.0f, y = 0.0f, z = 0.0f;
  alGetSource3f(sourceId_, AL_POSITION, &x, &y, &z);
  noError();
  return x;
}

void SESoundSource::setPan(float pan) {
  alSource3f(sourceId_, AL_POSITION, pan, 0.0f, 0.0f);
  noError();
}

float SESoundSource::gain() {
  if (mute_) return preMuteGain_;
  ALfloat value = 0.0f;
  alGetSourcef(sourceId_, AL_GAIN, &value);
  noError();
  return value;
}

void SESoundSource::setGain(float gain) {
  // The source must stay at 0 while muted, so setGain(0.5) is only stored here and becomes audible
  // when setMute(false) applies it.
  if (mute_) {
    preMuteGain_ = gain;
    return;
  }
  alSourcef(sourceId_, AL_GAIN, gain);
  noError();
}

bool SESoundSource::looping() {
  ALint value = 0;
  alGetSourcei(sourceId_, AL_LOOPING, &value);
  noError();
  return value != 0;
}

void SESoundSource::setLooping(bool looping) {
  alSourcei(sourceId_, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
  noError();
}

bool SESoundSource::setSoundId(int soundId) {
  auto engine = engine_.lock();
  if (!engine || !engine->attachBuffer_toSource(soundId, sourceIndex_)) return false;
  // Stored only after the attach succeeds, so a refused id never becomes the one
  // durationInSeconds() asks about.
  soundId_ = soundId;
  return true;
}

float SESoundSource::durationInSeconds() const {
  auto engine = engine_.lock();
  return engine ? engine->bufferDurationInSeconds(soundId_) : -1.0f;
}

void SESoundSource::setMute(bool mute) {
  // A second mute would otherwise read the already zeroed gain into preMuteGain_, and unmuting
  // would restore silence.
  if (mute == mute_) return;
  if (mute) {
    alGetSourcef(sourceId_, AL_GAIN, &preMuteGain_);
    alSourcef(sourceId_, AL_GAIN, 0.0f);
    noError();
    mute_ = true;
  } else {
    mute_ = false;
    alSourcef(sourceId_, AL_GAIN, preMuteGain_);
    noError();
  }
}

void SESoundSource::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  // Disabling stops the sound at once; enabling again only lets play() through and restarts
  // nothing.
  if (!enabled) stop();
}
