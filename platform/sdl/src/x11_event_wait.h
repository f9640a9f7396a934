// Waiting on the X connection itself. SDL reads the connection on every
// look at its queue, and each read that finds nothing fails; a window that
// wakes ten times a second would fail dozens of reads a tick. Asking SDL to
// read once per wake-up and sleeping in poll() on the connection's socket
// until the next deadline leaves only the reads the X protocol needs.
#ifndef AUTORUN_PLATFORM_SDL_X11_EVENT_WAIT_H
#define AUTORUN_PLATFORM_SDL_X11_EVENT_WAIT_H

#include <SDL.h>

namespace autorun::platform::sdl {

class X11EventWait {
public:
    // Takes the connection of the X display `window` is on; false (and
    // nothing to wait on) when SDL's video driver is not X11.
    bool Attach(SDL_Window* window);
    bool attached() const { return display_ != nullptr; }
    // Xlib holds events it has already read off the socket (a reply waited
    // for reads what came before it): poll() would not wake for those.
    bool EventsRead() const;
    // Sends what Xlib still holds of SDL's requests. Xlib reads the
    // connection while it flushes, so only when something was asked.
    void Flush() const;
    // Sleeps until the connection can be read, a signal arrives or
    // timeout_ms passes (-1: no limit). False when the time ran out with
    // nothing to read: then SDL has nothing new either.
    bool Wait(int timeout_ms) const;

private:
    void* display_ = nullptr;  // Display*, which Xlib's header would bring in with its macros
    int fd_ = -1;
};

}  // namespace autorun::platform::sdl

#endif
