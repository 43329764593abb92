#pragma once
// The dialogs' own sounds, through the sound facade. Tests may ask to hear what was played: the
// names are then kept in order until the log is turned off.
#include <string>
#include <vector>

class DialogSound {
 public:
  DialogSound() = delete;
  // A click or step sound at pitch 1.0, pan 0.0 and the given gain; answers the effect id.
  static unsigned play(const std::string& name, float gain = 0.6f);
  // Loops at full gain until stopped.
  static unsigned playLoop(const std::string& name);
  static void stop(unsigned effectId);

  static void setLogging(bool on);
  static std::vector<std::string>& log();
};
