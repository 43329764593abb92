#pragma once
// A desktop input method for a window test, one that takes every key it is asked about, as one
// composing text, switched to another mode or stuck does. It answers on a private message bus
// (a dbus-daemon of its own) under the names the desktop's input method answers to, and leaves
// the file by which programs on the display find it, under a configuration folder of the
// test's. A game started with environment() connects to it, makes an input context and, while
// it lets the input method see its keys, hears only those declined: here, none.
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <sys/types.h>

namespace xsupport {

class InputMethodStandIn {
 public:
  // Starts the bus and the service for programs on `display`; ok() tells whether both came.
  InputMethodStandIn(const std::filesystem::path& folder, const std::string& display);
  ~InputMethodStandIn();
  InputMethodStandIn(const InputMethodStandIn&) = delete;
  InputMethodStandIn& operator=(const InputMethodStandIn&) = delete;

  bool ok() const { return failure_.empty(); }
  // Why it did not start (a missing dbus-daemon or machine id, a bus that refused ...).
  const std::string& failure() const { return failure_; }
  // What the game's environment needs to find it.
  std::vector<std::pair<std::string, std::string>> environment() const;

  // Input contexts made, and key presses and releases asked about, so far.
  int contexts() const;
  int keysAsked() const;

 private:
  struct Service;

  std::filesystem::path config_;
  std::string address_;
  std::string failure_;
  pid_t bus_ = -1;
  std::unique_ptr<Service> service_;
  std::thread thread_;
};

}  // namespace xsupport
