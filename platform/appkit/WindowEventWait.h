#pragma once
// The host loop's sleep on an X11 display: until the window's connection has something to
// read, another thread wakes it, or the time is up.
//
// Why not the windowing library's own timed wait: that one is woken by a message sent to the
// game's window over a second connection to the X server, from whichever thread adds an event
// while it sleeps (its own input among them). A message still on its way when the window is
// destroyed over the first connection may reach the server after the window is gone; the
// server answers BadWindow, and the default answer to an X error prints it and ends the
// process with status 1 as the displays close (seen on the Quit of a refused second copy under
// a compositing window manager, and possible at any quit, before the last save). This wait
// sends nothing to the X server: other threads wake it through a descriptor of its own.
//
// Elsewhere (Wayland, an off-screen driver) forWindow gives nothing and the loop keeps the
// library's wait, which has no such second connection.
#include <memory>

struct SDL_Window;

class WindowEventWait {
 public:
  // Shared with the wake-up handler, which other threads may still hold while the loop ends.
  // Nothing when the window is not on an X11 display or no wake-up descriptor can be made.
  static std::shared_ptr<WindowEventWait> forWindow(SDL_Window* window);
  ~WindowEventWait();
  WindowEventWait(const WindowEventWait&) = delete;
  WindowEventWait& operator=(const WindowEventWait&) = delete;

  // Sleeps at most `milliseconds`. The caller has read the events already queued (a poll of
  // the library's queue reads the connection and empties what the X library buffered).
  void wait(int milliseconds);
  // Ends a wait under way, or the next one at once; from any thread.
  void wake();

 private:
  WindowEventWait(int connection, int wakeUp) : connection_(connection), wakeUp_(wakeUp) {}

  int connection_;
  int wakeUp_;
};
