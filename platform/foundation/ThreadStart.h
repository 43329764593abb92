#pragma once
// Starting a thread can fail: no memory for its stack under a memory limit, or too many
// threads. The game then goes on without that thread (no sound, no network, no watcher) and
// says so on the standard error, instead of ending on an uncaught exception.
#include <functional>
#include <string_view>
#include <thread>

class ThreadStart {
 public:
  // Runs body on a new detached thread. False, with a line on the standard error naming
  // `purpose`, when no thread could be started; body is then not run.
  static bool detached(std::string_view purpose, std::function<void()> body);
  // A new thread running body; a thread that is not joinable, after the same line, when none
  // could be started.
  static std::thread joinable(std::string_view purpose, std::function<void()> body);
};
