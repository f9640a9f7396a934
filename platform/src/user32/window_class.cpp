// Window classes: RegisterClass, GetClassInfo, UnregisterClass, and the
// system's desktop and dialog classes.
#include "user32/window_class.h"

#include "shared/session.h"
#include "user32/window_system.h"

#include <cctype>

namespace autorun::platform::win {

namespace {

// Keeps the session's table of window classes, each owned by the table under a lower-case text
// key, so lookups by name ignore case. RegisterClassA and RegisterSystemClasses both add entries
// through Register, while GetClassInfoA and UnregisterClassA find theirs through FindClass.
// Windows hold plain pointers to entries, so an entry has to stay in place while a window uses it.
std::string Lower(const char* s) {
    std::string out;
    for (; *s; ++s) out += static_cast<char>(std::tolower(static_cast<unsigned char>(*s)));
    return out;
}

// Fails with 0 when the name or the window procedure is null, or when the key is taken. An atom of
// 0 asks for the next free number; the system classes pass fixed ones.
ATOM Register(const WNDCLASSA& wc, ATOM atom) {
    State& s = WindowSystem();
    if (!wc.lpszClassName || !wc.lpfnWndProc) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::string key = IS_INTRESOURCE(wc.lpszClassName) ? "#" + std::to_string(LOWORD(wc.lpszClassName))
                                                       : Lower(wc.lpszClassName);
    if (s.classes.count(key)) {
        SetLastError(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    auto c = std::make_unique<WindowClass>();
    c->wc = wc;
    c->name = IS_INTRESOURCE(wc.lpszClassName) ? key : std::string(wc.lpszClassName);
    c->wc.lpszClassName = nullptr;  // the copy in `name` is the one that stays valid
    // The caller's menu name may not outlive the call either, and no copy is kept, so
    // GetClassInfoA reports a null menu name.
    c->wc.lpszMenuName = nullptr;
    c->atom = atom ? atom : s.next_atom++;
    // Read before the move below, which leaves c empty.
    ATOM result = c->atom;
    s.classes[key] = std::move(c);
    return result;
}

LRESULT CALLBACK DesktopProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_CLOSE:
        return 0;  // the desktop stays
    default:
        return DefWindowProcA(hwnd, msg, wp, lp);
    }
}

}  // namespace

// An integer name is compared with the stored atoms, a string with the keys. The pointer stays
// good until the class is unregistered.
const WindowClass* FindClass(LPCSTR name) {
    State& s = WindowSystem();
    if (!name) return nullptr;
    if (IS_INTRESOURCE(name)) {
        const ATOM atom = LOWORD(name);
        for (auto& [key, c] : s.classes)
            if (c->atom == atom) return c.get();
        return nullptr;
    }
    auto it = s.classes.find(Lower(name));
    return it == s.classes.end() ? nullptr : it->second.get();
}

void RegisterSystemClasses() {
    WNDCLASSA desktop = {};
    desktop.lpfnWndProc = DesktopProc;
    desktop.hbrBackground = WindowSystem().desktop_brush;
    desktop.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    desktop.lpszClassName = "#32769";
    // 0x8001 is 32769, the number in the class's name, and likewise 0x8002 is 32770 for dialogs,
    // so either form of the name finds the class.
    Register(desktop, 0x8001);

    // The dialog class: DefDlgProc, the dialog fields in the extra bytes,
    // and a white background when the dialog does not paint.
    WNDCLASSA dialog = {};
    dialog.style = CS_DBLCLKS | CS_SAVEBITS;
    dialog.lpfnWndProc = DefDlgProcA;
    // Makes room for the dialog procedure that CreateWindowExA writes at DWLP_DLGPROC.
    dialog.cbWndExtra = DLGWINDOWEXTRA;
    dialog.hbrBackground = GetStockObject(WHITE_BRUSH);
    dialog.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    dialog.lpszClassName = "#32770";
    Register(dialog, 0x8002);
}

}  // namespace autorun::platform::win

using namespace autorun::platform;
using namespace autorun::platform::win;

ATOM WINAPI RegisterClassA(const WNDCLASSA* wc) {
    if (!wc || !CurrentBackend()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return Register(*wc, 0);
}

BOOL WINAPI GetClassInfoA(HINSTANCE, LPCSTR name, LPWNDCLASSA out) {
    const WindowClass* c = FindClass(name);
    if (!c || !out) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return FALSE;
    }
    *out = c->wc;
    // Points into the table's own copy of the name, so the caller's pointer lasts only as long as
    // the class stays registered.
    out->lpszClassName = IS_INTRESOURCE(name) ? name : c->name.c_str();
    return TRUE;
}

BOOL WINAPI UnregisterClassA(LPCSTR name, HINSTANCE) {
    const WindowClass* c = FindClass(name);
    if (!c) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return FALSE;
    }
    State& s = WindowSystem();
    // Erasing a class that a window still points to would leave that window's cls dangling, so the
    // call fails instead.
    for (auto& [key, w] : s.windows)
        if (w->cls == c) return FALSE;  // still in use
    for (auto it = s.classes.begin(); it != s.classes.end(); ++it) {
        if (it->second.get() == c) {
            s.classes.erase(it);
            break;
        }
    }
    return TRUE;
}
