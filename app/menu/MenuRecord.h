#pragma once
// What the main menu plays and reports, through the sound facade and the analytics facade.
// Tests may ask to hear it: names are then kept in order until logging is turned off.
#include <string>
#include <vector>

class MenuRecord {
 public:
  MenuRecord() = delete;
  static void playEffect(const std::string& name);
  static void logEvent(const std::string& name);

  static void setLogging(bool on);
  static std::vector<std::string>& sounds();
  static std::vector<std::string>& events();
};
