#include "audioFader.h"

#include "SoundFacade.h"

namespace {
constexpr double kTick = 0.03333333333333333;  // 1/30 s
constexpr double kStep = 0.05;                 // gain lost per tick: 20 ticks from full
}  // namespace

void audioFader::initWithSoundId(ALuint soundId) {
  Ref<audioFader> fader(new audioFader(soundId));
  alGetSourcef(soundId, AL_GAIN, &fader->curVolume_);
  alGetError();
  audioFader* self = fader.get();
  fader->timer_ = NSTimer::scheduledTimerWithTimeInterval(
      kTick, fader, [self](NSTimer&) { self->onTimer(); }, {}, true);
}

void audioFader::onTimer() {
  curVolume_ = static_cast<float>(static_cast<double>(curVolume_) - kStep);
  alSourcef(sndId_, AL_GAIN, curVolume_ > 0.0f ? curVolume_ : 0.0f);
  alGetError();
  if (curVolume_ > 0.0f) return;
  curVolume_ = 0.0f;
  // Invalidating releases the timer's hold on this fader; the call keeps it alive until the end.
  Ref<NSTimer> timer = std::move(timer_);
  timer->invalidate();
  SoundFacade::sharedEngine()->stopEffect(sndId_);
}
