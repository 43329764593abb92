/*
 * Wraps one player and re-applies volume, mute and loop count whenever load() replaces it.
 * Settings are stored here first-hand, so they can be changed before a file is loaded and outlive
 * each player. The player's end is passed on to the weakly held delegate.
 */
#include "SELongAudioSource.h"

#include "SEUtilities.h"

void SELongAudioSource::load(const std::string& filePath) {
  if (state_ == State::Loaded && filePath == audioSourceFilePath_) {
    // The same file keeps its player, which is paused at the start, ready for play().
    if (audioSourcePlayer_) {
      audioSourcePlayer_->pause();
      audioSourcePlayer_->setCurrentTime(0.0);
    }
  } else {
    audioSourcePlayer_.reset();
    audioSourceFilePath_ = filePath;
    Ref<NSError> error;
    audioSourcePlayer_ =
        AVAudioPlayer::initWithContentsOfURL_error(SEUtilities::fullPathFromRelativePath(filePath), &error);
    if (!error) {
      audioSourcePlayer_->prepareToPlay();
      audioSourcePlayer_->setDelegate(std::static_pointer_cast<SELongAudioSource>(shared_from_this()));
      if (auto delegate = delegate_.lock()) delegate->seAudioSourceFileDidChange(*this);
    }
  }
  if (audioSourcePlayer_) {
    // A muted channel keeps its new player silent too.
    audioSourcePlayer_->setVolume(mute_ ? 0.0f : volume_);
    audioSourcePlayer_->setNumberOfLoops(numberOfLoops_);
  }
  state_ = State::Loaded;
}

void SELongAudioSource::play() {
  if (!enabled_) return;
  // Any start that goes through ends a system pause, so the manager will not resume the channel a
  // second time.
  systemPaused_ = false;
  if (audioSourcePlayer_) audioSourcePlayer_->play();
}

void SELongAudioSource::stop() {
  if (audioSourcePlayer_) audioSourcePlayer_->stop();
}

void SELongAudioSource::pause() {
  if (audioSourcePlayer_) audioSourcePlayer_->pause();
}

void SELongAudioSource::rewind() {
  if (audioSourcePlayer_) audioSourcePlayer_->setCurrentTime(0.0);
}

bool SELongAudioSource::isPlaying() const {
  return state_ == State::Loaded && audioSourcePlayer_ && audioSourcePlayer_->isPlaying();
}

void SELongAudioSource::setVolume(float volume) {
  volume_ = volume;
  // While muted the new volume is just stored; setMute(false) hands it to the player.
  if (state_ == State::Loaded && !mute_ && audioSourcePlayer_) audioSourcePlayer_->setVolume(volume);
}

void SELongAudioSource::setNumberOfLoops(std::int64_t loops) {
  if (audioSourcePlayer_) audioSourcePlayer_->setNumberOfLoops(loops);
  numberOfLoops_ = loops;
}

void SELongAudioSource::setMute(bool mute) {
  if (mute == mute_) return;
  mute_ = mute;
  if (audioSourcePlayer_) audioSourcePlayer_->setVolume(mute ? 0.0f : volume_);
}

void SELongAudioSource::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  // Disabling pauses and rewinds; enabling again does not restart the sound.
  if (!enabled) {
    pause();
    rewind();
  }
}

void SELongAudioSource::audioPlayerDidFinishPlaying_successfully(AVAudioPlayer&, bool) {
  if (auto delegate = delegate_.lock()) delegate->seAudioSourceDidFinishPlaying(*this);
}

void SELongAudioSource::audioPlayerEndInterruption(AVAudioPlayer&) {
  // The restriction applies to the music channel alone; another channel restarts whatever the flag
  // says.
  if (backgroundMusic_ && !mayResumeAfterInterruption_) return;
  if (audioSourcePlayer_) audioSourcePlayer_->play();
}
