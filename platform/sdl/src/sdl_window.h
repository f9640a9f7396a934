// The SDL window that shows one top-level window: the screen area under its
// rectangle, its title and icon. Changed areas are collected and presented
// together, so the intermediate steps of one repaint never reach the display.
#ifndef AUTORUN_PLATFORM_SDL_WINDOW_H
#define AUTORUN_PLATFORM_SDL_WINDOW_H

#include <platform/backend.h>

#include "x11_indexed.h"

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

    // The top-level window shown; NULL before the first one or after it is destroyed.
    HWND hwnd() const { return hwnd_; }
    // Follows the top-level window's state; the first call attaches to it.
    void Update(const TopLevelState& state);

    // Screen position of the window's (0, 0).
    POINT origin() const { return {rect_.left, rect_.top}; }
    Uint32 sdl_id() const { return window_ == nullptr ? 0 : SDL_GetWindowID(window_); }

    void MarkDirty(const RECT& screen_rect);
    void MarkAllDirty() { MarkDirty(rect_); }
    bool dirty() const { return dirty_.right > dirty_.left && dirty_.bottom > dirty_.top; }
    // Copies the changed part of the screen to the window and presents it.
    void Flush(const Screen& screen);

private:
    bool Create();
    void Destroy();
    bool MakeTexture();
    void SetIcon(const IconImage& icon);
    void FlushIndexed(const Screen& screen);

    HWND hwnd_ = nullptr;
    RECT rect_ = {0, 0, 0, 0};
    bool shown_ = false;
    std::string title_;
    std::vector<uint32_t> icon_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    RECT dirty_ = {0, 0, 0, 0};
    std::vector<uint32_t> staging_;   // palette display: the window's pixels as RGB
    PALETTEENTRY palette_[256] = {};  // the system palette the window was last drawn with
    bool indexed_x11_ = false;
    std::unique_ptr<X11IndexedWindow> indexed_;
    bool indexed_palette_set_ = false;
    std::string error_;  // why the window could not be made
};

}  // namespace autorun::platform::sdl

#endif
