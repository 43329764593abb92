/*
 * Wraps one NSSound and forwards playback calls to it, passing its end-of-play message on to the
 * player's own delegate. Both factories go through withSound, which returns a player even for a
 * null sound; the methods therefore test player_ and answer false or zero without one.
 */
#include "AVAudioPlayer.h"

Ref<AVAudioPlayer> AVAudioPlayer::withSound(Ref<NSSound> sound) {
  Ref<AVAudioPlayer> player(new AVAudioPlayer());
  player->player_ = std::move(sound);
  // The sound needs a Ref to the player as its delegate, which is why this is done in a factory
  // and not in the constructor.
  if (player->player_) player->player_->setDelegate(player);
  return player;
}

Ref<AVAudioPlayer> AVAudioPlayer::initWithContentsOfURL_error(const std::string& filePath, Ref<NSError>*) {
  return withSound(NSSound::initWithContentsOfFile_byReference(filePath, true));
}

Ref<AVAudioPlayer> AVAudioPlayer::initWithData_error(const Data& data, Ref<NSError>*) {
  return withSound(NSSound::initWithData(data));
}

bool AVAudioPlayer::play() {
  if (!player_) return false;
  // A paused sound refuses play; it continues on resume.
  return player_->play() || player_->resume();
}

void AVAudioPlayer::pause() {
  if (player_) player_->pause();
}

void AVAudioPlayer::stop() {
  if (player_) player_->stop();
}

bool AVAudioPlayer::isPlaying() const { return player_ && player_->isPlaying(); }

float AVAudioPlayer::volume() const { return player_ ? player_->volume() : 0.0f; }

void AVAudioPlayer::setVolume(float volume) {
  if (player_) player_->setVolume(volume);
}

double AVAudioPlayer::currentTime() const { return player_ ? player_->currentTime() : 0.0; }

void AVAudioPlayer::setCurrentTime(double seconds) {
  if (player_) player_->setCurrentTime(seconds);
}

double AVAudioPlayer::duration() const { return player_ ? player_->duration() : 0.0; }

void AVAudioPlayer::setNumberOfLoops(std::int64_t loops) {
  // The count shrinks to a flag: -1 loops, while 3 plays once and reads back as 0.
  if (player_) player_->setLoops(loops < 0);
}

std::int64_t AVAudioPlayer::numberOfLoops() const { return player_ && player_->loops() ? -1 : 0; }

void AVAudioPlayer::sound_didFinishPlaying(NSSound&, bool finishedPlaying) {
  // The delegate is held weakly; lock() keeps it alive for the length of the call.
  if (auto delegate = delegate_.lock()) delegate->audioPlayerDidFinishPlaying_successfully(*this, finishedPlaying);
}
