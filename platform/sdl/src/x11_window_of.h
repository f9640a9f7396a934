// The X display and window behind an SDL window, for the parts of the
// backend that talk to X themselves.
#ifndef AUTORUN_PLATFORM_SDL_X11_WINDOW_OF_H
#define AUTORUN_PLATFORM_SDL_X11_WINDOW_OF_H

#include <SDL.h>
#include <X11/Xlib.h>

namespace autorun::platform::sdl {

// False when the window is not on X.
bool X11WindowOf(SDL_Window* window, Display** display, ::Window* xwindow);

}  // namespace autorun::platform::sdl

#endif
