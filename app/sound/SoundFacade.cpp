/*
 * Offers one shared object for playing effects and background music by file path. For an effect,
 * the buffer manager turns the path into a buffer id, which the sound engine then plays in a
 * source group. Music, mute and enable calls go to the audio manager, which also supplies the
 * engine. The effect volumes are kept here, because each new play multiplies its gain by the
 * volume of its group.
 */
#include "SoundFacade.h"

#include <mutex>

#include "SEAudioManager.h"
#include "SEBufferManager.h"
#include "SELongAudioSource.h"
#include "SESoundEngine.h"
#include "SESoundSource.h"
#include "audioFader.h"

namespace {
// A function-local static is built on first use, so the lock is ready even for a call made during
// static initialisation.
std::recursive_mutex& soundFacadeLock() {
  static std::recursive_mutex lock;
  return lock;
}
Ref<SoundFacade>& sharedFacade() {
  static Ref<SoundFacade> facade;
  return facade;
}
}  // namespace

Ref<SoundFacade> SoundFacade::sharedEngine() {
  std::lock_guard lock(soundFacadeLock());
  Ref<SoundFacade>& facade = sharedFacade();
  if (!facade) facade = Ref<SoundFacade>(new SoundFacade());
  return facade;
}

void SoundFacade::end() {
  Ref<SoundFacade> facade;
  {
    std::lock_guard lock(soundFacadeLock());
    // Moved to a local so that, if this is the last reference, the facade is destroyed after the
    // lock is released.
    facade = std::move(sharedFacade());
    sharedFacade().reset();
  }
  // Dropped even when a caller still holds the facade, so that reference does not keep the manager
  // alive past SEAudioManager::end().
  if (facade) facade->am_.reset();
  SEAudioManager::end();
}

// Each initialiser uses the member before it, so the class must declare the three in this same
// order.
SoundFacade::SoundFacade()
    : am_(SEAudioManager::sharedManager()),
      soundEngine_(am_->soundEngine()),
      bufferManager_(std::make_unique<SEBufferManager>(soundEngine_)) {}

SoundFacade::~SoundFacade() = default;

ALuint SoundFacade::playEffect(const std::string& filePath) { return playEffect_pitch_pan_gain(filePath, 1, 0, 1); }

ALuint SoundFacade::playEffect_pitch_pan_gain(const std::string& filePath, float pitch, float pan, float gain) {
  return playEffect_pitch_pan_gain_loop(filePath, pitch, pan, gain, false);
}

ALuint SoundFacade::playEffect_pitch_pan_gain_loop(const std::string& filePath, float pitch, float pan, float gain,
                                                   bool loop) {
  return playEffect_pitch_pan_gain_loop_groupId(filePath, pitch, pan, gain, loop, kEffectsGroup);
}

ALuint SoundFacade::playEffect_pitch_pan_gain_loop_groupId(const std::string& filePath, float pitch, float pan,
                                                           float gain, bool loop, int groupId) {
  const int bufferId = bufferManager_->bufferForFile_create(filePath, true);
  // The caller can pass this id to stopEffect() without harm, since the engine ignores names it
  // did not generate.
  if (bufferId == SENoBuffer) return SENoPlay;
  // Not clamped: callers pass gains up to 2.
  const float scaled = gain * (groupId == kAmbientGroup ? bgEffectsVolume_ : effectsVolume_);
  return soundEngine_->playSound_sourceGroupId_pitch_pan_gain_loop(bufferId, groupId, pitch, pan, scaled, loop);
}

void SoundFacade::stopEffect(ALuint soundId) { soundEngine_->stopSound(soundId); }

void SoundFacade::stopEffectLoop(ALuint soundId) { soundEngine_->stopSoundLoop(soundId); }

void SoundFacade::fadeOutEffect(ALuint soundId) { audioFader::initWithSoundId(soundId); }

// Same lookup as a play, with the buffer id dropped.
void SoundFacade::preloadEffect(const std::string& filePath) { bufferManager_->bufferForFile_create(filePath, true); }

void SoundFacade::unloadEffect(const std::string& filePath) { bufferManager_->releaseBufferForFile(filePath); }

void SoundFacade::playBackgroundMusic(const std::string& filePath) { playBackgroundMusic_loop(filePath, true); }

void SoundFacade::playBackgroundMusic_loop(const std::string& filePath, bool loop) {
  am_->playBackgroundMusic_loop(filePath, loop);
}

void SoundFacade::preloadBackgroundMusic(const std::string& filePath) { am_->preloadBackgroundMusic(filePath); }
void SoundFacade::stopBackgroundMusic() { am_->stopBackgroundMusic(); }
void SoundFacade::pauseBackgroundMusic() { am_->pauseBackgroundMusic(); }
void SoundFacade::resumeBackgroundMusic() { am_->resumeBackgroundMusic(); }
void SoundFacade::rewindBackgroundMusic() { am_->rewindBackgroundMusic(); }
bool SoundFacade::isBackgroundMusicPlaying() const { return am_->isBackgroundMusicPlaying(); }
bool SoundFacade::willPlayBackgroundMusic() const { return am_->willPlayBackgroundMusic(); }

float SoundFacade::backgroundMusicVolume() const { return am_->backgroundMusic()->volume(); }

void SoundFacade::setBackgroundMusicVolume(float volume) { am_->backgroundMusic()->setVolume(volume); }

void SoundFacade::setEffectsVolume(float volume) {
  effectsVolume_ = volume;
  soundEngine_->setGroupVolume_groupId(volume, kEffectsGroup);
}

void SoundFacade::setBgEffectsVolume(float volume) {
  // The music follows the ambient volume; a later setBackgroundMusicVolume() can still set it
  // apart.
  setBackgroundMusicVolume(volume);
  bgEffectsVolume_ = volume;
  soundEngine_->setGroupVolume_groupId(volume, kAmbientGroup);
}

void SoundFacade::setMute(bool mute) {
  // Compared with this facade's own record, so a repeated value never reaches the manager.
  if (mute == mute_) return;
  mute_ = mute;
  am_->setMute(mute);
}

void SoundFacade::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  am_->setEnabled(enabled);
}

// Loads the file if needed, then takes a source out of the effects group for as long as the result
// is held. Null when no buffer could be had.
Ref<SESoundSource> SoundFacade::soundSourceForFile(const std::string& filePath) {
  const int bufferId = bufferManager_->bufferForFile_create(filePath, true);
  if (bufferId == SENoBuffer) return nullptr;
  return soundEngine_->soundSourceForSound_sourceGroupId(bufferId, kEffectsGroup);
}

// For callers that already have a buffer id: no file lookup takes place.
Ref<SESoundSource> SoundFacade::soundSourceForId(int bufferId) {
  if (bufferId == SENoBuffer) return nullptr;
  return soundEngine_->soundSourceForSound_sourceGroupId(bufferId, kEffectsGroup);
}
