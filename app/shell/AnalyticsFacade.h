#pragma once
// Where the game reports its session, events and errors. No analytics service is reached from
// the desktop: every report is accepted and dropped.
#include <exception>
#include <string>

#include "Value.h"

class AnalyticsFacade {
 public:
  AnalyticsFacade() = delete;
  static void startSession(const std::string&) {}
  static void logEvent(const std::string&) {}
  static void logEvent_withParameters(const std::string&, const Value&) {}
  static void logEvent_withParameters_timed(const std::string&, const Value&, bool) {}
  static void logError_message_exception(const std::string&, const std::string&, std::exception_ptr) {}
};
