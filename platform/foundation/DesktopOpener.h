#pragma once
// Hands an address (a web page, a mailto: link) to the desktop's opener, xdg-open, which starts
// the user's browser or mail program. The address goes as one argument, never through a shell.
// xdg-open runs on a worker thread, so a slow desktop never holds up the game; `done` hears on
// the main loop whether it took the address (exit status 0).
//
// Tests install a hook that receives every address instead, and answers whether the hand-off
// "worked". Under VORLIX_TEST=1 without a hook nothing is launched and every hand-off works.
#include <functional>
#include <string>

class DesktopOpener {
 public:
  using Hook = std::function<bool(const std::string& address)>;

  static void open(const std::string& address, std::function<void(bool handedOn)> done = {});
  // Null restores xdg-open.
  static void setHook(Hook hook);
};
