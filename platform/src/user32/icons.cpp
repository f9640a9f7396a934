// Icons, cursors and system metrics.
#include <platform/resources.h>

#include "gdi32/gdi_internal.h"
#include "shared/session.h"
#include "user32/ico_file.h"
#include "user32/icons.h"
#include "user32/message_queue.h"
#include "user32/window_system.h"

#include <cstdlib>

namespace autorun::platform {

// The pointer leads into the icon's own image list, so it holds only while that icon stays in the
// map. With images of 16 and 32 and a preferred size of 24, both are 8 away and the 32 is
// returned.
const IconImage* IconImageFromHandle(HICON icon, int preferred_size) {
    auto& icons = win::WindowSystem().icons;
    auto it = icons.find(reinterpret_cast<uintptr_t>(icon));
    if (it == icons.end() || it->second->images.empty()) return nullptr;
    const IconImage* best = nullptr;
    for (const IconImage& img : it->second->images) {
        if (!best) {
            best = &img;
            continue;
        }
        const int d = std::abs(img.width - preferred_size), bd = std::abs(best->width - preferred_size);
        // Closest size; between two equally close, the larger one scales down better.
        if (d < bd || (d == bd && img.width > best->width)) best = &img;
    }
    return best;
}

}  // namespace autorun::platform

using namespace autorun::platform;
using namespace autorun::platform::win;

namespace {

// The map takes ownership of the icon; the handle is just its key, so looking up a handle that was
// never issued finds nothing instead of following a bad pointer.
HICON AddIcon(std::unique_ptr<Icon> icon) {
    const uintptr_t h = NextHandleValue();
    WindowSystem().icons[h] = std::move(icon);
    return reinterpret_cast<HICON>(h);
}

// The system's application icon: a white window with a blue title bar.
IconImage BuiltinApplicationImage(int size) {
    IconImage img;
    img.width = img.height = size;
    img.argb.assign(static_cast<size_t>(size) * size, 0);
    // At size 32 the margin is 2 and the bar 8: the black edge runs along pixels 2 and 29, blue
    // fills rows 3 to 9 and white the rows below. The margin keeps the zero it was assigned and so
    // stays transparent.
    const int m = size / 16, bar = size / 4;
    for (int y = m; y < size - m; ++y) {
        for (int x = m; x < size - m; ++x) {
            const bool edge = x == m || y == m || x == size - m - 1 || y == size - m - 1;
            uint32_t c = edge ? 0x000000 : (y < m + bar ? 0x000080 : 0xFFFFFF);
            img.argb[static_cast<size_t>(y) * size + x] = 0xFF000000u | c;
        }
    }
    return img;
}

// Calls make only when the key is new, so repeated loads give the same handle. A null result is
// not cached, and the next load with that key tries again.
template <typename Make>
HICON CachedIcon(uintptr_t key, Make make) {
    auto& cache = WindowSystem().resource_icons;
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    std::unique_ptr<Icon> icon = make();
    if (!icon) return nullptr;
    HICON h = AddIcon(std::move(icon));
    cache[key] = h;
    return h;
}

std::unique_ptr<Icon> MakeBuiltinIcon() {
    auto icon = std::make_unique<Icon>();
    icon->images.push_back(BuiltinApplicationImage(32));
    icon->images.push_back(BuiltinApplicationImage(16));
    return icon;
}

// Cache keys: small numbers for the system's icon and cursors, the
// resource's address for resource icons.
constexpr uintptr_t kBuiltinIconKey = 1;
// Starts above kBuiltinIconKey, because icons and cursors share the one resource_icons map.
constexpr uintptr_t kCursorKeyBase = 16;

}  // namespace

// Without an instance, the ids 32512 to 32518 all give the same built-in icon. With one, the name
// is looked up among the icon resources, and a resource with no readable image fails just as a
// missing one does.
HICON WINAPI LoadIconA(HINSTANCE instance, LPCSTR name) {
    if (!CurrentBackend() || !name) return nullptr;
    if (!instance) {
        if (IS_INTRESOURCE(name) && LOWORD(name) >= 32512 && LOWORD(name) <= 32518)
            return CachedIcon(kBuiltinIconKey, MakeBuiltinIcon);
        SetLastError(ERROR_RESOURCE_NOT_FOUND);
        return nullptr;
    }
    const IconResource* r = FindIconResource(name);
    if (!r) {
        SetLastError(ERROR_RESOURCE_NOT_FOUND);
        return nullptr;
    }
    HICON h = CachedIcon(reinterpret_cast<uintptr_t>(r), [r]() -> std::unique_ptr<Icon> {
        auto icon = std::make_unique<Icon>();
        icon->images = ParseIcoFile(r->data, r->size);
        if (icon->images.empty()) return nullptr;
        return icon;
    });
    if (!h) SetLastError(ERROR_RESOURCE_NOT_FOUND);
    return h;
}

// Cursors come only from the system's id range, never from an instance. Every id but the hourglass
// shares the arrow's cache key, so those ids also share one handle.
HCURSOR WINAPI LoadCursorA(HINSTANCE instance, LPCSTR name) {
    if (!CurrentBackend() || instance || !IS_INTRESOURCE(name)) {
        SetLastError(ERROR_RESOURCE_NOT_FOUND);
        return nullptr;
    }
    const WORD id = LOWORD(name);
    if (id < 32512 || id > 32651) {
        SetLastError(ERROR_RESOURCE_NOT_FOUND);
        return nullptr;
    }
    // The shapes a backend knows: the hourglass, and the arrow for everything else.
    const CursorShape shape = id == LOWORD(IDC_WAIT) ? CursorShape::Wait : CursorShape::Arrow;
    return CachedIcon(kCursorKeyBase + static_cast<uintptr_t>(shape), [shape] {
        auto icon = std::make_unique<Icon>();
        icon->is_cursor = true;
        icon->cursor = shape;
        return icon;
    });
}

// The handle is stored and the old one returned even if the new one is null or unknown. The
// backend is told only of handles that stand for a cursor, so a null leaves its shape as it was.
HCURSOR WINAPI SetCursor(HCURSOR cursor) {
    State& s = WindowSystem();
    HCURSOR old = s.cursor;
    s.cursor = cursor;
    auto it = s.icons.find(reinterpret_cast<uintptr_t>(cursor));
    if (CurrentBackend() && it != s.icons.end() && it->second->is_cursor)
        CurrentBackend()->SetCursorShape(it->second->cursor);
    return old;
}

HCURSOR WINAPI GetCursor(void) {
    return WindowSystem().cursor;
}

// The position is the one from the last mouse event turned into a message, which may lag behind
// events still waiting in raw_input.
BOOL WINAPI GetCursorPos(LPPOINT pt) {
    if (!pt) return FALSE;
    *pt = WindowSystem().cursor_pos;
    return TRUE;
}

// Only queues the move. cursor_pos changes when MouseEvent reaches this event, after any input
// queued earlier.
BOOL WINAPI SetCursorPos(int x, int y) {
    if (!CurrentBackend()) return FALSE;
    InputEvent ev;
    ev.type = InputEvent::Type::MouseMove;
    ev.pt = {x, y};
    QueueInputEvent(ev);  // the pointer moving makes a WM_MOUSEMOVE, as a real move would
    return TRUE;
}

// Only tells whether the handle is known. Erasing the icon would leave its handle behind in
// resource_icons, and the next load would return it.
BOOL WINAPI DestroyIcon(HICON icon) {
    // Every icon here is a shared resource icon, which stays.
    return WindowSystem().icons.count(reinterpret_cast<uintptr_t>(icon)) ? TRUE : FALSE;
}

// MouseEvent takes its double-click tolerance from here: 4 is halved to 2 pixels either way. An
// index not listed gives 0.
int WINAPI GetSystemMetrics(int index) {
    switch (index) {
    case SM_CXSCREEN:
        return CurrentScreen() ? CurrentScreen()->width : 0;
    case SM_CYSCREEN:
        return CurrentScreen() ? CurrentScreen()->height : 0;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return 1;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
        return 32;
    case SM_CXSMICON:
    case SM_CYSMICON:
        return 16;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
        return 4;
    default:
        return 0;
    }
}
