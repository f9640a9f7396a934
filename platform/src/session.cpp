// The installed backend and the reset of the whole window system.
#include "gdi_internal.h"
#include "window_system.h"

namespace autorun::platform {

void Screen::Resize(int w, int h, DisplayKind k) {
    width = w > 0 ? w : 0;
    height = h > 0 ? h : 0;
    kind = k;
    ++generation;
    const size_t n = static_cast<size_t>(width) * static_cast<size_t>(height);
    if (kind == DisplayKind::TrueColor) {
        rgb.assign(n, 0);
        index.clear();
    } else {
        index.assign(n, 0);
        rgb.clear();
    }
}

uint32_t Screen::PixelRGB(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    const size_t at = static_cast<size_t>(y) * width + x;
    if (kind == DisplayKind::TrueColor) return at < rgb.size() ? rgb[at] & 0xFFFFFF : 0;
    if (at >= index.size()) return 0;
    const PALETTEENTRY& e = system_palette[index[at]];
    return (uint32_t(e.peRed) << 16) | (uint32_t(e.peGreen) << 8) | e.peBlue;
}

void InstallBackend(std::unique_ptr<Backend> backend) {
    win::State& s = win::W();
    win::ResetWindowSystem();
    s.owned = std::move(backend);
    s.backend = s.owned.get();
    ResetGdi(s.backend);
    if (s.backend) {
        // The desktop covers the screen and is painted first.
        s.desktop_brush = CreateSolidBrush(RGB(0, 128, 128));
        win::RegisterSystemClasses();
        Screen& screen = s.backend->screen();
        HWND d = CreateWindowExA(0, "#32769", "", WS_POPUP | WS_CLIPCHILDREN, 0, 0, screen.width,
                                 screen.height, nullptr, nullptr, nullptr, nullptr);
        s.desktop = d;
        win::Window* w = win::Find(d);
        if (w) {
            w->style |= WS_VISIBLE;
            win::InvalidateClient(w, nullptr, true, false, false);
        }
    }
}

Backend* CurrentBackend() {
    return win::W().backend;
}

void UninstallBackend() {
    win::ResetWindowSystem();
    win::W().owned.reset();
    win::W().backend = nullptr;
}

}  // namespace autorun::platform

namespace autorun::platform::win {

State& W() {
    // Never destroyed: static destructors of the program may still call in.
    static State* state = new State;
    return *state;
}

Backend* B() {
    return W().backend;
}

uint64_t Now() {
    return B() ? B()->NowMs() : 0;
}

uintptr_t NextHandleValue() {
    static uintptr_t next = 0x10000;
    next += 4;
    return next;
}

void ResetWindowSystem() {
    State& s = W();
    // Handles of the previous session become unknown; no window procedure runs.
    s.windows.clear();
    s.classes.clear();
    s.next_atom = 0xC000;
    s.desktop = s.focus = s.active = s.capture = nullptr;
    s.posted.clear();
    s.input.clear();
    s.raw_input.clear();
    s.quit = false;
    s.quit_code = 0;
    s.timers.clear();
    s.next_thread_timer = 1;
    s.icons.clear();
    s.resource_icons.clear();
    s.cursor = nullptr;
    s.cursor_pos = {0, 0};
    s.buttons = 0;
    s.last_click_valid = false;
    s.last_message_time = 0;
    s.last_message_pos = 0;
    s.desktop_brush = nullptr;
}

}  // namespace autorun::platform::win
