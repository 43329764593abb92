/*
 * Starts threads so that a std::system_error from the std::thread constructor becomes a log line
 * and an empty thread, which detached() reports as false.
 */
#include "ThreadStart.h"

#include <string>
#include <system_error>

#include "NSLog.h"

std::thread ThreadStart::joinable(std::string_view purpose, std::function<void()> body) {
  try {
    return std::thread(std::move(body));
  } catch (const std::system_error& failure) {
    NSLogMessage("cannot start a thread for " + std::string(purpose) + ": " + failure.what());
    return {};
  }
}

bool ThreadStart::detached(std::string_view purpose, std::function<void()> body) {
  std::thread thread = joinable(purpose, std::move(body));
  // Calling detach() on an empty thread would throw.
  if (!thread.joinable()) return false;
  thread.detach();
  return true;
}
