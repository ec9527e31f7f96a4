/*
 * Observes and drives another program's windows over an X connection of its own. The watch calls
 * choose what the server reports, next_event turns those reports into XEventSeen values until a
 * deadline, and capture copies a window's pixels through a shared segment kept between calls.
 * After a kDamaged event, clear_damage has to run before further drawing can raise another. X
 * errors arrive through a handler, which leaves the code in g_last_error for capture to test.
 */
#include "bench/window/x_watch.hpp"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstring>
#include <stdexcept>
#include <string>

namespace course::bench {

namespace {

// Global because Xlib's handler is a plain function, so all XWatch objects in the process share
// it. It is never cleared on success: zero it before the request to be tested.
int g_last_error = 0;

int remember_error(Display*, XErrorEvent* e) {
  g_last_error = e->error_code;
  return 0;
}

}  // namespace

struct XWatch::State {
  Display* dpy = nullptr;
  int damage_event = -1;  // the DamageNotify event's type on this connection
  Damage damage = 0;
  unsigned long damaged_window = 0;
  XShmSegmentInfo shm{};
  XImage* image = nullptr;
  int image_w = 0, image_h = 0;

  // Needs the display still open, hence its place before XCloseDisplay in the destructor. The
  // server detaches first and our own mapping goes last.
  void free_image() {
    if (image == nullptr) return;
    XShmDetach(dpy, &shm);
    XDestroyImage(image);
    shmdt(shm.shmaddr);
    image = nullptr;
  }
};

XWatch::XWatch() : s_(std::make_unique<State>()) {
  Display* dpy = XOpenDisplay(nullptr);
  if (dpy == nullptr) throw std::runtime_error("cannot open the X display (is DISPLAY set?)");
  s_->dpy = dpy;
  // Xlib's default handler ends the process. With this one, a request that names a window already
  // gone only leaves an error code behind.
  XSetErrorHandler(remember_error);
  int first_event = 0;
  int first_error = 0;
  if (!XDamageQueryExtension(dpy, &first_event, &first_error)) {
    throw std::runtime_error("the X server has no DAMAGE extension");
  }
  // The server assigns extension event numbers at run time, so the type is known only as an offset
  // from first_event.
  s_->damage_event = first_event + XDamageNotify;
  // The server answers DAMAGE requests only after the client has said which version it speaks.
  int major = 0;
  int minor = 0;
  if (!XDamageQueryVersion(dpy, &major, &minor)) throw std::runtime_error("DAMAGE did not answer its version request");
  int unused = 0;
  if (!XTestQueryExtension(dpy, &unused, &unused, &major, &minor)) {
    throw std::runtime_error("the X server has no XTEST extension");
  }
  if (!XShmQueryExtension(dpy)) throw std::runtime_error("the X server has no MIT-SHM extension");
}

XWatch::~XWatch() {
  s_->free_image();
  XCloseDisplay(s_->dpy);
}

void XWatch::watch_new_windows() {
  XSelectInput(s_->dpy, DefaultRootWindow(s_->dpy), SubstructureNotifyMask);
  // Waits until the server has handled the selection, so a window created after this returns is
  // reported.
  XSync(s_->dpy, False);
}

void XWatch::watch_damage(unsigned long window) {
  // NonEmpty reports only the step from no damage to some, so a burst of drawing gives one event.
  s_->damage = XDamageCreate(s_->dpy, window, XDamageReportNonEmpty);
  XFlush(s_->dpy);
  s_->damaged_window = window;
}

void XWatch::clear_damage() {
  if (s_->damage == 0) return;
  // None, None empties the whole damage region, which arms the next report.
  XDamageSubtract(s_->dpy, s_->damage, None, None);
  XFlush(s_->dpy);
}

// No modifier is pressed with the key, so on a usual layout XK_A sends the same key as XK_a.
// CurrentTime is 0 and stands in the delay argument: no wait before either event.
void XWatch::send_key(unsigned long keysym) {
  Display* dpy = s_->dpy;
  const KeyCode code = XKeysymToKeycode(dpy, keysym);
  XTestFakeKeyEvent(dpy, code, True, CurrentTime);
  XTestFakeKeyEvent(dpy, code, False, CurrentTime);
  XFlush(dpy);
}

std::optional<XEventSeen> XWatch::next_event(Clock::time_point deadline) {
  Display* dpy = s_->dpy;
  for (;;) {
    // Drains Xlib's queue before poll(), which sees only the socket and would sleep over events
    // already read into memory. XPending also flushes pending requests. An event already waiting
    // is returned even when the deadline has passed.
    while (XPending(dpy) > 0) {
      XEvent e;
      XNextEvent(dpy, &e);
      const auto at = Clock::now();
      if (e.type == s_->damage_event) {
        // The drawable lies where XAnyEvent keeps its window, so e.xany.window below is the same
        // id. Damage to another drawable is dropped and the loop goes on.
        if (reinterpret_cast<const XDamageNotifyEvent&>(e).drawable == s_->damaged_window)
          return XEventSeen{XEventSeen::Kind::kDamaged, e.xany.window, 0, 0, at};
      } else if (e.type == CreateNotify && !e.xcreatewindow.override_redirect) {
        return XEventSeen{XEventSeen::Kind::kCreated, e.xcreatewindow.window, e.xcreatewindow.width,
                          e.xcreatewindow.height, at};
      } else if (e.type == MapNotify) {
        return XEventSeen{XEventSeen::Kind::kMapped, e.xmap.window, 0, 0, at};
      } else if (e.type == UnmapNotify) {
        return XEventSeen{XEventSeen::Kind::kUnmapped, e.xunmap.window, 0, 0, at};
      } else if (e.type == DestroyNotify) {
        // The server frees a damage object together with its window; zeroing the id keeps
        // clear_damage from naming it afterwards.
        if (e.xdestroywindow.window == s_->damaged_window) s_->damaged_window = 0, s_->damage = 0;
        return XEventSeen{XEventSeen::Kind::kDestroyed, e.xdestroywindow.window, 0, 0, at};
      }
    }
    // Rounded down to whole milliseconds: with 0.6 ms left this is 0 and the wait ends.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return std::nullopt;
    pollfd p{ConnectionNumber(dpy), POLLIN, 0};
    poll(&p, 1, static_cast<int>(left));
  }
}

bool XWatch::capture(unsigned long window, Capture& out) {
  Display* dpy = s_->dpy;
  XWindowAttributes a;
  g_last_error = 0;
  if (!XGetWindowAttributes(dpy, window, &a) || g_last_error != 0 || a.map_state != IsViewable) return false;
  // The segment fits one window size, so it is reused until the width or height changes.
  if (s_->image == nullptr || s_->image_w != a.width || s_->image_h != a.height) {
    s_->free_image();
    s_->image = XShmCreateImage(dpy, a.visual, static_cast<unsigned>(a.depth), ZPixmap, nullptr, &s_->shm,
                                static_cast<unsigned>(a.width), static_cast<unsigned>(a.height));
    if (s_->image == nullptr) return false;
    s_->shm.shmid =
        shmget(IPC_PRIVATE, static_cast<std::size_t>(s_->image->bytes_per_line) * a.height, IPC_CREAT | 0600);
    // The image was created without data, so it is pointed at the same mapping the server will
    // fill.
    s_->shm.shmaddr = s_->image->data = static_cast<char*>(shmat(s_->shm.shmid, nullptr, 0));
    s_->shm.readOnly = False;
    XShmAttach(dpy, &s_->shm);
    // The server must have attached before the segment is marked for removal, as some systems
    // refuse new attachments after that.
    XSync(dpy, False);
    shmctl(s_->shm.shmid, IPC_RMID, nullptr);  // freed once both sides detach
    s_->image_w = a.width;
    s_->image_h = a.height;
  }
  // Pixels are copied below without conversion, so the layout must already be 0xRRGGBB in 32 bits.
  if (s_->image->bits_per_pixel != 32 || s_->image->red_mask != 0xFF0000 || s_->image->green_mask != 0xFF00 ||
      s_->image->blue_mask != 0xFF) {
    throw std::runtime_error("the X screen is not 24-bit TrueColor");
  }
  // The window can vanish after the attribute check, so the error code is tested afresh for this
  // request.
  g_last_error = 0;
  if (!XShmGetImage(dpy, window, s_->image, 0, 0, AllPlanes) || g_last_error != 0) return false;
  out.width = a.width;
  out.height = a.height;
  out.pixels.resize(static_cast<std::size_t>(a.width) * static_cast<std::size_t>(a.height));
  for (int y = 0; y < a.height; ++y) {
    // Steps by bytes_per_line, since a row may be padded beyond width * 4 bytes.
    const auto* row = reinterpret_cast<const std::uint32_t*>(s_->image->data + static_cast<std::ptrdiff_t>(y) *
                                                                                   s_->image->bytes_per_line);
    // The top byte carries no colour and may hold anything: 0xFF336699 becomes 0x336699.
    for (int x = 0; x < a.width; ++x) out.pixels[static_cast<std::size_t>(y) * a.width + x] = row[x] & 0xFFFFFF;
  }
  return true;
}

}  // namespace course::bench
