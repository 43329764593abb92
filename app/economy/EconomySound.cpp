/*
 * Forwards effects to the shared sound engine; while logging is on, play() also appends name and
 * gain to a list that setLogging() empties whether it turns logging on or off.
 */
#include "economy/EconomySound.h"

#include "sound/SoundFacade.h"

namespace {
bool gLogging = false;
}

unsigned EconomySound::play(const std::string& name, float gain) {
  if (gLogging) log().push_back({name, gain});
  const auto facade = SoundFacade::sharedEngine();
  return gain == 1.0f ? facade->playEffect(name) : facade->playEffect_pitch_pan_gain(name, 1.0f, 0.0f, gain);
}

void EconomySound::stop(unsigned effectId) { SoundFacade::sharedEngine()->stopEffect(effectId); }

void EconomySound::setLogging(bool on) {
  gLogging = on;
  log().clear();
}

std::vector<EconomySound::Played>& EconomySound::log() {
  static std::vector<Played> played;
  return played;
}
