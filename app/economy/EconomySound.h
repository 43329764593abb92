#pragma once
// The economy's sounds, through the sound facade. Tests may ask to hear what was played: the
// names (with their gain) are then kept in order until the log is turned off.
#include <string>
#include <vector>

class EconomySound {
 public:
  EconomySound() = delete;
  // Answers the facade's effect id.
  static unsigned play(const std::string& name, float gain = 1.0f);
  static void stop(unsigned effectId);

  struct Played {
    std::string name;
    float gain;
    friend bool operator==(const Played&, const Played&) = default;
  };
  static void setLogging(bool on);
  static std::vector<Played>& log();
};
