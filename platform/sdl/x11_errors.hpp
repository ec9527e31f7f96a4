// SDL 2.26 on X11 can wake its own event wait by sending an event, over a second connection,
// to a window that is being destroyed at that moment (the window closes while the wait is
// being woken). The X server then reports the window gone, and Xlib's default handler
// would end the program with status 1 instead of 0. Such reports are ignored; every other
// X error goes on to the handler that was there before.
#pragma once

namespace course::sdl {

// Call before SDL starts: SDL chains its own handler to the one it finds, and puts that one
// back just before it closes its connections, which is when such a report arrives.
#if defined(COURSE_SDL_X11)
void tolerate_late_wakeup_errors();
#else
inline void tolerate_late_wakeup_errors() {}
#endif

}  // namespace course::sdl
