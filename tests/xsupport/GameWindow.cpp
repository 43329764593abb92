/*
 * Finds the top-level window belonging to one process and hides or shows it over an X connection
 * of its own. The constructor polls the root's children until one carries the wanted process id.
 * Hiding and showing send a request, then poll the window's map state, and both return false at
 * once when no window was found.
 */
#include "GameWindow.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "Patience.h"

namespace xsupport {
namespace {

Display* dpy(void* d) { return static_cast<Display*>(d); }

// The process that made the window, as it said in _NET_WM_PID; 0 if it said nothing.
pid_t ownerOf(Display* d, Window w) {
  // True asks only for an existing atom: None means no client has named it yet, so no window can
  // carry it.
  const Atom pidAtom = XInternAtom(d, "_NET_WM_PID", True);
  if (pidAtom == None) return 0;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  pid_t pid = 0;
  // Xlib hands format-32 data over as an array of longs, even where a long has 64 bits, hence the
  // cast.
  if (XGetWindowProperty(d, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
      data && type == XA_CARDINAL && format == 32 && count == 1)
    pid = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data));
  if (data) XFree(data);
  return pid;
}

// The top-level window of the process: with no window manager, a child of the root.
Window windowOf(Display* d, pid_t pid) {
  Window root = 0, parent = 0, *children = nullptr;
  unsigned int count = 0;
  Window found = 0;
  if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count))
    for (unsigned int i = 0; i < count && !found; ++i)
      if (ownerOf(d, children[i]) == pid) found = children[i];
  if (children) XFree(children);
  return found;
}

}  // namespace

GameWindow::GameWindow(const std::string& display, pid_t pid) {
  Display* d = XOpenDisplay(display.c_str());
  if (!d) return;
  display_ = d;
  // At the deadline window_ is left 0, which found() reports as false.
  waitUntil([&] { return (window_ = windowOf(d, pid)) != 0; });
}

GameWindow::~GameWindow() {
  if (display_) XCloseDisplay(dpy(display_));
}

bool GameWindow::mapped() const {
  XWindowAttributes attributes{};
  return XGetWindowAttributes(dpy(display_), window_, &attributes) && attributes.map_state != IsUnmapped;
}

bool GameWindow::minimise() {
  if (!found()) return false;
  XUnmapWindow(dpy(display_), window_);
  XSync(dpy(display_), False);
  return waitUntil([&] { return !mapped(); });
}

bool GameWindow::restore() {
  if (!found()) return false;
  XMapWindow(dpy(display_), window_);
  XSync(dpy(display_), False);
  return waitUntil([&] { return mapped(); });
}

}  // namespace xsupport
