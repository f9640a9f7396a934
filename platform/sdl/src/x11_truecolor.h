// Showing windows on an X screen whose true-colour visual SDL cannot draw
// into (30 bits a pixel: SDL knows no such framebuffer format): the pixels
// are put into the window through an X image in the visual's own format.
#ifndef AUTORUN_PLATFORM_SDL_X11_TRUECOLOR_H
#define AUTORUN_PLATFORM_SDL_X11_TRUECOLOR_H

#include <platform/backend.h>

#include <SDL.h>

#include <memory>
#include <string>

namespace autorun::platform::sdl {

// The id of the default visual of the X screen that `window` is on when
// that visual is TrueColor; 0 for any other display. (SDL would give its
// windows a DirectColor visual of the same depth.)
unsigned long TrueColorX11Visual(SDL_Window* window);

class X11TrueColorWindow {
public:
    // Takes over the drawing of an SDL window on such a screen; NULL, with
    // the reason in *why, when it is not on one.
    static std::unique_ptr<X11TrueColorWindow> Attach(SDL_Window* window, std::string* why);
    ~X11TrueColorWindow();
    X11TrueColorWindow(const X11TrueColorWindow&) = delete;
    X11TrueColorWindow& operator=(const X11TrueColorWindow&) = delete;

    // Copies `area` of the screen (screen coordinates, inside the screen)
    // to the window, which is `window_rect` on the screen; a palette
    // screen's pixels take their colours from `palette`.
    void Put(const Screen& screen, const PALETTEENTRY (&palette)[256], const RECT& window_rect,
             const RECT& area);

private:
    struct Impl;
    explicit X11TrueColorWindow(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace autorun::platform::sdl

#endif
