// The desktop window: it covers the screen and is painted first.
#include "user32/desktop_window.h"

#include "shared/session.h"
#include "user32/paint.h"
#include "user32/window_class.h"
#include "user32/window_create.h"

namespace autorun::platform::win {

void CreateDesktopWindow() {
    const Screen& screen = *CurrentScreen();
    State& s = WindowSystem();
    s.desktop_brush = CreateSolidBrush(RGB(0, 128, 128));
    RegisterSystemClasses();
    HWND d = CreateWindowExA(0, "#32769", "", WS_POPUP | WS_CLIPCHILDREN, 0, 0, screen.width, screen.height,
                             nullptr, nullptr, nullptr, nullptr);
    s.desktop = d;
    if (Window* w = FindWindowByHandle(d)) {
        w->style |= WS_VISIBLE;
        InvalidateClient(w, nullptr, true, false, false);
    }
}

}  // namespace autorun::platform::win
