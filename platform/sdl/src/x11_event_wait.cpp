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
    return display_ != nullptr && XEventsQueued(static_cast<Display*>(display_), QueuedAlready) > 0;
}

void X11EventWait::Wait(int timeout_ms) const {
    if (fd_ < 0) return;
    // Requests still in Xlib's buffer would otherwise wait with us.
    XFlush(static_cast<Display*>(display_));
    pollfd p = {fd_, POLLIN, 0};
    // Whatever ends the wait (input, a signal, the time), the caller pumps.
    (void)poll(&p, 1, timeout_ms);
}

}  // namespace autorun::platform::sdl
