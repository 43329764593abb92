/*
 * Passes dialog sounds to the shared engine, first telling the observer the name when one is set.
 */
#include "DialogSound.h"

#include "sound/SoundFacade.h"

namespace dialogsound {

std::function<void(const std::string&)> observer;

std::uint32_t play(const std::string& name) {
  if (observer) observer(name);
  return SoundFacade::sharedEngine()->playEffect(name);
}

std::uint32_t playClick(const std::string& name) {
  if (observer) observer(name);
  return SoundFacade::sharedEngine()->playEffect_pitch_pan_gain(name, 1.0f, 0.0f, 0.6f);
}

// Nothing here remembers the returned id, so the caller must keep it for stop.
std::uint32_t playLoop(const std::string& name) {
  if (observer) observer(name);
  return SoundFacade::sharedEngine()->playEffect_pitch_pan_gain_loop(name, 1.0f, 0.0f, 1.0f, true);
}

void stop(std::uint32_t soundId) { SoundFacade::sharedEngine()->stopEffect(soundId); }

}  // namespace dialogsound
