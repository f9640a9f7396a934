// Shared state of the GDI half: the object and DC tables, the system
// palette, and small helpers used by the gdi_*.cpp files.
#ifndef AUTORUN_PLATFORM_GDI32_GDI_STATE_H
#define AUTORUN_PLATFORM_GDI32_GDI_STATE_H

#include <windows.h>

#include <platform/backend.h>

#include "gdi32/gdi_internal.h"
#include "gdi32/nearest_colour.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace autorun::platform::gdi {

enum class Kind : uint8_t { Palette, Brush, Bitmap };

struct Object {
    explicit Object(Kind k) : kind(k) {}
    virtual ~Object() = default;
    Kind kind;
    bool stock = false;
};

struct Palette : Object {
    Palette() : Object(Kind::Palette) {}
    std::vector<PALETTEENTRY> entries;
    NearestColourCache nearest;  // GetNearestPaletteIndex's answers for these entries
    // The last realisation that changed nothing: realising the same entries
    // again, with the system palette and its use as they were then, changes
    // nothing either and places as many. (A window realises its palette at
    // every paint.)
    struct Steady {
        std::vector<PALETTEENTRY> entries;
        uint64_t system_serial = 0;  // 0: none
        UINT use = 0;
        UINT placed = 0;
    } steady;
};

struct Brush : Object {
    Brush() : Object(Kind::Brush) {}
    bool hollow = false;
    COLORREF color = 0;
};

// An 8-bit bitmap: a DIB section, or the 1x1 bitmap a new memory DC holds.
struct Bitmap : Object {
    Bitmap() : Object(Kind::Bitmap) {}
    int width = 0;
    int height = 0;
    bool top_down = false;
    size_t stride = 0;
    std::unique_ptr<uint8_t[]> bits;
    RGBQUAD colors[256] = {};  // entries past the table are black
    HDC selected_in = nullptr;

    // Pixel value -> screen form, rebuilt when the system palette or the
    // display kind changes (the colour table of a section never changes).
    uint64_t lut_serial = 0;  // 0: not built
    DisplayKind lut_kind = DisplayKind::TrueColor;
    bool lut_identity = false;
    uint32_t lut_rgb[256] = {};
    uint8_t lut_index[256] = {};

    uint8_t* Row(int y) const { return bits.get() + size_t(top_down ? y : height - 1 - y) * stride; }
};

struct Dc {
    bool memory = false;
    DrawTarget target;         // window DCs
    HBITMAP bitmap = nullptr;  // memory DCs
    HBRUSH brush = nullptr;
    HPALETTE palette = nullptr;
    bool palette_background = false;
};

constexpr int kStockCount = DEFAULT_PALETTE + 1;

// The stock objects, at fixed handles and never freed. Each session has its
// own: the default bitmap keeps a colour table built for the system palette,
// and a blit may write its pixel.
struct Stock {
    Stock();
    std::unique_ptr<Object> objects[kStockCount];
    Bitmap default_bitmap;
};

// The GDI half of a session (session.h).
struct State {
    State();  // the system palette starts with the static colours

    Stock stock;
    std::unordered_map<uintptr_t, std::unique_ptr<Object>> objects;
    std::unordered_map<uintptr_t, std::unique_ptr<Dc>> dcs;

    PALETTEENTRY system[256] = {};
    UINT use = SYSPAL_STATIC;
    uint64_t system_serial = 1;  // bumped on every change of the system palette
};

// Handles come from the one handle sequence, so a stale handle is refused
// rather than taken for a newer object.
HGDIOBJ Register(std::unique_ptr<Object> object);
Object* FindObject(HGDIOBJ handle);
template <typename T>
T* FindAs(HGDIOBJ handle, Kind kind) {
    Object* o = FindObject(handle);
    return o && o->kind == kind ? static_cast<T*>(o) : nullptr;
}
inline Palette* FindPalette(HGDIOBJ h) {
    return FindAs<Palette>(h, Kind::Palette);
}
inline Brush* FindBrush(HGDIOBJ h) {
    return FindAs<Brush>(h, Kind::Brush);
}
inline Bitmap* FindBitmap(HGDIOBJ h) {
    return FindAs<Bitmap>(h, Kind::Bitmap);
}

HDC RegisterDc(std::unique_ptr<Dc> dc);
Dc* FindDc(HDC hdc);

// Stock objects (never freed).
HGDIOBJ StockObject(int index);
HBITMAP DefaultBitmap();
const PALETTEENTRY* StaticColors();  // the 20 static colours, in DEFAULT_PALETTE order

bool IsPaletteDisplay();
// Presents a rectangle drawn on the screen (and forgets what BitBlt knew of it).
void Present(const RECT& r);
// Presents a rectangle BitBlt copied and recorded.
void PresentCopied(const RECT& r);

// Nearest entry of the system palette (squared distance, lowest index on ties).
uint8_t NearestSystemIndex(BYTE r, BYTE g, BYTE b);
// A COLORREF in the screen's own form: 0x00RRGGBB or a system palette index.
uint32_t ScreenValue(COLORREF color);
// Stores v at screen pixel (x, y) in the screen's form.
void PutScreenPixel(Screen& s, int x, int y, uint32_t v);

// Copies the system palette to the screen and presents the whole screen,
// since every pixel's colour may have changed.
void PublishSystemPalette();

// Rectangle helpers (the windowing half owns the Win32 ones).
inline bool Intersect(RECT* out, const RECT& a, const RECT& b) {
    out->left = a.left > b.left ? a.left : b.left;
    out->top = a.top > b.top ? a.top : b.top;
    out->right = a.right < b.right ? a.right : b.right;
    out->bottom = a.bottom < b.bottom ? a.bottom : b.bottom;
    return out->left < out->right && out->top < out->bottom;
}

// The screen rectangles a window DC may draw on inside screen rectangle r:
// r intersected with each clip rectangle and the screen.
std::vector<RECT> ClipToTarget(const Dc& dc, const RECT& r);

}  // namespace autorun::platform::gdi

#endif
