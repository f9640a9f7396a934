// Update regions, WM_PAINT, BeginPaint/EndPaint and window DCs.
#include "user32/paint.h"

#include "gdi32/gdi_internal.h"
#include "shared/session.h"
#include "user32/window_create.h"
#include "user32/window_geometry.h"
#include "user32/window_show.h"
#include "user32/window_system.h"

#include <cstring>

namespace autorun::platform::win {

namespace {

// A client rectangle of `from` in the client coordinates of `to`.
RECT MapRect(const Window* from, const Window* to, const RECT& r) {
    // With origins at (100, 50) and (110, 70) the shift is (-10, -20), so the point (15, 25)
    // becomes (5, 5).
    POINT a = ClientOrigin(from), b = ClientOrigin(to);
    return Offset(r, a.x - b.x, a.y - b.y);
}

// A request for all children overrides WS_CLIPCHILDREN; an ordinary one stops at a window with
// that style.
bool ChildrenIncluded(const Window* w, bool children, bool all_children) {
    return all_children || (children && !(w->style & WS_CLIPCHILDREN));
}

// A null rect validates each window entirely, which also clears its internal_paint; a rect is
// mapped into every child's own coordinates on the way down.
void ValidateTree(Window* w, const RECT* rect, bool children, bool all_children) {
    ValidateClient(w, rect);
    if (!ChildrenIncluded(w, children, all_children)) return;
    for (HWND c : w->children) {
        Window* cw = FindWindowByHandle(c);
        if (!cw) continue;
        if (rect) {
            RECT local = MapRect(w, cw, *rect);
            ValidateTree(cw, &local, children, all_children);
        } else {
            ValidateTree(cw, nullptr, children, all_children);
        }
    }
}

// Erases the visible part of the update region without validating it, so WM_PAINT still follows.
// If the handler returns 0 the erase flag stays set, and BeginPaint asks again.
void EraseNow(Window* w) {
    if (!w->erase || w->update.empty()) return;
    POINT o = ClientOrigin(w);
    DrawTarget t;
    t.hwnd = w->hwnd;
    t.origin = o;
    for (const RECT& r : w->update)
        for (const RECT& v : VisibleRects(w, Offset(r, o.x, o.y), true)) t.clip.push_back(v);
    HDC dc = CreateWindowDC(t);
    HWND hwnd = w->hwnd;
    const LRESULT done = SendMessageA(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    DestroyWindowDC(dc);
    // The handler may have destroyed the window, so the old pointer is not used again without a
    // lookup.
    if (done && (w = FindWindowByHandle(hwnd))) w->erase = false;
}

// Works from handles rather than pointers because painting and erasing run window procedures,
// which may destroy any window of the tree.
void UpdateTree(HWND hwnd, bool children, bool all_children, bool paint) {
    Window* w = FindWindowByHandle(hwnd);
    if (!w) return;
    if (paint) {
        UpdateWindow(hwnd);
    } else {
        EraseNow(w);
    }
    if (!(w = FindWindowByHandle(hwnd)) || !ChildrenIncluded(w, children, all_children)) return;
    // Walks a copy of the child list, since a handler may add or remove children during the loop.
    for (HWND c : std::vector<HWND>(w->children)) UpdateTree(c, children, all_children, paint);
}

}  // namespace

// A minimised ancestor rules painting out, but the window's own minimised state does not. The loop
// stops before the desktop, the window without a parent.
bool NeedsPaint(const Window* w) {
    if (!w || !IsVisibleChain(w)) return false;
    for (const Window* p = FindWindowByHandle(w->parent); p && p->parent; p = FindWindowByHandle(p->parent))
        if (p->style & WS_MINIMIZE) return false;
    return !w->update.empty() || w->internal_paint;
}

// Clips the rectangle to the client area before adding it, then passes the clipped part on, so a
// child is never marked for an area outside its parent's.
void InvalidateClient(Window* w, const RECT* client_rect, bool erase, bool children, bool all_children) {
    if (!w || !IsVisibleChain(w)) return;  // hidden windows are repainted when shown
    const RECT client = ClientRectLocal(w);
    RECT r;
    if (!Intersect(&r, client_rect ? *client_rect : client, client)) return;
    Add(&w->update, r);
    if (erase) w->erase = true;
    if (!ChildrenIncluded(w, children, all_children)) return;
    for (HWND c : w->children) {
        Window* cw = FindWindowByHandle(c);
        if (!cw || !(cw->style & WS_VISIBLE)) continue;
        RECT local = MapRect(w, cw, r);
        InvalidateClient(cw, &local, erase, children, all_children);
    }
}

void ValidateClient(Window* w, const RECT* client_rect) {
    if (!w) return;
    if (client_rect) {
        Subtract(&w->update, *client_rect);
    } else {
        w->update.clear();
        // Only a full validation cancels an internal paint request; validating a rectangle leaves
        // it standing.
        w->internal_paint = false;
    }
    // With nothing left to paint there is nothing to erase, and a stale flag would cause an erase
    // at the next invalidation that did not ask for one.
    if (w->update.empty()) w->erase = false;
}

}  // namespace autorun::platform::win

using namespace autorun::platform;
using namespace autorun::platform::win;

// A null window means the whole desktop tree, and then rect and erase are not consulted.
BOOL WINAPI InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    if (!hwnd) {
        if (Window* d = Desktop()) InvalidateTree(d, WindowScreenRect(d));
        return TRUE;
    }
    Window* w = FindWindowByHandle(hwnd);
    if (!w) return FALSE;
    InvalidateClient(w, rect, erase != FALSE, true, false);
    return TRUE;
}

BOOL WINAPI ValidateRect(HWND hwnd, const RECT* rect) {
    if (!hwnd) return TRUE;
    Window* w = FindWindowByHandle(hwnd);
    if (!w) return FALSE;
    ValidateClient(w, rect);
    return TRUE;
}

// The rectangle is written before the emptiness test, so the caller gets the bounds even when the
// answer is FALSE. The update region itself stays as it is.
BOOL WINAPI GetUpdateRect(HWND hwnd, LPRECT out, BOOL erase) {
    Window* w = FindWindowByHandle(hwnd);
    if (!w) return FALSE;
    RECT b = Bounds(w->update);
    if (out) *out = b;
    if (Empty(b)) return FALSE;
    if (erase) EraseNow(w);
    return TRUE;
}

// The flags are applied in a fixed order, so when opposites are combined the later step wins:
// validation undoes invalidation, and RDW_NOERASE clears the flag RDW_ERASE has just set on this
// window.
BOOL WINAPI RedrawWindow(HWND hwnd, const RECT* rect, HRGN, UINT flags) {
    Window* w = hwnd ? FindWindowByHandle(hwnd) : Desktop();
    if (!w) return FALSE;
    const bool children = !(flags & RDW_NOCHILDREN);
    const bool all = (flags & RDW_ALLCHILDREN) != 0;
    if (flags & RDW_INVALIDATE) InvalidateClient(w, rect, (flags & RDW_ERASE) != 0, children, all);
    if (flags & RDW_INTERNALPAINT) w->internal_paint = IsVisibleChain(w);
    if (flags & RDW_VALIDATE) ValidateTree(w, rect, children, all);
    if (flags & RDW_NOERASE) w->erase = false;
    if (flags & RDW_NOINTERNALPAINT) w->internal_paint = false;
    // Comes last so that the windows are painted by the final state of their regions. Painting
    // already erases through BeginPaint, so RDW_ERASENOW counts only without RDW_UPDATENOW.
    if (flags & RDW_UPDATENOW) {
        UpdateTree(w->hwnd, children, all, true);
    } else if (flags & RDW_ERASENOW) {
        UpdateTree(w->hwnd, children, all, false);
    }
    return TRUE;
}

// Sends WM_PAINT straight to the window procedure, ahead of everything queued, and does nothing
// when no paint is due.
BOOL WINAPI UpdateWindow(HWND hwnd) {
    Window* w = FindWindowByHandle(hwnd);
    if (!w) return FALSE;
    if (NeedsPaint(w)) SendMessageA(hwnd, WM_PAINT, 0, 0);
    return TRUE;
}

// The clip is built from the update region before that is cleared. The region and flags are
// cleared before WM_ERASEBKGND is sent, so anything the handler invalidates survives for the next
// paint.
HDC WINAPI BeginPaint(HWND hwnd, LPPAINTSTRUCT ps) {
    Window* w = FindWindowByHandle(hwnd);
    if (!w || !ps) return nullptr;
    const POINT o = ClientOrigin(w);
    DrawTarget t;
    t.hwnd = hwnd;
    t.origin = o;
    for (const RECT& r : w->update)
        for (const RECT& v : VisibleRects(w, Offset(r, o.x, o.y), true)) t.clip.push_back(v);
    const bool erase = w->erase;
    // The whole update region is validated, whatever of it is visible.
    w->update.clear();
    w->erase = false;
    w->internal_paint = false;
    std::memset(ps, 0, sizeof *ps);
    RECT b = Bounds(t.clip);
    // The clip is in screen coordinates and rcPaint in client ones: with the origin at (100, 50),
    // bounds of 110, 60, 150, 90 become 10, 10, 50, 40.
    ps->rcPaint = Empty(b) ? RECT{0, 0, 0, 0} : Offset(b, -o.x, -o.y);
    HDC dc = CreateWindowDC(t);
    ps->hdc = dc;
    if (erase) {
        const LRESULT erased = SendMessageA(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
        // A handler that returns 0 has not erased, and fErase then tells the painter to do it.
        ps->fErase = erased ? FALSE : TRUE;
    }
    return dc;
}

// Releases the DC that BeginPaint made. Children's borders are redrawn only for a parent without
// WS_CLIPCHILDREN, as one with that style does not draw over them.
BOOL WINAPI EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
    if (ps && ps->hdc) DestroyWindowDC(ps->hdc);
    // A parent that draws over its children may have covered their frames.
    Window* w = FindWindowByHandle(hwnd);
    if (w && !(w->style & WS_CLIPCHILDREN)) {
        const RECT client = ClientScreenRect(w);
        for (HWND c : std::vector<HWND>(w->children)) DrawBordersIn(FindWindowByHandle(c), client);
    }
    return TRUE;
}

// A null window gives a DC for the whole screen. For a window the clip is its visible client area,
// not its update region, and nothing is validated.
HDC WINAPI GetDC(HWND hwnd) {
    DrawTarget t;
    if (!hwnd) {
        if (!CurrentScreen()) return nullptr;
        const Screen& s = *CurrentScreen();
        t.clip.push_back({0, 0, s.width, s.height});
        return CreateWindowDC(t);
    }
    Window* w = FindWindowByHandle(hwnd);
    if (!w) return nullptr;
    t.hwnd = hwnd;
    t.origin = ClientOrigin(w);
    t.clip = VisibleRects(w, ClientScreenRect(w), true);
    return CreateWindowDC(t);
}

// GetDC makes a new DC on every call, so each must be released here or it stays allocated.
int WINAPI ReleaseDC(HWND, HDC hdc) {
    if (!hdc) return 0;
    DestroyWindowDC(hdc);
    return 1;
}

HWND WINAPI WindowFromDC(HDC hdc) {
    return WindowOfDC(hdc);
}
