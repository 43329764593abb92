#pragma once
// Where the game reports its session, events and errors. No analytics service is reached from
// the desktop: every report is accepted and dropped, after an observer (tests only) has heard
// the events.
#include <exception>
#include <functional>
#include <string>

#include "Value.h"

class AnalyticsFacade {
 public:
  AnalyticsFacade() = delete;
  // Told every event logged, by name, with its parameters (none for a plain event).
  using Observer = std::function<void(const std::string& name, const Value& parameters)>;
  static void setObserver(Observer observer) { observer_() = std::move(observer); }

  static void startSession(const std::string&) {}
  static void logEvent(const std::string& name) { notify(name, Value()); }
  static void logEvent_withParameters(const std::string& name, const Value& parameters) { notify(name, parameters); }
  static void logEvent_withParameters_timed(const std::string& name, const Value& parameters, bool) {
    notify(name, parameters);
  }
  static void logError_message_exception(const std::string&, const std::string&, std::exception_ptr) {}

 private:
  static Observer& observer_() {
    static Observer observer;
    return observer;
  }
  static void notify(const std::string& name, const Value& parameters) {
    if (const Observer& o = observer_()) o(name, parameters);
  }
};
