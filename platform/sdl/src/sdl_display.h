// What SDL's display can show, found out once at start with a hidden window:
// true colour through the window's software framebuffer, or palette indices on an 8-bit
// PseudoColor X screen (x11_indexed.h), or X images on a true-colour X screen
// whose pixels SDL has no format for (x11_truecolor.h), or nothing at all.
#ifndef AUTORUN_PLATFORM_SDL_SDL_DISPLAY_H
#define AUTORUN_PLATFORM_SDL_SDL_DISPLAY_H

#include <string>

namespace autorun::platform::sdl {

struct DisplayAbility {
    bool indexed_x11 = false;    // windows are drawn through X11IndexedWindow
    bool truecolor_x11 = false;  // windows are drawn through X11TrueColorWindow
};

// False, with a one-line reason in *error, when a display is open but the
// menu could not be seen on it. On an indexed X screen, it also makes SDL
// create its windows with the screen's default visual.
bool ProbeDisplay(DisplayAbility* ability, std::string* error);

}  // namespace autorun::platform::sdl

#endif
