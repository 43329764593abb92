/*
 * Listens to the X server over two connections: the control connection creates, syncs and ends the
 * recording, and the data connection receives what is recorded. The constructor starts it without
 * blocking. sent() then reads the data that has arrived, which runs intercept() in the caller's
 * thread, and intercept() adds a line to the shared RecordedEvents for each event that counts.
 */
#include "CrossClientEvents.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/extensions/record.h>

#include <cstdio>

namespace xsupport {

struct RecordedEvents {
  unsigned long root = 0;
  std::string sent;
};

namespace {

Display* dpy(void* d) { return static_cast<Display*>(d); }

// The bits of a resource id that name its client on this server (the X server's default split).
constexpr unsigned long kClientBits = ~0x1FFFFFul;

void intercept(XPointer closure, XRecordInterceptData* data) {
  auto& recording = *reinterpret_cast<RecordedEvents*>(closure);
  // data_len counts units of four bytes. Start and end notices carry no request, so category and
  // length are checked before the cast.
  if (data->category == XRecordFromClient && data->data_len * 4 >= sz_xSendEventReq) {
    const auto* request = reinterpret_cast<const xSendEventReq*>(data->data);
    // With a client base of 0x400000, window 0x400007 masks to the same 0x400000 and is the
    // client's own; 0x600007 masks to 0x600000 and is recorded.
    const unsigned long window = request->destination;
    // PointerWindow (0) and InputFocus (1) name no window of their own.
    if (request->reqType == X_SendEvent && window > 1 && window != recording.root &&
        (window & kClientBits) != (data->id_base & kClientBits)) {
      char line[96];
      std::snprintf(line, sizeof line, "client 0x%lx to window 0x%lx\n", static_cast<unsigned long>(data->id_base), window);
      recording.sent += line;
    }
  }
  // The callback owns the data, so it is freed whether or not a line was added.
  XRecordFreeData(data);
}

}  // namespace

CrossClientEvents::CrossClientEvents(const std::string& display) {
  Display* control = XOpenDisplay(display.c_str());
  Display* data = XOpenDisplay(display.c_str());
  int major = 0, minor = 0;
  if (!control || !data || !XRecordQueryVersion(control, &major, &minor)) {
    if (control) XCloseDisplay(control);
    if (data) XCloseDisplay(data);
    return;
  }
  XRecordRange* range = XRecordAllocRange();
  range->core_requests.first = X_SendEvent;
  range->core_requests.last = X_SendEvent;
  XRecordClientSpec clients = XRecordAllClients;
  const XRecordContext context = XRecordCreateContext(control, 0, &clients, 1, &range, 1);
  XFree(range);
  // The context must exist on the server before the other connection enables it.
  XSync(control, False);
  control_ = control;
  data_ = data;
  recorded_ = std::make_unique<RecordedEvents>();
  recorded_->root = DefaultRootWindow(control);
  if (!context || !XRecordEnableContextAsync(data, context, intercept, reinterpret_cast<XPointer>(recorded_.get())))
    return;
  context_ = context;
}

CrossClientEvents::~CrossClientEvents() {
  if (context_) {
    // Goes over the control connection, since the data connection is taken up by the recording.
    XRecordDisableContext(dpy(control_), context_);
    XRecordFreeContext(dpy(control_), context_);
    XSync(dpy(control_), False);
  }
  if (data_) XCloseDisplay(dpy(data_));
  if (control_) XCloseDisplay(dpy(control_));
}

std::string CrossClientEvents::sent() {
  if (!context_) return {};
  // A round trip: what the server recorded before it has been sent to the data connection.
  XSync(dpy(control_), False);
  // Handles only what has already arrived, without waiting. The text returned is the whole record
  // so far, not just the new lines.
  XRecordProcessReplies(dpy(data_));
  return recorded_->sent;
}

}  // namespace xsupport
