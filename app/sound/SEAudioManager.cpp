/*
 * Builds the one manager and routes music, mute, enable and session events through it.
 * sharedManager() creates it under the class lock in the configured mode, so configure() has to
 * come before that to have a say. From then on effects go through the engine and music through
 * channel 0, while setMode() decides the session category and whether music may play. Two flags
 * pair events: resigned_ ties deactivation to reactivation, and interrupted_ ties the loss of the
 * OpenAL context to its return. An engine that finds no context current posts a notification that
 * lands in badAlContextHandler().
 */
#include "SEAudioManager.h"

#include <AL/alc.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "NSNotificationCenter.h"
#include "SEAsynchInitialiser.h"
#include "ThreadStart.h"

namespace {

// Recursive, because initAsynchronously() calls configure() while already holding it. As a
// function-local static it exists from its first use, whatever the order of static initialisation.
std::recursive_mutex& classLock() {
  static std::recursive_mutex lock;
  return lock;
}
Ref<SEAudioManager>& sharedInstance() {
  static Ref<SEAudioManager> instance;
  return instance;
}
bool configured = false;
int configuredMode = SEAudioManager::AmbientMixed;
int sharedManagerStateValue = SEAudioManager::NotCreated;

constexpr const char* kWillResignActive = "UIApplicationWillResignActiveNotification";
constexpr const char* kDidBecomeActive = "UIApplicationDidBecomeActiveNotification";
constexpr const char* kWillTerminate = "UIApplicationWillTerminateNotification";

// Retries of a session that will not come back after an interruption, half a second apart.
constexpr int kSessionRetries = 10;
constexpr auto kSessionRetryPause = std::chrono::milliseconds(500);

}  // namespace

// Creation runs wholly under the lock, so a second thread waits for a finished manager instead of
// building another. The instance is stored before initWithMode(), which needs an owning Ref for
// shared_from_this(), and the state turns to Created once that returns.
Ref<SEAudioManager> SEAudioManager::sharedManager() {
  std::lock_guard lock(classLock());
  Ref<SEAudioManager>& instance = sharedInstance();
  if (!instance) {
    instance = Ref<SEAudioManager>(new SEAudioManager());
    instance->initWithMode(configured ? configuredMode : AmbientMixed);
    sharedManagerStateValue = Created;
  }
  return instance;
}

void SEAudioManager::configure(int mode) {
  std::lock_guard lock(classLock());
  configuredMode = mode;
  configured = true;
}

void SEAudioManager::initAsynchronously(int mode) {
  std::lock_guard lock(classLock());
  // Testing and changing the state under one lock lets a single caller start the creation; later
  // calls leave the configured mode as it was.
  if (sharedManagerStateValue != NotCreated) return;
  sharedManagerStateValue = BeingCreated;
  configure(mode);
  // Without a thread of its own the audio starts on this one.
  if (!ThreadStart::detached("starting the audio", [] { SEAsynchInitialiser().main(); })) SEAsynchInitialiser().main();
}

int SEAudioManager::sharedManagerState() {
  std::lock_guard lock(classLock());
  return sharedManagerStateValue;
}

void SEAudioManager::end() {
  // Declared outside the locked block, so if this is the last reference the destructor runs after
  // the lock is released. Other owners keep the old manager alive while the next sharedManager()
  // builds a new one.
  Ref<SEAudioManager> instance;
  {
    std::lock_guard lock(classLock());
    instance = std::move(sharedInstance());
    sharedInstance().reset();
    sharedManagerStateValue = NotCreated;
  }
}

void SEAudioManager::initWithMode(int mode) {
  if (auto session = AVAudioSession::sharedInstance()) {
    session->setDelegate(std::static_pointer_cast<SEAudioManager>(shared_from_this()));
  }
  mode_ = mode;
  completionSelector_ = nullptr;
  isObservingAppEvents_ = mute_ = resigned_ = interrupted_ = audioSessionActive_ = false;
  enabled_ = true;
  setMode(mode);
  soundEngine_ = SESoundEngine::create();
  // The true pass comes first, which makes index 0 the music channel.
  for (bool music : {true, false}) {
    auto channel = SELongAudioSource::create();
    channel->setBackgroundMusic(music);
    audioSourceChannels_.push_back(channel);
  }
  backgroundMusic_ = audioSourceChannels_[0];
  // The other channel gets no delegate here, so its end does not reach the completion listener.
  backgroundMusic_->setDelegate(std::static_pointer_cast<SEAudioManager>(shared_from_this()));
  NSNotificationCenter::defaultCenter().addObserver(
      this, [this](const NSNotification&) { badAlContextHandler(); }, kSEBadALContextNotification);
}

// The notification handlers capture a bare this, so they have to be removed before the object is
// gone.
SEAudioManager::~SEAudioManager() {
  stopBackgroundMusic();
  soundEngine_.reset();
  NSNotificationCenter::defaultCenter().removeObserver(this);
  audioSessionSetActive(false);
  audioSourceChannels_.clear();
}

Ref<SELongAudioSource> SEAudioManager::audioSourceForChannel(int index) const {
  if (index < 0 || index >= static_cast<int>(audioSourceChannels_.size())) return nullptr;
  return audioSourceChannels_[index];
}

Ref<SELongAudioSource> SEAudioManager::audioSourceLoad_channel(const std::string& filePath, int index) {
  auto channel = audioSourceForChannel(index);
  if (channel) channel->load(filePath);
  return channel;
}

void SEAudioManager::preloadBackgroundMusic(const std::string& filePath) { backgroundMusic_->load(filePath); }

// The file is loaded even when the mode forbids music; just the start is skipped. A loop count of
// -1 repeats without end, 0 plays once.
void SEAudioManager::playBackgroundMusic_loop(const std::string& filePath, bool loop) {
  backgroundMusic_->load(filePath);
  if (!willPlayBackgroundMusic_) return;
  backgroundMusic_->setNumberOfLoops(loop ? -1 : 0);
  backgroundMusic_->play();
  // setMute() returns early on an unchanged value, so the state has to be flipped off and on to
  // reach the channels again.
  if (mute_) {
    // Silence the freshly loaded player as well.
    setMute(false);
    setMute(true);
  }
}

void SEAudioManager::stopBackgroundMusic() {
  if (backgroundMusic_) backgroundMusic_->stop();
}

void SEAudioManager::pauseBackgroundMusic() { backgroundMusic_->pause(); }

void SEAudioManager::resumeBackgroundMusic() {
  // Music is not resumed while muted, and unmuting alone restores the volume without restarting a
  // paused player.
  if (!willPlayBackgroundMusic_ || mute_) return;
  backgroundMusic_->resume();
}

void SEAudioManager::rewindBackgroundMusic() { backgroundMusic_->rewind(); }

bool SEAudioManager::isBackgroundMusicPlaying() const { return backgroundMusic_->isPlaying(); }

void SEAudioManager::setMute(bool mute) {
  if (mute == mute_) return;
  mute_ = mute;
  soundEngine_->setMute(mute);
  for (const auto& channel : audioSourceChannels_) channel->setMute(mute);
}

void SEAudioManager::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  soundEngine_->setEnabled(enabled);
  for (const auto& channel : audioSourceChannels_) channel->setEnabled(enabled);
}

void SEAudioManager::setBackgroundMusicCompletionListener_selector(WeakRef<NSObject> listener,
                                                                   std::function<void(NSObject&)> selector) {
  completionListener_ = std::move(listener);
  completionSelector_ = std::move(selector);
}

void SEAudioManager::seAudioSourceDidFinishPlaying(SELongAudioSource&) {
  if (!completionSelector_) return;
  // Locking the weak reference keeps the listener alive while the selector runs; one that is
  // already gone is skipped.
  if (auto listener = completionListener_.lock()) completionSelector_(*listener);
}

// Mode 2 and unknown numbers share the default branch, which asks about other audio on each call,
// so the same mode can give different results. With another player running, mode 2 yields the
// ambient category and no music; otherwise it yields solo ambient with music.
void SEAudioManager::setMode(int mode) {
  mode_ = mode;
  switch (mode) {
    case AmbientMixed:
      audioSessionCategory_ = AVAudioSessionCategoryAmbient;
      willPlayBackgroundMusic_ = true;
      break;
    case SoloAmbient:
      audioSessionCategory_ = AVAudioSessionCategorySoloAmbient;
      willPlayBackgroundMusic_ = true;
      break;
    case Playback:
      audioSessionCategory_ = AVAudioSessionCategoryPlayback;
      willPlayBackgroundMusic_ = true;
      break;
    case PlayAndRecord:
      audioSessionCategory_ = AVAudioSessionCategoryPlayAndRecord;
      willPlayBackgroundMusic_ = true;
      break;
    default: {
      // Music only when nothing else is playing; another player's sound is mixed with ours.
      const bool other = isOtherAudioPlaying();
      audioSessionCategory_ = other ? AVAudioSessionCategoryAmbient : AVAudioSessionCategorySoloAmbient;
      willPlayBackgroundMusic_ = !other;
      break;
    }
  }
  // Keeps the end of a player interruption from restarting music that the mode has just ruled out.
  for (const auto& channel : audioSourceChannels_) {
    if (channel->backgroundMusic()) channel->setMayResumeAfterInterruption(willPlayBackgroundMusic_);
  }
  audioSessionSetCategory(audioSessionCategory_);
}

bool SEAudioManager::isOtherAudioPlaying() const {
  // Starts at zero, so a property call that writes nothing reads as no other audio.
  std::uint32_t playing = 0;
  std::uint32_t size = sizeof playing;
  AudioSessionGetProperty(0, &size, &playing);
  return playing != 0;
}

bool SEAudioManager::isDeviceMuted() const {
  const char* route = nullptr;
  std::uint32_t size = sizeof route;
  AudioSessionGetProperty(1, &size, &route);
  // A null route, which is also what remains if the call writes nothing, counts as muted just like
  // an empty one.
  return route == nullptr || *route == '\0';
}

// audioSessionActive_ follows the last request that succeeded; a failed one leaves it unchanged.
bool SEAudioManager::audioSessionSetActive(bool active) {
  auto session = AVAudioSession::sharedInstance();
  if (!session || !session->setActive_error(active, nullptr)) return false;
  audioSessionActive_ = active;
  return true;
}

bool SEAudioManager::audioSessionSetCategory(const std::string& category) {
  auto session = AVAudioSession::sharedInstance();
  return session && session->setCategory_error(category, nullptr);
}

void SEAudioManager::setResignBehavior_autoHandle(int behavior, bool autoHandle) {
  // The observers are added once, however often this is called; the behaviour is replaced each
  // time and read when an event arrives.
  if (autoHandle && !isObservingAppEvents_) {
    auto& center = NSNotificationCenter::defaultCenter();
    center.addObserver(
        this, [this](const NSNotification&) { applicationWillResignActive(); }, kWillResignActive);
    center.addObserver(
        this, [this](const NSNotification&) { applicationDidBecomeActive(); }, kDidBecomeActive);
    center.addObserver(
        this, [this](const NSNotification&) { applicationWillTerminate(); }, kWillTerminate);
    isObservingAppEvents_ = true;
  }
  resignBehavior_ = behavior;
}

void SEAudioManager::applicationWillResignActive() {
  resigned_ = true;
  audioSessionSetCategory(AVAudioSessionCategoryAmbient);
  for (const auto& channel : audioSourceChannels_) {
    if (resignBehavior_ == ResignPauseAndResume) {
      // Has to be read before stop(), after which the channel no longer counts as playing and
      // would not be resumed on reactivation.
      channel->setSystemPaused(channel->isPlaying());
      if (auto player = channel->audioSourcePlayer()) channel->setSystemPauseLocation(player->currentTime());
      channel->stop();
    } else if (resignBehavior_ == ResignStop) {
      channel->stop();
    }
  }
}

void SEAudioManager::applicationDidBecomeActive() {
  if (!resigned_) return;
  resigned_ = false;
  // Deactivation forced the ambient category, so the mode is applied again. In mode 2 this also
  // refreshes willPlayBackgroundMusic_, which the next line depends on.
  setMode(mode_);
  if (resignBehavior_ != ResignPauseAndResume || !willPlayBackgroundMusic_) return;
  for (const auto& channel : audioSourceChannels_) {
    if (!channel->systemPaused()) continue;
    channel->resume();
    // play() clears the mark itself, but returns before that on a disabled channel, so it is
    // cleared here too.
    channel->setSystemPaused(false);
  }
}

void SEAudioManager::applicationWillTerminate() { stopBackgroundMusic(); }

void SEAudioManager::audioSessionInterrupted() {
  // A second begin without an end between them is ignored, as is an end without a begin in
  // audioSessionResumed().
  if (interrupted_) return;
  interrupted_ = true;
  audioSessionSetActive(false);
  if (alcGetCurrentContext()) {
    alcMakeContextCurrent(nullptr);
    alGetError();
  }
}

void SEAudioManager::audioSessionResumed() {
  if (!interrupted_) return;
  interrupted_ = false;
  // The first attempt is made at once, then up to 10 more follow after half-second pauses: 11
  // attempts and 5 seconds of blocking the calling thread at most. The context below is restored
  // whether or not the session came back.
  for (int retry = 0; !audioSessionSetActive(true) && retry < kSessionRetries; ++retry) {
    std::this_thread::sleep_for(kSessionRetryPause);
  }
  // A context that is already current is left in place, whoever owns it.
  if (!alcGetCurrentContext() && soundEngine_) {
    alcMakeContextCurrent(soundEngine_->openALContext());
    alGetError();
  }
}

void SEAudioManager::badAlContextHandler() {
  // Covers an interruption whose end was not reported: the next failed play brings the context
  // back. Outside an interruption a missing context is left alone.
  if (interrupted_ && !alcGetCurrentContext()) audioSessionResumed();
}
