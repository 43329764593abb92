#include "DialogSound.h"

#include "sound/SoundFacade.h"

namespace {
bool gLogging = false;
}  // namespace

std::vector<std::string>& DialogSound::log() {
  static std::vector<std::string> played;
  return played;
}

void DialogSound::setLogging(bool on) {
  gLogging = on;
  log().clear();
}

unsigned DialogSound::play(const std::string& name, float gain) {
  if (gLogging) log().push_back(name);
  return SoundFacade::sharedEngine()->playEffect_pitch_pan_gain(name, 1.0f, 0.0f, gain);
}

unsigned DialogSound::playLoop(const std::string& name) {
  if (gLogging) log().push_back(name);
  return SoundFacade::sharedEngine()->playEffect_pitch_pan_gain_loop(name, 1.0f, 0.0f, 1.0f, true);
}

void DialogSound::stop(unsigned effectId) { SoundFacade::sharedEngine()->stopEffect(effectId); }
