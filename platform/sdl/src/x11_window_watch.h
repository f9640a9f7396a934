// Another X client may destroy the menu's window (a window manager's kill,
// `xdotool windowclose`). Xlib's default answer to the errors that the
// window's later requests then cause is to end the process with status 1;
// the menu should end as when its window is closed instead. This watches one
// SDL window on X: it tells when the window was destroyed, and keeps errors
// about the window from ending the process.
#ifndef AUTORUN_PLATFORM_SDL_X11_WINDOW_WATCH_H
#define AUTORUN_PLATFORM_SDL_X11_WINDOW_WATCH_H

#include <SDL.h>

namespace autorun::platform::sdl {

// Starts watching `window` (nothing happens off X). SDL then reports the X
// events of its windows as SDL_SYSWMEVENT.
void WatchX11Window(SDL_Window* window);

// True when the event says that the watched window was destroyed.
bool IsWatchedX11WindowDestroyed(const SDL_Event& event);

}  // namespace autorun::platform::sdl

#endif
