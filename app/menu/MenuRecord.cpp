/*
 * Forwards each effect or event name to its facade, and first appends it to a list while logging
 * is on.
 */
#include "MenuRecord.h"

#include "common/AnalyticsFacade.h"
#include "sound/SoundFacade.h"

namespace {
bool g_logging = false;
}

void MenuRecord::playEffect(const std::string& name) {
  if (g_logging) sounds().push_back(name);
  SoundFacade::sharedEngine()->playEffect(name);
}

void MenuRecord::logEvent(const std::string& name) {
  if (g_logging) events().push_back(name);
  AnalyticsFacade::logEvent(name);
}

// Both lists are emptied on either switch, so read the names before turning logging off.
void MenuRecord::setLogging(bool on) {
  g_logging = on;
  sounds().clear();
  events().clear();
}

std::vector<std::string>& MenuRecord::sounds() {
  static std::vector<std::string> log;
  return log;
}

std::vector<std::string>& MenuRecord::events() {
  static std::vector<std::string> log;
  return log;
}
