// Activation, keyboard focus, mouse capture and enabled state.
#include "shared/session.h"
#include "user32/window_create.h"
#include "user32/window_find.h"
#include "user32/window_geometry.h"
#include "user32/window_show.h"
#include "user32/window_system.h"

#include <algorithm>

using namespace autorun::platform::win;

HWND WINAPI SetActiveWindow(HWND hwnd) {
    State& s = WindowSystem();
    HWND top = hwnd ? TopLevelOf(hwnd) : nullptr;
    if (hwnd && !top) return nullptr;
    HWND old = s.active;
    if (old == top) return old;
    if (old && FindWindowByHandle(old))
        SendMessageA(old, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(top));
    s.active = top;
    if (Window* w = FindWindowByHandle(top)) {
        // The active window comes to the top of the stack.
        Window* d = Desktop();
        auto& c = d->children;
        if (!c.empty() && c.back() != top) {
            c.erase(std::remove(c.begin(), c.end(), top), c.end());
            c.push_back(top);
            if (IsVisibleChain(w)) InvalidateTree(w, WindowScreenRect(w));
        }
        SendMessageA(top, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(old));
    }
    return old;
}

HWND WINAPI GetActiveWindow(void) {
    return WindowSystem().active;
}

BOOL WINAPI SetForegroundWindow(HWND hwnd) {
    if (!FindWindowByHandle(hwnd)) return RaiseDesktopWindow(hwnd) ? TRUE : FALSE;
    SetActiveWindow(hwnd);
    return TRUE;
}

HWND WINAPI GetForegroundWindow(void) {
    return WindowSystem().active;
}

HWND WINAPI SetFocus(HWND hwnd) {
    State& s = WindowSystem();
    if (hwnd && !FindWindowByHandle(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    const HWND original = s.focus;
    if (hwnd == original) return original;
    if (hwnd) {
        HWND top = TopLevelOf(hwnd);
        if (top && top != s.active) SetActiveWindow(top);
        if (!FindWindowByHandle(hwnd)) return original;
    }
    HWND old = s.focus;
    if (old == hwnd) return original;
    s.focus = hwnd;
    if (old && FindWindowByHandle(old)) SendMessageA(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    if (hwnd && s.focus == hwnd) SendMessageA(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    return original;
}

HWND WINAPI GetFocus(void) {
    return WindowSystem().focus;
}

HWND WINAPI SetCapture(HWND hwnd) {
    State& s = WindowSystem();
    HWND old = s.capture;
    if (FindWindowByHandle(hwnd)) s.capture = hwnd;
    return old;
}

BOOL WINAPI ReleaseCapture(void) {
    WindowSystem().capture = nullptr;
    return TRUE;
}

HWND WINAPI GetCapture(void) {
    return WindowSystem().capture;
}

BOOL WINAPI EnableWindow(HWND hwnd, BOOL enable) {
    Window* w = FindWindowByHandle(hwnd);
    if (!w) return FALSE;
    const BOOL was_disabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
    if (!enable == !!was_disabled) return was_disabled;
    if (enable) {
        w->style &= ~WS_DISABLED;
    } else {
        w->style |= WS_DISABLED;
        State& s = WindowSystem();
        if (s.focus && (s.focus == hwnd || IsChild(hwnd, s.focus))) SetFocus(nullptr);
        if (s.capture == hwnd) s.capture = nullptr;
    }
    SendMessageA(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return was_disabled;
}

BOOL WINAPI IsWindowEnabled(HWND hwnd) {
    Window* w = FindWindowByHandle(hwnd);
    return w && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}
