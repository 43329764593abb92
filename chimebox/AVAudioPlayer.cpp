/*
 * Plays a sound through an NSSound and counts its end reports to carry out repeats. A URL or data
 * initialiser makes the sound and adoptSound ties it to the player through a bridge. When the
 * sound ends, the bridge calls sound_didFinishPlaying, which either plays it again or tells the
 * delegate. The pause flag, stop flag and loop count are shared by callers and the reporting
 * thread, so they change only under the lock.
 */
#include "Chimebox/AVAudioPlayer.h"

#include <cctype>
#include <string_view>

#include "AVAudioPlayerTesting.h"
#include "NSSound.h"
#include "SoundDelegateBridge.h"

namespace chimebox {
namespace {

int hexValue(char c) {
  // Gives 0 to 15 for a hex digit of either case and -1 for other characters, which pathOf uses to
  // recognise an escape.
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// The file path a file URL names ("file:///a%20b" is "/a b"); a plain path is used as it is.
std::string pathOf(const std::string& url) {
  constexpr std::string_view kScheme = "file://";
  if (url.compare(0, kScheme.size(), kScheme) != 0) return url;
  std::string path;
  for (std::size_t i = kScheme.size(); i < url.size(); ++i) {
    // A percent sign without two hex digits after it is kept as it stands, so "50%" stays "50%".
    if (url[i] == '%' && i + 2 < url.size() && hexValue(url[i + 1]) >= 0 && hexValue(url[i + 2]) >= 0) {
      path += static_cast<char>(hexValue(url[i + 1]) * 16 + hexValue(url[i + 2]));
      i += 2;
    } else {
      path += url[i];
    }
  }
  return path;
}

}  // namespace

void AVAudioPlayerDelegate::audioPlayerDidFinishPlaying_successfully(AVAudioPlayer&, bool) {}

AVAudioPlayer::AVAudioPlayer() = default;

std::shared_ptr<AVAudioPlayer> AVAudioPlayer::init() { return std::shared_ptr<AVAudioPlayer>(new AVAudioPlayer()); }

void AVAudioPlayer::adoptSound(std::shared_ptr<NSSound> sound) {
  // Needs a player already held by a shared_ptr, since weak_from_this is empty before that; this
  // is why it runs after init and not in the constructor.
  player_ = std::move(sound);
  if (!player_) return;
  // The sound holds its delegate weakly, so this member is what keeps the bridge alive.
  bridge_ = std::make_shared<SoundDelegateBridge>(weak_from_this());
  player_->setDelegate(bridge_);
  // Nothing drives a run loop for this library: end reports come on the output's thread.
  player_->setReportsOnMainRunLoop(false);
}

std::shared_ptr<AVAudioPlayer> AVAudioPlayer::initWithContentsOfURL_error(URL url, ErrorRef*) {
  auto player = init();
  // The argument is moved from here, so the path below must come from the member.
  player->url_ = std::move(url);
  player->adoptSound(player->url_ ? NSSound::initWithContentsOfFile_byReference(pathOf(*player->url_), true) : nullptr);
  return player;
}

std::shared_ptr<AVAudioPlayer> AVAudioPlayer::initWithData_error(Data data, ErrorRef*) {
  auto player = init();
  player->data_ = std::move(data);
  player->adoptSound(player->data_ ? NSSound::initWithData(*player->data_) : nullptr);
  return player;
}

std::shared_ptr<AVAudioPlayer> playerWithSound(std::shared_ptr<NSSound> sound) {
  auto player = AVAudioPlayer::init();
  player->adoptSound(std::move(sound));
  return player;
}

AVAudioPlayer::~AVAudioPlayer() {
  if (player_) player_->stop();
}

bool AVAudioPlayer::play() {
  std::lock_guard guard(lock_);
  // The paused flag picks resume, which continues the series, over a play from the start.
  const bool started = player_ && (isPaused_ ? player_->resume() : player_->play());
  isPaused_ = false;
  stopped_ = false;
  return started;
}

void AVAudioPlayer::pause() {
  std::lock_guard guard(lock_);
  if (isPaused_) return;
  isPaused_ = true;
  if (player_) player_->pause();
}

void AVAudioPlayer::stop() {
  std::lock_guard guard(lock_);
  if (player_) player_->stop();
  currentLoop_ = 0;
  isPaused_ = false;
  stopped_ = true;
}

bool AVAudioPlayer::isPlaying() {
  std::lock_guard guard(lock_);
  return player_ && player_->isPlaying();
}

float AVAudioPlayer::volume() {
  std::lock_guard guard(lock_);
  return player_ ? player_->volume() : 0.0f;
}

void AVAudioPlayer::setVolume(float volume) {
  std::lock_guard guard(lock_);
  if (player_) player_->setVolume(volume);
}

void AVAudioPlayer::setNumberOfLoops(long numberOfLoops) {
  std::lock_guard guard(lock_);
  numberOfLoops_.store(numberOfLoops);
  currentLoop_ = 0;
}

double AVAudioPlayer::duration() {
  std::lock_guard guard(lock_);
  return player_ ? player_->duration() : 0.0;
}

double AVAudioPlayer::currentTime() {
  std::lock_guard guard(lock_);
  return player_ ? player_->currentTime() : 0.0;
}

void AVAudioPlayer::setCurrentTime(double seconds) {
  std::lock_guard guard(lock_);
  if (player_) player_->setCurrentTime(seconds);
}

void AVAudioPlayer::sound_didFinishPlaying(NSSound* sound, bool finishedPlaying) {
  std::lock_guard guard(lock_);
  // Drops reports from another sound, and late ones after a stop, which would otherwise restart
  // the sound.
  if (!sound || sound != player_.get() || stopped_) return;
  // The delegate is read once, so a change from another thread cannot split the question
  // from the notice.
  AVAudioPlayerDelegate* const delegate = delegate_.load();
  const bool responds = delegate && delegate->respondsToAudioPlayerDidFinishPlaying();
  isPaused_ = false;
  if (finishedPlaying) {
    ++currentLoop_;
    const long loops = numberOfLoops_.load();
    // With two loops, the counts 1 and 2 play again and 3 ends the series, making three plays.
    if (currentLoop_ <= loops || loops < 0) {
      player_->play();
      return;
    }
    // The series is complete: the next play starts a full one, as a new player's would.
    currentLoop_ = 0;
  }
  // The lock is recursive, so the delegate may call play or stop on this player from inside the
  // notice.
  if (responds) delegate->audioPlayerDidFinishPlaying_successfully(*this, finishedPlaying);
}

}  // namespace chimebox
