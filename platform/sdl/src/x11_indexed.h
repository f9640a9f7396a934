// Showing windows on an 8-bit PseudoColor X screen, where SDL has no
// renderer and no window surface: the screen's palette indices go to the
// window as they are, through an X image, and the system palette is the
// window's own colormap. That is the display the palette path of the Win32
// layer exists for, so a window shown this way matches the headless palette
// display pixel for pixel.
#ifndef AUTORUN_PLATFORM_SDL_X11_INDEXED_H
#define AUTORUN_PLATFORM_SDL_X11_INDEXED_H

#include <platform/backend.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

namespace autorun::platform::sdl {

// The id of the X visual new windows must use when the X screen that
// `window` is on has an 8-bit PseudoColor default visual with 256 entries;
// 0 for any other display.
unsigned long IndexedX11Visual(SDL_Window* window);

class X11IndexedWindow {
public:
    // Takes over the drawing of an SDL window made with that visual; NULL,
    // with the reason in *why, when its visual is not such a one.
    static std::unique_ptr<X11IndexedWindow> Attach(SDL_Window* window, std::string* why);
    ~X11IndexedWindow();
    X11IndexedWindow(const X11IndexedWindow&) = delete;
    X11IndexedWindow& operator=(const X11IndexedWindow&) = delete;

    // The window's colours: entry i is the colour of pixel value i.
    void SetPalette(const PALETTEENTRY (&palette)[256]);
    // Copies `area` of the screen (screen coordinates, stored on the screen)
    // to the window, which is `window_rect` on the screen.
    void Put(const Screen& screen, const RECT& window_rect, const RECT& area);

private:
    struct Impl;
    explicit X11IndexedWindow(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace autorun::platform::sdl

#endif
