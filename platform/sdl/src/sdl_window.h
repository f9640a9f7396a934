// The SDL window that shows one top-level window: the screen area under its
// rectangle, its title and icon. Changed areas are collected and presented
// together, so the intermediate steps of one repaint never reach the display.
// The pixels go straight into SDL's software framebuffer of the window, and
// only the changed rectangles are sent to the display: an idle window sends
// nothing, a hover one button.
#ifndef AUTORUN_PLATFORM_SDL_SDL_WINDOW_H
#define AUTORUN_PLATFORM_SDL_SDL_WINDOW_H

#include <platform/backend.h>

#include "x11_indexed.h"
#include "x11_truecolor.h"

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace autorun::platform::sdl {

class SdlWindow {
public:
    SdlWindow() = default;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;
    ~SdlWindow();

    // Windows go to an 8-bit PseudoColor X screen (see x11_indexed.h).
    void UseIndexedX11() { indexed_x11_ = true; }
    // Windows go to a true-colour X screen SDL cannot draw on (see x11_truecolor.h).
    void UseTrueColorX11() { truecolor_x11_ = true; }

    // The top-level window shown; NULL before the first one or after it is destroyed.
    HWND hwnd() const { return hwnd_; }
    // Follows the top-level window's state; the first call attaches to it.
    void Update(const TopLevelState& state);

    bool shown() const { return shown_; }
    // The window has shown pixels since it was last shown.
    bool presented() const { return presented_; }
    // Screen position of the window's (0, 0).
    POINT origin() const { return {rect_.left, rect_.top}; }
    SDL_Window* sdl_window() const { return window_; }
    Uint32 sdl_id() const { return window_ == nullptr ? 0 : SDL_GetWindowID(window_); }

    void MarkDirty(const RECT& screen_rect);
    void MarkAllDirty() { MarkDirty(rect_); }
    bool dirty() const { return !dirty_.empty(); }
    // Copies the changed parts of the screen to the window and presents
    // them. When the screen keeps just the window's pixels, in the
    // framebuffer's format, they are lent to the framebuffer (ScreenPixels)
    // and only presented.
    void Flush(Screen& screen);
    // Lends the screen's pixels to the framebuffer as soon as the window
    // has one, before they are drawn on: they are then never kept twice.
    void LendFramebuffer(Screen& screen);

private:
    // More changed rectangles than this are presented as the one around them.
    static constexpr size_t kMaxDirtyRects = 8;

    bool Create();
    void Destroy();
    void SetIcon(const IconImage& icon);
    void FlushIndexed(const Screen& screen);
    void FlushTrueColorX11(const Screen& screen);
    // The window's framebuffer at the window's size, with the screen's
    // pixels lent to it where they can be; NULL while the size is changing.
    SDL_Surface* Framebuffer(Screen& screen);
    // The screen's pixels back from the framebuffer, before SDL replaces or frees it.
    void ReturnPixels();
    // Copies screen rectangle r (inside the window and stored on the screen) into the
    // framebuffer, whose pixel format is XRGB8888.
    void CopyToFramebuffer(const Screen& screen, const RECT& r, SDL_Surface* framebuffer);

    HWND hwnd_ = nullptr;
    RECT rect_ = {0, 0, 0, 0};
    bool shown_ = false;
    bool presented_ = false;
    std::string title_;
    std::string class_name_;  // the Win32 class, which other processes' FindWindow looks for
    std::vector<uint32_t> icon_;
    SDL_Window* window_ = nullptr;
    // The window's pixels as XRGB8888 when its framebuffer has another
    // format, converted by SDL on the way.
    SDL_Surface* staging_ = nullptr;
    std::vector<RECT> dirty_;         // screen coordinates, inside rect_; none overlap
    PALETTEENTRY palette_[256] = {};  // the system palette the window was last drawn with
    bool indexed_x11_ = false;
    std::unique_ptr<X11IndexedWindow> indexed_;
    bool indexed_palette_set_ = false;
    bool truecolor_x11_ = false;
    std::unique_ptr<X11TrueColorWindow> truecolor_;
    std::string error_;            // why the window could not be made
    Screen* lent_to_ = nullptr;    // whose pixels the framebuffer holds
    int lent_w_ = 0, lent_h_ = 0;  // the framebuffer's size then
};

}  // namespace autorun::platform::sdl

#endif
