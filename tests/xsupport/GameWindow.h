#pragma once
// The game's top-level window on a private X display, put away and brought back the way X does
// it with no window manager: unmapped and mapped again. The game's windowing library takes an
// unmapped window as hidden and minimised, and the game puts itself in the background.
#include <sys/types.h>

#include <string>

namespace xsupport {

class GameWindow {
 public:
  // The window of the game process `pid` (by the _NET_WM_PID it sets), once it has one.
  GameWindow(const std::string& display, pid_t pid);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  bool found() const { return window_ != 0; }
  // Each returns once the X server has the window unmapped (mapped); false if it never does.
  bool minimise();
  bool restore();

 private:
  bool mapped() const;

  void* display_ = nullptr;  // Display*, kept out of this header because of Xlib's macros
  unsigned long window_ = 0;
};

}  // namespace xsupport
