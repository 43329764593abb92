#pragma once
// Records, through the X server's RECORD extension, every event a client of the display sends
// (SendEvent) to a window that another client made: the root's windows and a client's own are
// left out. A program that wakes itself through a second connection to the server sends such
// events to its own window, and one still on its way when the window is destroyed ends in an
// X error (BadWindow) whose default handling ends the program.
#include <memory>
#include <string>

namespace xsupport {

struct RecordedEvents;

class CrossClientEvents {
 public:
  // Records from now on, clients that connect later included; ok() is false when the server
  // has no RECORD extension.
  explicit CrossClientEvents(const std::string& display);
  ~CrossClientEvents();
  CrossClientEvents(const CrossClientEvents&) = delete;
  CrossClientEvents& operator=(const CrossClientEvents&) = delete;

  bool ok() const { return context_ != 0; }
  // The events recorded so far, one line each ("client 0x... to window 0x..."), after reading
  // what the server has sent of them.
  std::string sent();

 private:
  void* control_ = nullptr;  // Display*, kept out of this header because of Xlib's macros
  void* data_ = nullptr;
  unsigned long context_ = 0;
  std::unique_ptr<RecordedEvents> recorded_;
};

}  // namespace xsupport
