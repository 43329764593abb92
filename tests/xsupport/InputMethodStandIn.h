#pragma once
// A desktop input method for a window test, one that takes every key it is asked about, as one
// composing text, switched to another mode or stuck does. It answers on a private message bus
// (a dbus-daemon of its own) under the names the desktop's input method answers to, and leaves
// the file by which programs on the display find it, under a configuration folder of the
// test's. A game started with environment() connects to it, makes an input context and, while
// it lets the input method see its keys, hears only those declined: here, none. The test then
// has it compose text, commit it or cancel it, as the input method tells its contexts.
#include <array>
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
  // Where the game last said its text is, on the screen (x, y, width, height); all 0 before.
  std::array<int, 4> cursorLocation() const;

  // Tells the game's input context (the last one made) what is being composed, shown, with the
  // cursor `cursor` characters into it; commits text, which ends the composition; or drops the
  // composition, as Escape does. False with the reason in failure() when the bus refused.
  bool compose(const std::string& text, unsigned cursor);
  bool commit(const std::string& text);
  bool cancel();

 private:
  struct Service;
  // Sends the signal of the input context, its arguments a GVariant (kept out of this header).
  bool tellContext(const char* signal, void* arguments);

  std::filesystem::path config_;
  std::string address_;
  std::string failure_;
  pid_t bus_ = -1;
  std::unique_ptr<Service> service_;
  std::thread thread_;
};

}  // namespace xsupport
