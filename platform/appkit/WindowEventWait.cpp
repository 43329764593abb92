#include "WindowEventWait.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <cstdint>

std::shared_ptr<WindowEventWait> WindowEventWait::forWindow(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display)
    return nullptr;
  const int wakeUp = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (wakeUp < 0) return nullptr;
  return std::shared_ptr<WindowEventWait>(new WindowEventWait(ConnectionNumber(info.info.x11.display), wakeUp));
}

WindowEventWait::~WindowEventWait() { ::close(wakeUp_); }

void WindowEventWait::wait(int milliseconds) {
  pollfd watched[] = {{connection_, POLLIN, 0}, {wakeUp_, POLLIN, 0}};
  if (::poll(watched, 2, milliseconds) <= 0) return;
  if (watched[1].revents & POLLIN) {
    std::uint64_t count = 0;
    // Emptied so the next wait sleeps again; a wake-up that comes meanwhile fills it anew.
    [[maybe_unused]] const ssize_t read = ::read(wakeUp_, &count, sizeof count);
  }
}

void WindowEventWait::wake() {
  const std::uint64_t one = 1;
  // Only a full counter refuses, and a full counter wakes the wait already.
  [[maybe_unused]] const ssize_t written = ::write(wakeUp_, &one, sizeof one);
}
