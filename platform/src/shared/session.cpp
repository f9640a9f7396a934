// The session: the installed backend and all the state of the Win32 layer,
// replaced whole when a backend is installed.
#include "shared/session.h"

#include "gdi32/gdi_internal.h"
#include "user32/paint.h"
#include "user32/window_class.h"
#include "user32/window_create.h"

#include <unistd.h>

#include <algorithm>

namespace autorun::platform {

void Screen::Resize(int w, int h, DisplayKind k, bool sparse_screen) {
    width = w > 0 ? w : 0;
    height = h > 0 ? h : 0;
    kind = k;
    sparse = sparse_screen;
    stored = {0, 0, 0, 0};
    rgb.clear();
    index.clear();
    ++generation;
    Store(sparse ? RECT{0, 0, 0, 0} : RECT{0, 0, width, height});
}

void Screen::Store(const RECT& area) {
    RECT r = {std::max<LONG>(area.left, 0), std::max<LONG>(area.top, 0), std::min<LONG>(area.right, width),
              std::min<LONG>(area.bottom, height)};
    if (r.left >= r.right || r.top >= r.bottom) r = {0, 0, 0, 0};
    if (r.left == stored.left && r.top == stored.top && r.right == stored.right && r.bottom == stored.bottom)
        return;
    ++generation;
    const size_t w = size_t(r.right - r.left), n = w * size_t(r.bottom - r.top);
    ScreenPixels new_rgb;
    std::vector<uint8_t> new_index;
    if (kind == DisplayKind::TrueColor)
        new_rgb.Reset(n);
    else
        new_index.assign(n, 0);
    // The rows both areas share move over.
    const LONG left = std::max(r.left, stored.left), right = std::min(r.right, stored.right);
    for (LONG y = std::max(r.top, stored.top); y < std::min(r.bottom, stored.bottom) && left < right; ++y) {
        const size_t from = At(left, y), to = size_t(y - r.top) * w + size_t(left - r.left);
        if (kind == DisplayKind::TrueColor && from < rgb.size())
            std::copy_n(rgb.data() + from, right - left, new_rgb.data() + to);
        else if (kind == DisplayKind::Palette && from < index.size())
            std::copy_n(index.begin() + from, right - left, new_index.begin() + to);
    }
    std::swap(rgb, new_rgb);
    index.swap(new_index);
    stored = r;
}

uint32_t Screen::PixelRGB(int x, int y) const {
    if (!Stores(x, y)) return 0;
    const size_t at = At(x, y);
    if (kind == DisplayKind::TrueColor) return at < rgb.size() ? rgb[at] & 0xFFFFFF : 0;
    if (at >= index.size()) return 0;
    const PALETTEENTRY& e = system_palette[index[at]];
    return (uint32_t(e.peRed) << 16) | (uint32_t(e.peGreen) << 8) | e.peBlue;
}

namespace {

// Never destroyed: static destructors of the program may still call in.
Session*& Current() {
    static Session* session = new Session;
    return session;
}

// Makes `fresh` the current session, then ends the previous one whole: its
// windows, objects and handles become unknown, and no window procedure runs.
void Replace(std::unique_ptr<Session> fresh) {
    std::unique_ptr<Session> previous(Current());
    Current() = fresh.release();
    previous.reset();
}

}  // namespace

Session::~Session() {
    for (const auto& file : files) close(file.second);
    for (const auto& object : named_objects)
        if (object.second.lock_fd >= 0) close(object.second.lock_fd);
}

Session& CurrentSession() {
    return *Current();
}

void InstallBackend(std::unique_ptr<Backend> backend) {
    auto fresh = std::make_unique<Session>();
    fresh->backend = std::move(backend);
    Replace(std::move(fresh));
    Backend* b = CurrentBackend();
    if (!b) return;
    Screen& screen = b->screen();
    ShowSystemPaletteOn(screen);
    // The desktop covers the screen and is painted first.
    win::State& s = win::WindowSystem();
    s.desktop_brush = CreateSolidBrush(RGB(0, 128, 128));
    win::RegisterSystemClasses();
    HWND d = CreateWindowExA(0, "#32769", "", WS_POPUP | WS_CLIPCHILDREN, 0, 0, screen.width, screen.height,
                             nullptr, nullptr, nullptr, nullptr);
    s.desktop = d;
    if (win::Window* w = win::FindWindowByHandle(d)) {
        w->style |= WS_VISIBLE;
        win::InvalidateClient(w, nullptr, true, false, false);
    }
}

Backend* CurrentBackend() {
    return CurrentSession().backend.get();
}

void UninstallBackend() {
    Replace(std::make_unique<Session>());
}

}  // namespace autorun::platform

namespace autorun::platform::win {

State& WindowSystem() {
    return CurrentSession().windows;
}

Backend* InstalledBackend() {
    return CurrentBackend();
}

uint64_t Now() {
    return InstalledBackend() ? InstalledBackend()->NowMs() : 0;
}

}  // namespace autorun::platform::win

namespace autorun::platform::gdi {

State& GdiState() {
    return CurrentSession().gdi;
}

}  // namespace autorun::platform::gdi
