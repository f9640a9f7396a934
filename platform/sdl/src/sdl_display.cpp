#include "sdl_display.h"

#include "x11_indexed.h"
#include "x11_truecolor.h"

#include <SDL.h>

#include <cstdio>

namespace autorun::platform::sdl {

bool ProbeDisplay(DisplayAbility* ability, std::string* error) {
    *ability = DisplayAbility();
    SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS);
    if (probe == nullptr) {
        *error = std::string("the display is open, but no window can be made on it: ") + SDL_GetError();
        return false;
    }
    bool ok = true;
    if (const unsigned long visual = IndexedX11Visual(probe)) {
        // SDL would give its windows an 8-bit DirectColor visual, on which
        // it cannot draw either; the screen's own PseudoColor visual takes
        // the palette indices as they are.
        char id[32];
        std::snprintf(id, sizeof id, "0x%lx", visual);
        SDL_SetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID, id);
        ability->indexed_x11 = true;
    } else if (SDL_GetWindowSurface(probe) != nullptr) {
        // The window's software framebuffer is what the menu draws into.
    } else if (const unsigned long truecolor = TrueColorX11Visual(probe)) {
        // A 30-bit screen: SDL knows no framebuffer format for it, and X
        // images in the screen's own visual show the pixels.
        char id[32];
        std::snprintf(id, sizeof id, "0x%lx", truecolor);
        SDL_SetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID, id);
        ability->truecolor_x11 = true;
    } else {
        *error = std::string("the display is open, but nothing can be shown on it: ") + SDL_GetError();
        ok = false;
    }
    SDL_DestroyWindow(probe);
    return ok;
}

}  // namespace autorun::platform::sdl
