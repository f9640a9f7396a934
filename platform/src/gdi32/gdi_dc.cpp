// Device contexts and the object calls: window and memory DCs, selection,
// deletion, stock objects, brushes and the device capabilities.
#include "gdi32/gdi_state.h"
#include "shared/session.h"

using namespace autorun::platform;
using namespace autorun::platform::gdi;

namespace {

// Creates and frees device contexts and moves objects in and out of them by handle. A window DC
// carries a DrawTarget and draws on the screen, while a memory DC starts on the default bitmap. A
// bitmap that is not stock remembers the DC it is selected in: SelectObject sets that mark,
// ReleaseBitmap clears it, and DeleteObject refuses while it is set. A section must therefore be
// selected out, or its DC deleted, before it can be freed.
constexpr int kRcBitBlt = 0x0001;
constexpr int kRcDiBitmap = 0x0080;

void ReleaseBitmap(Dc& dc) {
    if (Bitmap* b = FindBitmap(dc.bitmap)) {
        // Stock bitmaps carry no mark, so several memory DCs can hold one at the same time.
        if (!b->stock) b->selected_in = nullptr;
    }
    dc.bitmap = nullptr;
}

}  // namespace

namespace autorun::platform {

HDC CreateWindowDC(const DrawTarget& target) {
    auto dc = std::make_unique<Dc>();
    dc->target = target;
    dc->brush = StockObject(WHITE_BRUSH);
    dc->palette = StockObject(DEFAULT_PALETTE);
    return RegisterDc(std::move(dc));
}

void DestroyWindowDC(HDC hdc) {
    Dc* dc = FindDc(hdc);
    // A memory DC is left alone: erasing it here would skip ReleaseBitmap and leave its section
    // marked as selected, so DeleteObject would keep refusing it.
    if (dc && !dc->memory) GdiState().dcs.erase(reinterpret_cast<uintptr_t>(hdc));
}

HWND WindowOfDC(HDC hdc) {
    Dc* dc = FindDc(hdc);
    return dc && !dc->memory ? dc->target.hwnd : nullptr;
}

BOOL BrushColor(HBRUSH brush, COLORREF* color) {
    Brush* b = FindBrush(brush);
    if (!b || b->hollow) return FALSE;
    if (color) *color = b->color;
    return TRUE;
}

}  // namespace autorun::platform

HDC WINAPI CreateCompatibleDC(HDC hdc) {
    // NULL is accepted; only a handle that names no DC fails.
    if (hdc && !FindDc(hdc)) return nullptr;
    auto dc = std::make_unique<Dc>();
    dc->memory = true;
    dc->bitmap = DefaultBitmap();
    dc->brush = StockObject(WHITE_BRUSH);
    dc->palette = StockObject(DEFAULT_PALETTE);
    return RegisterDc(std::move(dc));
}

BOOL WINAPI DeleteDC(HDC hdc) {
    Dc* dc = FindDc(hdc);
    if (!dc || !dc->memory) return FALSE;  // window DCs go back through ReleaseDC / EndPaint
    // The mark has to go first, because the erase ends the Dc that names the bitmap.
    ReleaseBitmap(*dc);
    GdiState().dcs.erase(reinterpret_cast<uintptr_t>(hdc));
    return TRUE;
}

HGDIOBJ WINAPI SelectObject(HDC hdc, HGDIOBJ h) {
    Dc* dc = FindDc(hdc);
    Object* o = FindObject(h);
    if (!dc || !o) return nullptr;
    switch (o->kind) {
    case Kind::Brush: {
        // The brush held so far may have been deleted meanwhile; the white stock brush is then
        // returned in its place, so the caller gets a handle it can select back.
        HGDIOBJ previous = FindBrush(dc->brush) ? dc->brush : StockObject(WHITE_BRUSH);
        dc->brush = h;
        return previous;
    }
    case Kind::Bitmap: {
        Bitmap* b = static_cast<Bitmap*>(o);
        if (!dc->memory) return nullptr;
        if (!b->stock && b->selected_in && b->selected_in != hdc) return nullptr;  // one DC at a time
        HGDIOBJ previous = dc->bitmap;
        // Selecting the bitmap already held changes nothing. Otherwise the old one is released
        // before the handle is overwritten, since ReleaseBitmap finds it through dc.bitmap.
        if (previous != h) {
            ReleaseBitmap(*dc);
            dc->bitmap = h;
            if (!b->stock) b->selected_in = hdc;
        }
        return previous;
    }
    case Kind::Palette:
        return nullptr;  // palettes go through SelectPalette
    }
    return nullptr;
}

BOOL WINAPI DeleteObject(HGDIOBJ ho) {
    Object* o = FindObject(ho);
    if (!o) return FALSE;
    if (o->stock) return TRUE;  // stock objects outlive every call
    if (o->kind == Kind::Bitmap && static_cast<Bitmap*>(o)->selected_in) return FALSE;
    // A DC still holding a deleted palette or brush falls back to the default
    // one: its handle no longer resolves, and handles are never reused.
    GdiState().objects.erase(reinterpret_cast<uintptr_t>(ho));
    return TRUE;
}

HGDIOBJ WINAPI GetStockObject(int i) {
    return StockObject(i);
}

BOOL WINAPI GdiFlush(void) {
    return TRUE;
}  // drawing is never batched

HBRUSH WINAPI CreateSolidBrush(COLORREF color) {
    auto b = std::make_unique<Brush>();
    // Drops the flag byte of a COLORREF: 0x02112233 is kept as 0x00112233.
    b->color = color & 0x00FFFFFF;
    return Register(std::move(b));
}

int WINAPI GetDeviceCaps(HDC hdc, int index) {
    if (!FindDc(hdc)) return 0;
    autorun::platform::Screen* screen = CurrentScreen();
    // Without a screen this is false, so the answers are those of a true-colour display with a
    // size of 0 by 0.
    bool palette = screen && screen->kind == autorun::platform::DisplayKind::Palette;
    switch (index) {
    case HORZRES:
        return screen ? screen->width : 0;
    case VERTRES:
        return screen ? screen->height : 0;
    case BITSPIXEL:
        return palette ? 8 : 32;
    case PLANES:
        return 1;
    case NUMCOLORS:
        return palette ? 20 : -1;
    case SIZEPALETTE:
        return palette ? 256 : 0;
    case NUMRESERVED:
        return palette ? 20 : 0;
    case RASTERCAPS:
        return kRcBitBlt | kRcDiBitmap | (palette ? RC_PALETTE : 0);
    default:
        return 0;
    }
}
