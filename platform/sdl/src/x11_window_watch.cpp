/*
 * Remembers one X window id and compares both X errors and SDL events with it. WatchX11Window has
 * to run first: it stores the id, puts OnXError in front of the existing handler and turns on
 * system events. Until then the id is 0 and no event matches.
 */
#include "x11_window_watch.h"

#include "x11_window_of.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace autorun::platform::sdl {
namespace {

// Xlib's error handler is one for the process.
::Window g_watched = 0;
XErrorHandler g_next_handler = nullptr;

int OnXError(Display* display, XErrorEvent* error) {
    // Requests on the window once it is gone fail; that is expected.
    if (g_watched != 0 && error->resourceid == g_watched &&
        (error->error_code == BadWindow || error->error_code == BadDrawable ||
         error->error_code == BadMatch)) {
        return 0;
    }
    return g_next_handler != nullptr ? g_next_handler(display, error) : 0;
}

}  // namespace

void WatchX11Window(SDL_Window* window) {
    Display* display = nullptr;
    ::Window xwindow = 0;
    if (!X11WindowOf(window, &display, &xwindow)) return;
    g_watched = xwindow;
    // Installed once only: a second call would get OnXError back as the previous handler, and
    // forwarding would then recurse without end.
    if (g_next_handler == nullptr) {
        g_next_handler = XSetErrorHandler(OnXError);
    }
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

bool IsWatchedX11WindowDestroyed(const SDL_Event& event) {
    if (event.type != SDL_SYSWMEVENT || event.syswm.msg == nullptr ||
        event.syswm.msg->subsystem != SDL_SYSWM_X11)
        return false;
    const XEvent& x = event.syswm.msg->msg.x11.event;
    return g_watched != 0 && x.type == DestroyNotify && x.xdestroywindow.window == g_watched;
}

}  // namespace autorun::platform::sdl
