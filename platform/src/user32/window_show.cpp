// Showing, hiding, moving and minimising windows, and the one-pixel black
// frame of WS_BORDER windows, which this layer draws itself.
#include "user32/window_show.h"

#include "gdi32/gdi_internal.h"
#include "shared/session.h"
#include "user32/icons.h"
#include "user32/paint.h"
#include "user32/window_create.h"
#include "user32/window_geometry.h"
#include "user32/window_system.h"

#include <algorithm>

namespace autorun::platform::win {

// Each edge is clipped through VisibleRects, so a frame partly under another window only gets its
// uncovered pixels. It fills the screen directly and does not queue a paint.
void DrawBorder(Window* w) {
    if (!w || !BorderWidth(w) || !IsVisibleChain(w)) return;
    const RECT r = WindowScreenRect(w);
    // The rectangles exclude their right and bottom, and the side strips leave out the top and
    // bottom rows, so no pixel is filled twice: for (0, 0, 10, 8) the top is row 0, the bottom row
    // 7 and the sides rows 1 to 6.
    const RECT edges[4] = {{r.left, r.top, r.right, r.top + 1},
                           {r.left, r.bottom - 1, r.right, r.bottom},
                           {r.left, r.top + 1, r.left + 1, r.bottom - 1},
                           {r.right - 1, r.top + 1, r.right, r.bottom - 1}};
    for (const RECT& e : edges)
        for (const RECT& part : VisibleRects(w, e, false)) FillScreenRect(part, RGB(0, 0, 0));
}

// Draws a parent's frame before its children's. A hidden window, or one that misses screen_rect,
// ends the walk for its whole subtree.
void DrawBordersIn(Window* root, const RECT& screen_rect) {
    if (!root || !(root->style & WS_VISIBLE)) return;
    RECT wr = WindowScreenRect(root), in;
    if (!Intersect(&in, wr, screen_rect)) return;
    DrawBorder(root);
    for (HWND c : std::vector<HWND>(root->children)) DrawBordersIn(FindWindowByHandle(c), screen_rect);
}

// Only the window's own WS_VISIBLE is tested here, so callers check the ancestors where it
// matters. Client areas are merely marked for a later paint, while the frame is drawn at once.
void InvalidateTree(Window* w, const RECT& screen_rect) {
    if (!w || !(w->style & WS_VISIBLE)) return;
    RECT client = ClientScreenRect(w), in;
    if (Intersect(&in, screen_rect, client)) {
        POINT o = ClientOrigin(w);
        // The update list is in client coordinates: with the client origin at (100, 50), the
        // screen area (110, 60, 130, 80) is stored as (10, 10, 30, 30). Children then get the
        // clipped area, never more than this client area shows.
        Add(&w->update, Offset(in, -o.x, -o.y));
        w->erase = true;
        for (HWND c : w->children) InvalidateTree(FindWindowByHandle(c), in);
    }
    // The frame lies outside the client area, so it needs its own test against the window
    // rectangle; an area touching only the frame would otherwise leave it undrawn.
    RECT wr = WindowScreenRect(w);
    if (BorderWidth(w) && Intersect(&in, screen_rect, wr)) DrawBorder(w);
}

void InvalidateUncovered(HWND hwnd, const RECT& screen_rect) {
    Window* w = FindWindowByHandle(hwnd);
    Window* p = w ? FindWindowByHandle(w->parent) : nullptr;
    if (!p || !IsVisibleChain(p)) return;
    RECT area;
    if (!Intersect(&area, screen_rect, ClientScreenRect(p))) return;
    for (HWND s : p->children) {
        if (s == hwnd) break;  // the rest lie above it
        InvalidateTree(FindWindowByHandle(s), area);
    }
    // The parent takes the whole area, including the parts its children cover, so gaps between
    // siblings are erased too.
    POINT o = ClientOrigin(p);
    Add(&p->update, Offset(area, -o.x, -o.y));
    p->erase = true;
}

// Computes the bounding box of the visible, non-empty top-level windows and hands it to the
// screen. With none visible the box stays empty.
void StoreTopLevels() {
    Screen* kept = CurrentScreen();
    Window* d = Desktop();
    if (!kept || !d || !kept->sparse) return;
    RECT box = {0, 0, 0, 0};
    for (HWND h : d->children) {
        const Window* c = FindWindowByHandle(h);
        if (!c || !(c->style & WS_VISIBLE)) continue;
        const RECT r = WindowScreenRect(c);
        if (r.left >= r.right || r.top >= r.bottom) continue;
        // The first window replaces the empty box, since a union with (0, 0, 0, 0) would stretch
        // it to the origin. Windows at (100, 100, 200, 200) and (300, 50, 400, 150) give (100, 50,
        // 400, 200).
        box = box.left >= box.right ? r
                                    : RECT{std::min(box.left, r.left), std::min(box.top, r.top),
                                           std::max(box.right, r.right), std::max(box.bottom, r.bottom)};
    }
    Screen& screen = *kept;
    // This has to be a copy: the comparison below reads the same field again after Store.
    const RECT before = screen.stored;
    screen.Store(box);
    // What the box takes in beside the windows shows the desktop again.
    const RECT& now = screen.stored;
    if (now.left < now.right && (now.left != before.left || now.top != before.top ||
                                 now.right != before.right || now.bottom != before.bottom))
        InvalidateClient(d, &now, true, false, false);
}

// Sends a full snapshot rather than a change, so it may be called after any operation. A handle
// that is gone, or a child window, is ignored.
void NotifyTopLevel(HWND hwnd) {
    Window* w = FindWindowByHandle(hwnd);
    if (!w || !IsTopLevel(w) || !CurrentBackend()) return;
    StoreTopLevels();
    TopLevelState t;
    t.hwnd = hwnd;
    t.rect = WindowScreenRect(w);
    t.client_origin = ClientOrigin(w);
    t.visible = (w->style & WS_VISIBLE) != 0;
    t.title = w->text;
    t.class_name = w->cls ? w->cls->name : std::string();
    // Either icon stands in for the other when only one is set.
    t.big_icon = IconImageFromHandle(w->big_icon ? w->big_icon : w->small_icon, 32);
    t.small_icon = IconImageFromHandle(w->small_icon ? w->small_icon : w->big_icon, 16);
    CurrentBackend()->TopLevelChanged(t);
}

namespace {

// Minimised windows become an icon-sized tile (client area SM_CXICON by
// SM_CYICON plus the frame) in the bottom-left corner of the parent's client area.
RECT MinimisedRect(Window* w) {
    const int b = BorderWidth(w);
    const int cx = GetSystemMetrics(SM_CXICON) + 2 * b, cy = GetSystemMetrics(SM_CYICON) + 2 * b;
    RECT pc = ClientRectLocal(FindWindowByHandle(w->parent));
    // With 32-pixel icons, a border of 1 and a parent client area 480 high, this is (0, 446, 34,
    // 480).
    return {0, pc.bottom - cy, cx, pc.bottom};
}

void SendSize(HWND hwnd, WPARAM kind) {
    Window* w = FindWindowByHandle(hwnd);
    if (!w) return;
    RECT c = ClientRectLocal(w);
    SendMessageA(hwnd, WM_SIZE, kind, MAKELPARAM(c.right, c.bottom));
}

void SendMove(HWND hwnd) {
    Window* w = FindWindowByHandle(hwnd);
    if (!w) return;
    // WM_MOVE carries the client area's corner relative to the parent's client area, not the
    // corner of w->rect.
    POINT o = ClientOrigin(w), po = ClientOrigin(FindWindowByHandle(w->parent));
    SendMessageA(hwnd, WM_MOVE, 0, MAKELPARAM(o.x - po.x, o.y - po.y));
}

// Changes the rectangle; a window on screen repaints the new area and lets
// what it uncovered repaint.
void Place(HWND hwnd, const RECT& r, bool redraw) {
    Window* w = FindWindowByHandle(hwnd);
    if (!w) return;
    // Visibility and the old rectangle are read before w->rect changes; afterwards the uncovered
    // area could not be worked out.
    const bool drawn = IsVisibleChain(w);
    const RECT old = WindowScreenRect(w);
    w->rect = r;
    if (IsTopLevel(w)) StoreTopLevels();
    if (!drawn || !redraw) return;
    const RECT now = WindowScreenRect(w);
    InvalidateTree(w, now);
    RectList uncovered = {old};
    // Moving (0, 0, 100, 50) right by 30 leaves (0, 0, 30, 50) for the parent and the lower
    // siblings to repaint.
    Subtract(&uncovered, now);
    for (const RECT& u : uncovered) InvalidateUncovered(hwnd, u);
}

void Show(HWND hwnd, bool activate) {
    Window* w = FindWindowByHandle(hwnd);
    if (!w) return;
    if (!(w->style & WS_VISIBLE)) {
        SendMessageA(hwnd, WM_SHOWWINDOW, TRUE, 0);
        // The WM_SHOWWINDOW handler may destroy the window, so the pointer is fetched again before
        // the style is touched.
        if (!(w = FindWindowByHandle(hwnd))) return;
        w->style |= WS_VISIBLE;
        if (IsTopLevel(w)) StoreTopLevels();
        if (IsVisibleChain(w)) InvalidateTree(w, WindowScreenRect(w));
    }
    if (activate && IsTopLevel(w)) SetActiveWindow(hwnd);
}

}  // namespace

// Walks the children from the back, which is the top of the z-order, and activates the first
// visible, enabled one other than `leaving`. If there is none, activation is cleared and focus is
// dropped if it was in the old active window.
void ActivateNextTopLevel(HWND leaving) {
    State& s = WindowSystem();
    Window* d = Desktop();
    if (d) {
        for (auto it = d->children.rbegin(); it != d->children.rend(); ++it) {
            Window* c = FindWindowByHandle(*it);
            if (c && c->hwnd != leaving && (c->style & WS_VISIBLE) && !(c->style & WS_DISABLED)) {
                SetActiveWindow(c->hwnd);
                return;
            }
        }
    }
    HWND old = s.active;
    // Cleared before the message goes out, so a handler that looks already finds no active window.
    s.active = nullptr;
    if (old && FindWindowByHandle(old)) SendMessageA(old, WM_ACTIVATE, WA_INACTIVE, 0);
    if (s.focus && (s.focus == old || IsChild(old, s.focus))) SetFocus(nullptr);
}

}  // namespace autorun::platform::win

using namespace autorun::platform;
using namespace autorun::platform::win;

BOOL WINAPI ShowWindow(HWND hwnd, int cmd) {
    Window* w = FindWindowByHandle(hwnd);
    if (!w) return FALSE;
    const BOOL was_visible = (w->style & WS_VISIBLE) ? TRUE : FALSE;
    State& s = WindowSystem();
    switch (cmd) {
    case SW_HIDE: {
        if (!was_visible) return FALSE;
        SendMessageA(hwnd, WM_SHOWWINDOW, FALSE, 0);
        if (!(w = FindWindowByHandle(hwnd))) return was_visible;
        // Taken after the handler has run, as it may move the window, and before WS_VISIBLE is
        // cleared, as the chain would then count as hidden.
        const bool drawn = IsVisibleChain(w);
        const RECT old = WindowScreenRect(w);
        w->style &= ~WS_VISIBLE;
        if (drawn) InvalidateUncovered(hwnd, old);
        if (s.capture && (s.capture == hwnd || IsChild(hwnd, s.capture))) s.capture = nullptr;
        if (IsTopLevel(w) && s.active == hwnd) ActivateNextTopLevel(hwnd);
        // Tested after the activation step, which may already have moved the focus elsewhere.
        if (s.focus && (s.focus == hwnd || IsChild(hwnd, s.focus))) SetFocus(nullptr);
        break;
    }
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
        if (!(w->style & WS_MINIMIZE)) {
            // A maximised window's rect is not its normal one, so `restore` is kept from before.
            // Normal, maximised, minimised, then restored thus ends at the normal rectangle.
            if (!(w->style & WS_MAXIMIZE)) w->restore = w->rect;
            // The style changes before any message is sent, so WM_SIZE and WM_MOVE handlers see
            // the new state.
            w->style = (w->style | WS_MINIMIZE) & ~WS_MAXIMIZE;
            Place(hwnd, MinimisedRect(w), true);
            SendSize(hwnd, SIZE_MINIMIZED);
            SendMove(hwnd);
        }
        Show(hwnd, cmd == SW_SHOWMINIMIZED);
        break;
    case SW_SHOWMAXIMIZED:
        if (!(w->style & WS_MAXIMIZE)) {
            if (!(w->style & WS_MINIMIZE)) w->restore = w->rect;
            w->style = (w->style | WS_MAXIMIZE) & ~WS_MINIMIZE;
            Place(hwnd, ClientRectLocal(FindWindowByHandle(w->parent)), true);
            SendSize(hwnd, SIZE_MAXIMIZED);
            SendMove(hwnd);
        }
        Show(hwnd, true);
        break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
        if (w->style & (WS_MINIMIZE | WS_MAXIMIZE)) {
            w->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
            Place(hwnd, w->restore, true);
            SendSize(hwnd, SIZE_RESTORED);
            SendMove(hwnd);
        }
        Show(hwnd, true);
        break;
    case SW_SHOWNA:
    case SW_SHOWNOACTIVATE:
        Show(hwnd, false);
        break;
    default:
        Show(hwnd, true);
        break;
    }
    NotifyTopLevel(hwnd);
    return was_visible;
}

BOOL WINAPI SetWindowPos(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags) {
    Window* w = FindWindowByHandle(hwnd);
    if (!w || hwnd == WindowSystem().desktop) return FALSE;
    RECT r = w->rect;
    // Shifts the whole rectangle, so the size survives a pure move; the size step below then works
    // from the new corner.
    if (!(flags & SWP_NOMOVE)) r = Offset(r, x - r.left, y - r.top);
    if (!(flags & SWP_NOSIZE)) {
        r.right = r.left + std::max(cx, 0);
        r.bottom = r.top + std::max(cy, 0);
    }
    const bool moved = r.left != w->rect.left || r.top != w->rect.top;
    const bool sized = (r.right - r.left) != (w->rect.right - w->rect.left) ||
                       (r.bottom - r.top) != (w->rect.bottom - w->rect.top);
    bool restacked = false;
    // HWND_TOP is the only placement acted on; other values of `after` leave the order alone. The
    // top is the back of the parent's child list.
    if (!(flags & SWP_NOZORDER) && after == HWND_TOP) {
        if (Window* p = FindWindowByHandle(w->parent)) {
            auto& c = p->children;
            if (!c.empty() && c.back() != hwnd) {
                c.erase(std::remove(c.begin(), c.end(), hwnd), c.end());
                c.push_back(hwnd);
                restacked = true;
            }
        }
    }
    if (moved || sized) {
        // Place repaints the whole new rectangle, so a restack needs its own invalidation only
        // when nothing moved or changed size.
        Place(hwnd, r, !(flags & SWP_NOREDRAW));
    } else if (restacked && IsVisibleChain(w) && !(flags & SWP_NOREDRAW)) {
        InvalidateTree(w, WindowScreenRect(w));
    }
    if (moved) SendMove(hwnd);
    if (sized) SendSize(hwnd, SIZE_RESTORED);
    if (flags & SWP_SHOWWINDOW) ShowWindow(hwnd, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    if (flags & SWP_HIDEWINDOW) ShowWindow(hwnd, SW_HIDE);
    // The messages sent above can destroy the window, so the old pointer must not be used from
    // here on.
    w = FindWindowByHandle(hwnd);
    if (w && !(flags & SWP_NOACTIVATE) && IsTopLevel(w) && (w->style & WS_VISIBLE)) SetActiveWindow(hwnd);
    NotifyTopLevel(hwnd);
    return TRUE;
}

BOOL WINAPI MoveWindow(HWND hwnd, int x, int y, int cx, int cy, BOOL repaint) {
    // HWND_TOP is itself a null handle, so without SWP_NOZORDER the nullptr here would raise the
    // window.
    return SetWindowPos(hwnd, nullptr, x, y, cx, cy,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}
