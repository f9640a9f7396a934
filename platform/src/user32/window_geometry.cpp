// Window and client rectangles, coordinate mapping, the tree, hit testing.
#include "user32/window_geometry.h"

#include "shared/session.h"
#include "user32/window_create.h"
#include "user32/window_system.h"

#include <algorithm>

namespace autorun::platform::win {

// Works out where windows lie on the screen, which parts of them show and which one lies under a
// point. A window's rect is relative to its parent's client area, so ClientOrigin and
// WindowScreenRect call each other up the tree until they reach the desktop, which has no parent.
// Clipping and hit testing build on those two and on the order of the children lists, whose last
// entry is topmost. The API calls at the end mostly add or subtract client origins.
int BorderWidth(const Window* w) {
    return w && (w->style & (WS_BORDER | WS_DLGFRAME)) ? 1 : 0;
}

// A bordered window at (10, 20) in a parent whose client area starts at (100, 50) has its client
// origin at (111, 71). The desktop's is (0, 0).
POINT ClientOrigin(const Window* w) {
    if (!w || !w->parent) return {0, 0};
    RECT r = WindowScreenRect(w);
    const int b = BorderWidth(w);
    return {r.left + b, r.top + b};
}

RECT WindowScreenRect(const Window* w) {
    if (!w) return {0, 0, 0, 0};
    if (!w->parent) return w->rect;  // the desktop
    POINT o = ClientOrigin(FindWindowByHandle(w->parent));
    return Offset(w->rect, o.x, o.y);
}

// Takes the border off both sides: a bordered window of 100 by 50 has a client area of 98 by 48. A
// window smaller than its borders gets 0, not a negative size.
RECT ClientRectLocal(const Window* w) {
    if (!w) return {0, 0, 0, 0};
    const int b = BorderWidth(w);
    const int cx = std::max<LONG>(0, w->rect.right - w->rect.left - 2 * b);
    const int cy = std::max<LONG>(0, w->rect.bottom - w->rect.top - 2 * b);
    return {0, 0, cx, cy};
}

RECT ClientScreenRect(const Window* w) {
    POINT o = ClientOrigin(w);
    return Offset(ClientRectLocal(w), o.x, o.y);
}

// Starts from the given rectangle cut to the screen, then cuts away what ancestors and higher
// windows hide. It is not cut to the window's own bounds, so the caller must pass an area inside
// them. An empty list means nothing shows.
RectList VisibleRects(const Window* w, const RECT& screen_rect, bool clip_children) {
    RectList list;
    if (!w || !IsVisibleChain(w) || !CurrentScreen()) return list;
    const Screen& screen = *CurrentScreen();
    RECT r;
    if (!Intersect(&r, screen_rect, RECT{0, 0, screen.width, screen.height})) return list;
    list.push_back(r);
    for (const Window* cur = w; cur->parent;) {
        const Window* p = FindWindowByHandle(cur->parent);
        if (!p) break;
        if (p->parent && (p->style & WS_MINIMIZE)) return {};  // a minimised window hides its children
        ClipTo(&list, ClientScreenRect(p));
        // Top-level windows are clipped by those above them whatever their style; children only
        // when they ask for it. The test is repeated for each ancestor, so a window covering the
        // parent covers the child too.
        if (IsTopLevel(cur) || (cur->style & WS_CLIPSIBLINGS)) {
            auto at = std::find(p->children.begin(), p->children.end(), cur->hwnd);
            // Starts just past the window itself, as later entries lie above it.
            for (++at; at < p->children.end(); ++at) {
                const Window* sib = FindWindowByHandle(*at);
                if (sib && (sib->style & WS_VISIBLE)) Subtract(&list, WindowScreenRect(sib));
            }
        }
        cur = p;
    }
    // A minimised window's children are hidden, so they take nothing away from its own area.
    if (clip_children && (w->style & WS_CLIPCHILDREN) && !(w->parent && (w->style & WS_MINIMIZE))) {
        for (HWND c : w->children) {
            const Window* cw = FindWindowByHandle(c);
            if (cw && (cw->style & WS_VISIBLE)) Subtract(&list, WindowScreenRect(cw));
        }
    }
    return list;
}

HWND FirstVisibleTopLevel() {
    Window* d = Desktop();
    if (!d) return nullptr;
    // Topmost first.
    for (auto it = d->children.rbegin(); it != d->children.rend(); ++it) {
        Window* w = FindWindowByHandle(*it);
        if (w && (w->style & WS_VISIBLE)) return w->hwnd;
    }
    return nullptr;
}

namespace {

// Children are tried topmost first and the first hit is followed down. Hidden and disabled ones
// are passed over, so the point falls through to what lies beneath. A point on the border belongs
// to the window itself, as does one anywhere on a minimised window.
HWND DeepestAt(Window* w, POINT pt) {
    if (w->parent && (w->style & WS_MINIMIZE)) return w->hwnd;
    RECT client = ClientScreenRect(w);
    if (!PtInRect(&client, pt)) return w->hwnd;
    for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) {
        Window* c = FindWindowByHandle(*it);
        if (!c || !(c->style & WS_VISIBLE) || (c->style & WS_DISABLED)) continue;
        RECT r = WindowScreenRect(c);
        if (PtInRect(&r, pt)) return DeepestAt(c, pt);
    }
    return w->hwnd;
}

}  // namespace

HWND WindowAtScreenPoint(POINT pt) {
    Window* d = Desktop();
    return d ? DeepestAt(d, pt) : nullptr;
}

}  // namespace autorun::platform::win

using namespace autorun::platform::win;

BOOL WINAPI GetWindowRect(HWND hwnd, LPRECT out) {
    Window* w = FindWindowByHandle(hwnd);
    if (!w || !out) return FALSE;
    *out = WindowScreenRect(w);
    return TRUE;
}

BOOL WINAPI GetClientRect(HWND hwnd, LPRECT out) {
    Window* w = FindWindowByHandle(hwnd);
    if (!w || !out) return FALSE;
    *out = ClientRectLocal(w);
    return TRUE;
}

BOOL WINAPI ClientToScreen(HWND hwnd, LPPOINT pt) {
    Window* w = FindWindowByHandle(hwnd);
    if (!w || !pt) return FALSE;
    POINT o = ClientOrigin(w);
    pt->x += o.x;
    pt->y += o.y;
    return TRUE;
}

BOOL WINAPI ScreenToClient(HWND hwnd, LPPOINT pt) {
    Window* w = FindWindowByHandle(hwnd);
    if (!w || !pt) return FALSE;
    POINT o = ClientOrigin(w);
    pt->x -= o.x;
    pt->y -= o.y;
    return TRUE;
}

// A null handle stands for the screen. The whole move is one offset: from a client origin of (100,
// 50) to one of (30, 20), each point gains (70, 30).
int WINAPI MapWindowPoints(HWND from, HWND to, LPPOINT pts, UINT n) {
    Window* f = FindWindowByHandle(from);
    Window* t = FindWindowByHandle(to);
    if ((from && !f) || (to && !t)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    POINT of = f ? ClientOrigin(f) : POINT{0, 0};
    POINT ot = t ? ClientOrigin(t) : POINT{0, 0};
    const int dx = of.x - ot.x, dy = of.y - ot.y;
    for (UINT i = 0; pts && i < n; ++i) {
        pts[i].x += dx;
        pts[i].y += dy;
    }
    // Two windows with the same origin also return 0, so the cleared error is what tells that from
    // a failure.
    SetLastError(0);
    return MAKELONG(dx, dy);
}

// The owner is reported for popups only; an overlapped window with an owner gives null.
HWND WINAPI GetParent(HWND hwnd) {
    Window* w = FindWindowByHandle(hwnd);
    if (!w) return nullptr;
    if (w->style & WS_CHILD) return w->parent;
    return (w->style & WS_POPUP) ? w->owner : nullptr;
}

HWND WINAPI GetDesktopWindow(void) {
    return WindowSystem().desktop;
}

HWND WINAPI WindowFromPoint(POINT pt) {
    return WindowAtScreenPoint(pt);
}

// The point is in the parent's client coordinates. Only direct children are tried, hidden and
// disabled ones included, unlike in WindowAtScreenPoint. Outside the client area the answer is
// null; inside it but on no child, the parent.
HWND WINAPI ChildWindowFromPoint(HWND parent, POINT pt) {
    Window* p = FindWindowByHandle(parent);
    if (!p) return nullptr;
    RECT client = ClientRectLocal(p);
    if (!PtInRect(&client, pt)) return nullptr;
    POINT o = ClientOrigin(p);
    POINT s = {pt.x + o.x, pt.y + o.y};
    for (auto it = p->children.rbegin(); it != p->children.rend(); ++it) {
        Window* c = FindWindowByHandle(*it);
        RECT r = WindowScreenRect(c);
        if (c && PtInRect(&r, s)) return c->hwnd;
    }
    return parent;
}

// Follows parents only while WS_CHILD is set, so an owned popup is no child of its owner, and a
// window is not its own child.
BOOL WINAPI IsChild(HWND parent, HWND hwnd) {
    Window* w = FindWindowByHandle(hwnd);
    while (w && (w->style & WS_CHILD)) {
        if (w->parent == parent) return TRUE;
        w = FindWindowByHandle(w->parent);
    }
    return FALSE;
}

// Goes by style bits alone: a window wholly covered by others still counts as visible.
BOOL WINAPI IsWindowVisible(HWND hwnd) {
    return IsVisibleChain(FindWindowByHandle(hwnd));
}

BOOL WINAPI IsIconic(HWND hwnd) {
    Window* w = FindWindowByHandle(hwnd);
    return w && (w->style & WS_MINIMIZE) ? TRUE : FALSE;
}
