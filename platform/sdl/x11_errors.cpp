#include "platform/sdl/x11_errors.hpp"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace course::sdl {

namespace {

XErrorHandler previous_handler = nullptr;

int on_x_error(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  return previous_handler != nullptr ? previous_handler(display, error) : 0;
}

}  // namespace

void tolerate_late_wakeup_errors() {
  if (previous_handler == nullptr) previous_handler = XSetErrorHandler(&on_x_error);
}

}  // namespace course::sdl
