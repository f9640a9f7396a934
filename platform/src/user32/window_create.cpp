// CreateWindowEx and DestroyWindow, and the window tree they maintain.
#include "user32/window_create.h"

#include "shared/session.h"
#include "user32/timers.h"
#include "user32/window_class.h"
#include "user32/window_geometry.h"
#include "user32/window_show.h"
#include "user32/window_system.h"

#include <algorithm>
#include <cstring>

namespace autorun::platform::win {

// Creates, looks up and destroys the windows of the session, which owns them in a map keyed by
// handle. Parents list their children by handle, bottom to top, and top-level windows are children
// of the desktop. CreateWindowExA links a window into the tree before sending its first message,
// and DestroyWindow hides it, passes on activation and then takes the subtree apart through
// DestroyTree. Messages can run application code that destroys windows, so pointers are looked up
// again from the handle after sending.
Window* FindWindowByHandle(HWND hwnd) {
    if (!hwnd) return nullptr;
    auto& m = WindowSystem().windows;
    auto it = m.find(reinterpret_cast<uintptr_t>(hwnd));
    return it == m.end() ? nullptr : it->second.get();
}

Window* Desktop() {
    return FindWindowByHandle(WindowSystem().desktop);
}

// The desktop itself has no parent and so does not count as top-level.
bool IsTopLevel(const Window* w) {
    return w && w->parent && w->parent == WindowSystem().desktop;
}

// Climbs parent links, not owner links. The desktop, or a handle that is no window, gives null.
HWND TopLevelOf(HWND hwnd) {
    Window* w = FindWindowByHandle(hwnd);
    while (w && w->parent && !IsTopLevel(w)) w = FindWindowByHandle(w->parent);
    return w && IsTopLevel(w) ? w->hwnd : nullptr;
}

bool IsVisibleChain(const Window* w) {
    for (; w; w = FindWindowByHandle(w->parent))
        if (!(w->style & WS_VISIBLE)) return false;
    return true;
}

// Copies bytes because an offset need not be aligned for a LONG_PTR. Nothing is checked here: the
// caller must make sure that offset plus sizeof(LONG_PTR) lies within extra.
void WriteExtra(Window* w, int offset, LONG_PTR value) {
    std::memcpy(w->extra.data() + offset, &value, sizeof value);
}

LONG_PTR ReadExtra(const Window* w, int offset) {
    LONG_PTR v = 0;
    std::memcpy(&v, w->extra.data() + offset, sizeof v);
    return v;
}

namespace {

void Unlink(Window* w) {
    if (Window* p = FindWindowByHandle(w->parent)) {
        auto& c = p->children;
        c.erase(std::remove(c.begin(), c.end(), w->hwnd), c.end());
    }
}

// The window hears WM_DESTROY before its owned popups and children go, and WM_NCDESTROY after
// them, while its handle still works. The map entry is erased last, which frees the Window.
void DestroyTree(HWND hwnd) {
    State& s = WindowSystem();
    Window* w = FindWindowByHandle(hwnd);
    if (!w) return;
    w->destroying = true;
    SendMessageA(hwnd, WM_DESTROY, 0, 0);
    // Owned popups go with their owner, then the children.
    std::vector<HWND> owned;
    // Handles are gathered first because the recursive calls erase from s.windows, which would
    // upset a loop running over it.
    for (auto& [key, other] : s.windows)
        if (other->owner == hwnd && !other->destroying) owned.push_back(other->hwnd);
    for (HWND o : owned) DestroyTree(o);
    w = FindWindowByHandle(hwnd);
    if (!w) return;
    // A copy, since each child that goes removes itself from this window's own list through
    // Unlink.
    std::vector<HWND> children = w->children;
    for (HWND c : children) DestroyTree(c);
    KillWindowTimers(hwnd);
    if (s.focus == hwnd) s.focus = nullptr;
    if (s.capture == hwnd) s.capture = nullptr;
    if (s.last_click_hwnd == hwnd) s.last_click_valid = false;
    SendMessageA(hwnd, WM_NCDESTROY, 0, 0);
    w = FindWindowByHandle(hwnd);
    if (!w) return;
    const bool top = IsTopLevel(w);
    Unlink(w);
    if (top) StoreTopLevels();
    if (top && CurrentBackend()) {
        TopLevelState t;
        t.hwnd = hwnd;
        // The rectangle, title and class name have to be read while the Window still exists; the
        // erase below frees it.
        t.rect = WindowScreenRect(w);
        t.destroyed = true;
        t.title = w->text;
        t.class_name = w->cls ? w->cls->name : std::string();
        CurrentBackend()->TopLevelChanged(t);
    }
    s.windows.erase(reinterpret_cast<uintptr_t>(hwnd));
}

}  // namespace

}  // namespace autorun::platform::win

using namespace autorun::platform;
using namespace autorun::platform::win;

HWND WINAPI CreateWindowExA(DWORD ex_style, LPCSTR class_name, LPCSTR window_name, DWORD style, int x, int y,
                            int cx, int cy, HWND parent_hwnd, HMENU menu, HINSTANCE instance, LPVOID param) {
    State& s = WindowSystem();
    if (!CurrentBackend()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const WindowClass* cls = FindClass(class_name);
    if (!cls) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return nullptr;
    }
    Window* parent = FindWindowByHandle(parent_hwnd);
    if (parent_hwnd && !parent) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    if ((style & WS_CHILD) && !parent) {
        SetLastError(ERROR_TLW_WITH_WSCHILD);
        return nullptr;
    }
    auto w = std::make_unique<Window>();
    const HWND hwnd = reinterpret_cast<HWND>(NextHandleValue());
    w->hwnd = hwnd;
    w->cls = cls;
    w->style = style & ~WS_VISIBLE;  // shown below, once created
    w->ex_style = ex_style;
    w->proc = cls->wc.lpfnWndProc;
    w->instance = instance;
    // The bytes start at zero, and a negative count is taken as none. One LONG_PTR more than the
    // class asked for is allocated, which ExtraFits in window_data.cpp subtracts again.
    w->extra.assign(std::max(cls->wc.cbWndExtra, 0) + sizeof(LONG_PTR), 0);
    if (style & WS_CHILD) {
        w->parent = parent_hwnd;
        // For a child window the menu argument carries its control id.
        w->id = reinterpret_cast<LONG_PTR>(menu);
    } else {
        // Top-level: a child of the desktop in the tree, owned by the parent given.
        w->parent = s.desktop;
        w->owner = parent_hwnd ? TopLevelOf(parent_hwnd) : nullptr;
        // An owner given as a child window is replaced by its top-level ancestor. The desktop has
        // no such ancestor, so its handle is kept as given.
        if (parent_hwnd && !w->owner) w->owner = parent_hwnd;
    }
    // CW_USEDEFAULT: overlapped windows cascade from (32, 32) at three quarters
    // of the screen; popups and children get 0.
    const bool overlapped = !(style & (WS_CHILD | WS_POPUP));
    Screen& screen = *CurrentScreen();
    // A default x decides y as well, whatever y the caller passed; cx does the same for cy below.
    if (x == CW_USEDEFAULT) x = y = overlapped ? 32 : 0;
    if (cx == CW_USEDEFAULT) {
        // On a 640 by 480 screen this gives 480 by 360, so a window with both defaults covers (32,
        // 32) to (512, 392).
        cx = overlapped ? screen.width * 3 / 4 : 0;
        cy = overlapped ? screen.height * 3 / 4 : 0;
    }
    w->rect = {x, y, x + std::max(cx, 0), y + std::max(cy, 0)};
    if (s.creating_dialog && cls->wc.lpfnWndProc == DefDlgProcA) {
        w->is_dialog = true;
        WriteExtra(w.get(), DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(s.creating_dialog_proc));
    }
    // Cleared before the first message, so that a window created from inside a handler is not
    // taken for the dialog.
    s.creating_dialog = false;
    Window* raw = w.get();
    s.windows[reinterpret_cast<uintptr_t>(hwnd)] = std::move(w);
    // The end of the list is the top of the z-order, so a new window starts above its siblings.
    if (Window* p = FindWindowByHandle(raw->parent)) p->children.push_back(hwnd);

    CREATESTRUCTA cs = {};
    cs.lpCreateParams = param;
    cs.hInstance = instance;
    cs.hMenu = menu;
    cs.hwndParent = parent_hwnd;
    cs.cx = cx;
    cs.cy = cy;
    cs.x = x;
    cs.y = y;
    cs.style = static_cast<LONG>(style);
    cs.lpszName = window_name;
    cs.lpszClass = class_name;
    cs.dwExStyle = ex_style;
    // A zero answer here, or -1 from WM_CREATE below, refuses the window: it is destroyed again
    // and the caller gets null.
    if (!SendMessageA(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    if (!FindWindowByHandle(hwnd)) return nullptr;
    if (SendMessageA(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    Window* made = FindWindowByHandle(hwnd);
    if (!made) return nullptr;
    RECT client = ClientRectLocal(made);
    SendMessageA(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    if ((made = FindWindowByHandle(hwnd)) == nullptr) return nullptr;
    POINT origin = ClientOrigin(made);
    // WM_MOVE carries the client origin relative to the parent's client area. A child placed at
    // (10, 20) reports (10, 20) without a border and (11, 21) with one.
    if (Window* p = FindWindowByHandle(made->parent)) {
        POINT po = ClientOrigin(p);
        origin.x -= po.x;
        origin.y -= po.y;
    }
    SendMessageA(hwnd, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
    if (!FindWindowByHandle(hwnd)) return nullptr;
    if (style & WS_VISIBLE) ShowWindow(hwnd, SW_SHOW);
    if (FindWindowByHandle(hwnd) && IsTopLevel(FindWindowByHandle(hwnd))) NotifyTopLevel(hwnd);
    return FindWindowByHandle(hwnd) ? hwnd : nullptr;
}

BOOL WINAPI DestroyWindow(HWND hwnd) {
    Window* w = FindWindowByHandle(hwnd);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // A handler that calls DestroyWindow again during the teardown gets success without starting a
    // second one.
    if (w->destroying) return TRUE;
    if (hwnd == WindowSystem().desktop) return FALSE;
    // Read before hiding, so the choice rests on which window was active when the call came.
    const bool was_active = TopLevelOf(hwnd) == WindowSystem().active || WindowSystem().active == hwnd;
    if (w->style & WS_VISIBLE) ShowWindow(hwnd, SW_HIDE);
    if (was_active && IsTopLevel(FindWindowByHandle(hwnd))) ActivateNextTopLevel(hwnd);
    // Focus inside the subtree goes away with it.
    if (WindowSystem().focus && (WindowSystem().focus == hwnd || IsChild(hwnd, WindowSystem().focus)))
        WindowSystem().focus = nullptr;
    if (WindowSystem().active == hwnd) WindowSystem().active = nullptr;
    DestroyTree(hwnd);
    return TRUE;
}

BOOL WINAPI IsWindow(HWND hwnd) {
    return FindWindowByHandle(hwnd) != nullptr;
}
