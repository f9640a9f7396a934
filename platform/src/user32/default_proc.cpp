// DefWindowProc: what a window does with a message nobody handled.
#include "gdi32/gdi_internal.h"
#include "shared/session.h"
#include "user32/window_create.h"
#include "user32/window_geometry.h"
#include "user32/window_show.h"
#include "user32/window_system.h"

#include <windowsx.h>

#include <cstring>

using namespace autorun::platform;
using namespace autorun::platform::win;

namespace {

LRESULT EraseWithClassBrush(Window* w, HDC dc) {
    HBRUSH brush = w->cls ? w->cls->wc.hbrBackground : nullptr;
    COLORREF unused;
    if (!brush || !BrushColor(brush, &unused)) return 0;  // no brush: nothing is erased
    RECT r = ClientRectLocal(w);
    FillRect(dc, &r, brush);
    return 1;
}

LRESULT HitTest(Window* w, LPARAM lp) {
    POINT pt = {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    RECT client = ClientScreenRect(w), outer = WindowScreenRect(w);
    if (PtInRect(&client, pt)) return HTCLIENT;
    if (PtInRect(&outer, pt)) return HTBORDER;
    return HTNOWHERE;
}

}  // namespace

LRESULT WINAPI DefWindowProcA(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    Window* w = FindWindowByHandle(hwnd);
    if (!w) return 0;
    switch (msg) {
    case WM_NCCREATE: {
        auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lp);
        if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) w->text = cs->lpszName;
        return TRUE;
    }
    case WM_SETTEXT:
        w->text = lp ? reinterpret_cast<const char*>(lp) : "";
        NotifyTopLevel(hwnd);
        return TRUE;
    case WM_GETTEXT: {
        if (!lp || wp == 0) return 0;
        size_t n = w->text.size();
        if (n > wp - 1) n = wp - 1;
        std::memcpy(reinterpret_cast<char*>(lp), w->text.data(), n);
        reinterpret_cast<char*>(lp)[n] = '\0';
        return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(w->text.size());
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        return EraseWithClassBrush(w, reinterpret_cast<HDC>(wp));
    case WM_ICONERASEBKGND: {
        if (EraseWithClassBrush(w, reinterpret_cast<HDC>(wp))) return TRUE;
        RECT r = ClientRectLocal(w);
        if (WindowSystem().desktop_brush)
            FillRect(reinterpret_cast<HDC>(wp), &r, WindowSystem().desktop_brush);
        return TRUE;
    }
    case WM_NCPAINT:
        DrawBorder(w);
        return 0;
    case WM_NCHITTEST:
        return HitTest(w, lp);
    case WM_SETCURSOR: {
        // A parent may choose the cursor for its children first.
        if ((w->style & WS_CHILD) && w->parent && SendMessageA(w->parent, WM_SETCURSOR, wp, lp)) return TRUE;
        if (!(w = FindWindowByHandle(hwnd))) return FALSE;
        if (LOWORD(lp) == HTCLIENT && w->cls && w->cls->wc.hCursor) {
            SetCursor(w->cls->wc.hCursor);
            return TRUE;
        }
        if (LOWORD(lp) != HTCLIENT) SetCursor(LoadCursorA(nullptr, IDC_ARROW));
        return FALSE;
    }
    case WM_MOUSEACTIVATE:
        return 1;  // MA_ACTIVATE
    case WM_ACTIVATE:
        if (LOWORD(wp) != WA_INACTIVE && !(w->style & WS_MINIMIZE)) {
            HWND f = GetFocus();
            if (f != hwnd && !IsChild(hwnd, f)) SetFocus(hwnd);
        }
        return 0;
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_SETICON: {
        HICON icon = reinterpret_cast<HICON>(lp);
        HICON old;
        if (wp == ICON_BIG) {
            old = w->big_icon;
            w->big_icon = icon;
        } else {
            old = w->small_icon;
            w->small_icon = icon;
        }
        NotifyTopLevel(hwnd);
        return reinterpret_cast<LRESULT>(old);
    }
    case WM_GETICON:
        if (wp == ICON_BIG) return reinterpret_cast<LRESULT>(w->big_icon);
        if (wp == ICON_SMALL) return reinterpret_cast<LRESULT>(w->small_icon);
        return reinterpret_cast<LRESULT>(w->small_icon ? w->small_icon : w->big_icon);
    case WM_QUERYDRAGICON:
        return reinterpret_cast<LRESULT>(w->cls ? w->cls->wc.hIcon : nullptr);
    case WM_CONTEXTMENU:
    case WM_HELP:
        // Children pass these up to their parent.
        if ((w->style & WS_CHILD) && w->parent) return SendMessageA(w->parent, msg, wp, lp);
        return 0;
    default:
        return 0;
    }
}

LRESULT WINAPI CallWindowProcA(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    return proc ? proc(hwnd, msg, wp, lp) : 0;
}
