/*
 * Asks SDL for a window's native handles and hands on the X ones; a null window or another
 * subsystem gives false.
 */
#include "x11_window_of.h"

#include <SDL_syswm.h>

namespace autorun::platform::sdl {

bool X11WindowOf(SDL_Window* window, Display** display, ::Window* xwindow) {
    SDL_SysWMinfo info;
    // SDL reads this version to know the structure's layout, so it must be set before the query.
    SDL_VERSION(&info.version);
    if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    *display = info.info.x11.display;
    *xwindow = info.info.x11.window;
    return *display != nullptr;
}

}  // namespace autorun::platform::sdl
