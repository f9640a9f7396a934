/*
 * Finds the X connection under an SDL window and sleeps in poll() on its socket, while EventsRead
 * and Flush deal with what Xlib holds in memory, which the socket cannot show.
 */
#include "x11_event_wait.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>

namespace autorun::platform::sdl {

bool X11EventWait::Attach(SDL_Window* window) {
    display_ = nullptr;
    fd_ = -1;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 ||
        info.info.x11.display == nullptr)
        return false;
    display_ = info.info.x11.display;
    fd_ = ConnectionNumber(info.info.x11.display);
    return true;
}

bool X11EventWait::EventsRead() const {
    // QueuedAlready counts the events in memory without reading the socket or flushing.
    return display_ != nullptr && XEventsQueued(static_cast<Display*>(display_), QueuedAlready) > 0;
}

void X11EventWait::Flush() const {
    if (display_ != nullptr) XFlush(static_cast<Display*>(display_));
}

bool X11EventWait::Wait(int timeout_ms) const {
    // Not attached: returns at once, without sleeping.
    if (fd_ < 0) return true;
    pollfd p = {fd_, POLLIN, 0};
    return poll(&p, 1, timeout_ms) != 0;  // input, or a signal (-1, EINTR) that SDL turns into an event
}

}  // namespace autorun::platform::sdl
