// The session: the installed backend and all the state of the Win32 layer,
// replaced whole when a backend is installed.
#include "session.h"

#include "gdi_internal.h"

#include <unistd.h>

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
    // The new session is in place before the old one is destroyed, so code that asks for the
    // current session during the destruction gets a live one.
    Current() = fresh.release();
    previous.reset();
}

}  // namespace

// The maps hold plain descriptors, which nothing closes when the maps go. A negative lock_fd means
// there is no lock file to close.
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
    // A NULL backend leaves an empty session, the same state as after UninstallBackend.
    if (!b) return;
    Screen& screen = b->screen();
    ShowSystemPaletteOn(screen);
    // The desktop covers the screen and is painted first.
    win::State& s = win::WindowSystem();
    // The order matters: RegisterSystemClasses copies this brush into the desktop class, and the
    // window below can only be created once that class exists.
    s.desktop_brush = CreateSolidBrush(RGB(0, 128, 128));
    win::RegisterSystemClasses();
    HWND d = CreateWindowExA(0, "#32769", "", WS_POPUP | WS_CLIPCHILDREN, 0, 0, screen.width, screen.height,
                             nullptr, nullptr, nullptr, nullptr);
    s.desktop = d;
    if (win::Window* w = win::Find(d)) {
        // Created without WS_VISIBLE, the desktop is shown only now that s.desktop names it.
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
