// Window text, window longs (with subclassing through GWLP_WNDPROC) and ids.
#include "user32/window_create.h"
#include "user32/window_system.h"

using namespace autorun::platform::win;

namespace {

// Reads and changes a window's text, its fixed attributes and its class's extra bytes. Text calls
// are sent as messages, so the window's current procedure, subclassed or not, decides the result.
// Attribute calls go straight to the Window fields, with negative indexes naming fields and the
// rest being byte offsets into extra.
constexpr DWORD kErrorInvalidIndex = 1413;

// Leaves out the spare LONG_PTR that CreateWindowExA adds. With 16 bytes asked for and 8-byte
// values, 24 are allocated and cb is 16: offset 8 fits, 9 does not. A negative offset is refused
// before the cast could turn it into a huge one.
bool ExtraFits(const Window* w, int offset, size_t size) {
    const size_t cb = w->extra.size() - sizeof(LONG_PTR);
    return offset >= 0 && static_cast<size_t>(offset) + size <= cb;
}

}  // namespace

BOOL WINAPI SetWindowTextA(HWND hwnd, LPCSTR text) {
    if (!FindWindowByHandle(hwnd)) return FALSE;
    return SendMessageA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

// A null buffer or a count below 1 returns 0 without sending a message.
int WINAPI GetWindowTextA(HWND hwnd, LPSTR buffer, int max_count) {
    if (!FindWindowByHandle(hwnd) || !buffer || max_count <= 0) return 0;
    return static_cast<int>(SendMessageA(hwnd, WM_GETTEXT, max_count, reinterpret_cast<LPARAM>(buffer)));
}

int WINAPI GetWindowTextLengthA(HWND hwnd) {
    if (!FindWindowByHandle(hwnd)) return 0;
    return static_cast<int>(SendMessageA(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

// A stored 0 and a failure look alike. The last error is set on failure but not cleared on
// success, so a caller who must tell them apart clears it first.
LONG_PTR WINAPI GetWindowLongPtrA(HWND hwnd, int index) {
    Window* w = FindWindowByHandle(hwnd);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    switch (index) {
    case GWLP_WNDPROC:
        return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE:
        return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_ID:
        return w->id;
    case GWLP_USERDATA:
        return w->user;
    case GWL_STYLE:
        // The cast through LONG sign-extends: a style with WS_POPUP, 0x80000000, comes back
        // negative where LONG_PTR has 64 bits.
        return static_cast<LONG>(w->style);
    case GWL_EXSTYLE:
        return static_cast<LONG>(w->ex_style);
    default:
        if (ExtraFits(w, index, sizeof(LONG_PTR))) return ReadExtra(w, index);
        SetLastError(kErrorInvalidIndex);
        return 0;
    }
}

LONG_PTR WINAPI SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value) {
    Window* w = FindWindowByHandle(hwnd);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    LONG_PTR old = 0;
    switch (index) {
    case GWLP_WNDPROC:
        old = reinterpret_cast<LONG_PTR>(w->proc);
        // A null procedure is ignored, though the current one is still returned.
        if (value) w->proc = reinterpret_cast<WNDPROC>(value);
        return old;
    case GWLP_HINSTANCE:
        old = reinterpret_cast<LONG_PTR>(w->instance);
        w->instance = reinterpret_cast<HINSTANCE>(value);
        return old;
    case GWLP_ID:
        old = w->id;
        w->id = value;
        return old;
    case GWLP_USERDATA:
        old = w->user;
        w->user = value;
        return old;
    case GWL_STYLE:
        old = static_cast<LONG>(w->style);
        // Replaces the whole style word and sends no message. WS_VISIBLE is among these bits, so
        // the visibility tests see the change at once.
        w->style = static_cast<DWORD>(value);
        return old;
    case GWL_EXSTYLE:
        old = static_cast<LONG>(w->ex_style);
        w->ex_style = static_cast<DWORD>(value);
        return old;
    default:
        if (!ExtraFits(w, index, sizeof(LONG_PTR))) {
            SetLastError(kErrorInvalidIndex);
            return 0;
        }
        old = ReadExtra(w, index);
        WriteExtra(w, index, value);
        return old;
    }
}

LONG WINAPI GetWindowLongA(HWND hwnd, int index) {
    return static_cast<LONG>(GetWindowLongPtrA(hwnd, index));
}

LONG WINAPI SetWindowLongA(HWND hwnd, int index, LONG value) {
    return static_cast<LONG>(SetWindowLongPtrA(hwnd, index, value));
}

// The id counts only for child windows; CreateWindowExA does not store the menu argument as an id
// for others.
int WINAPI GetDlgCtrlID(HWND hwnd) {
    Window* w = FindWindowByHandle(hwnd);
    return w && (w->style & WS_CHILD) ? static_cast<int>(w->id) : 0;
}
