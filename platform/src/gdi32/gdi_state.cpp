// The GDI object tables, stock objects and the screen helpers.
#include "gdi32/gdi_state.h"

#include "gdi32/gdi_screen_shadow.h"
#include "shared/handle_sequence.h"
#include "shared/rect_list.h"
#include "shared/session.h"

#include <cstring>

namespace autorun::platform::gdi {

namespace {

// The standard VGA static colours: the first ten sit at system palette
// entries 0-9, the last ten at 246-255.
const PALETTEENTRY kStatic[20] = {
    {0, 0, 0, 0},       {128, 0, 0, 0},     {0, 128, 0, 0},     {128, 128, 0, 0},   {0, 0, 128, 0},
    {128, 0, 128, 0},   {0, 128, 128, 0},   {192, 192, 192, 0}, {192, 220, 192, 0}, {166, 202, 240, 0},
    {255, 251, 240, 0}, {160, 160, 164, 0}, {128, 128, 128, 0}, {255, 0, 0, 0},     {0, 255, 0, 0},
    {255, 255, 0, 0},   {0, 0, 255, 0},     {255, 0, 255, 0},   {0, 255, 255, 0},   {255, 255, 255, 0},
};

// Stock handles are numbers worked out from the index, 16 apart, so they need no table entry:
// WHITE_BRUSH is 0x1000 and DEFAULT_PALETTE, index 15, is 0x10F0. The default bitmap at 0x1800
// lies beyond the last of them.
constexpr uintptr_t kStockBase = 0x1000;
constexpr uintptr_t kDefaultBitmapId = kStockBase + 0x800;

}  // namespace

Stock::Stock() {
    const COLORREF greys[] = {RGB(255, 255, 255), RGB(192, 192, 192), RGB(128, 128, 128), RGB(64, 64, 64),
                              RGB(0, 0, 0)};
    // The greys stand in the order of the brush indices, WHITE_BRUSH 0 to BLACK_BRUSH 4.
    // NULL_BRUSH is 5, one past the array, so it must not index it and gets colour 0 and the
    // hollow flag instead.
    for (int i = WHITE_BRUSH; i <= NULL_BRUSH; ++i) {
        auto b = std::make_unique<Brush>();
        b->hollow = i == NULL_BRUSH;
        b->color = i == NULL_BRUSH ? 0 : greys[i];
        objects[i] = std::move(b);
    }
    auto p = std::make_unique<Palette>();
    p->entries.assign(kStatic, kStatic + 20);
    objects[DEFAULT_PALETTE] = std::move(p);
    // Indices without a brush or palette stay null, and StockObject answers nullptr for them.
    // RealizePalette reads the stock flag: realising the default palette leaves the system palette
    // alone.
    for (auto& o : objects)
        if (o) o->stock = true;

    // This bitmap is a member outside the objects array, so the loop above does not flag it. Its
    // stride is 4 because DIB rows are padded to four bytes, even for a single 8-bit pixel.
    default_bitmap.stock = true;
    default_bitmap.width = 1;
    default_bitmap.height = 1;
    default_bitmap.stride = 4;
    default_bitmap.bits.reset(new uint8_t[4]());
}

State::State() {
    // The second ten go to the top of the palette: kStatic[10] lands at 246 and kStatic[19] at
    // 255. Entries 10 to 245 stay black until a palette is realised.
    for (int i = 0; i < 10; ++i) {
        system[i] = kStatic[i];
        system[246 + i] = kStatic[10 + i];
    }
}

const PALETTEENTRY* StaticColors() {
    return kStatic;
}

HGDIOBJ StockObject(int index) {
    if (index < 0 || index >= kStockCount || !GdiState().stock.objects[index]) return nullptr;
    return reinterpret_cast<HGDIOBJ>(kStockBase + uintptr_t(index) * 16);
}

HBITMAP DefaultBitmap() {
    return reinterpret_cast<HBITMAP>(kDefaultBitmapId);
}

HGDIOBJ Register(std::unique_ptr<Object> object) {
    const uintptr_t id = NextHandleValue();
    GdiState().objects.emplace(id, std::move(object));
    return reinterpret_cast<HGDIOBJ>(id);
}

// Undoes StockObject's sum: 0x10F0 gives 0xF0 / 16 = 15, while 0x10F1 fails the multiple-of-16
// test. The fixed ranges are tried before the table, so a registered object whose id fell inside
// them could not be reached.
Object* FindObject(HGDIOBJ handle) {
    uintptr_t id = reinterpret_cast<uintptr_t>(handle);
    Stock& stock = GdiState().stock;
    if (id == kDefaultBitmapId) return &stock.default_bitmap;
    if (id >= kStockBase && id < kStockBase + kStockCount * 16 && id % 16 == 0)
        return stock.objects[(id - kStockBase) / 16].get();
    auto it = GdiState().objects.find(id);
    return it == GdiState().objects.end() ? nullptr : it->second.get();
}

HDC RegisterDc(std::unique_ptr<Dc> dc) {
    const uintptr_t id = NextHandleValue();
    GdiState().dcs.emplace(id, std::move(dc));
    return reinterpret_cast<HDC>(id);
}

Dc* FindDc(HDC hdc) {
    auto it = GdiState().dcs.find(reinterpret_cast<uintptr_t>(hdc));
    return it == GdiState().dcs.end() ? nullptr : it->second.get();
}

bool IsPaletteDisplay() {
    Screen* s = CurrentScreen();
    return s && s->kind == DisplayKind::Palette;
}

// Forgetting does not depend on a backend or on the rectangle being presented. If it were left
// out, BitBlt could find its old bytes still recorded and skip a copy over pixels that have since
// been drawn on.
void Present(const RECT& r) {
    ShadowForget(r);
    PresentCopied(r);
}

void PresentCopied(const RECT& r) {
    Backend* b = CurrentBackend();
    if (b && r.left < r.right && r.top < r.bottom) b->Present(r);
}

// A best_d of -1 means no candidate yet. Only a strictly smaller distance replaces the best, which
// keeps the lowest index on ties, and an exact match ends the search. With the starting palette,
// (130, 0, 0) is 16900 away from entry 0 but 4 away from entry 1, so the answer is 1.
uint8_t NearestSystemIndex(BYTE r, BYTE g, BYTE b) {
    const PALETTEENTRY* sys = GdiState().system;
    int best = 0;
    long best_d = -1;
    for (int i = 0; i < 256; ++i) {
        long dr = long(sys[i].peRed) - r, dg = long(sys[i].peGreen) - g, db = long(sys[i].peBlue) - b;
        long d = dr * dr + dg * dg + db * db;
        if (best_d < 0 || d < best_d) {
            best_d = d;
            best = i;
            if (d == 0) break;
        }
    }
    return uint8_t(best);
}

uint32_t ScreenValue(COLORREF color) {
    BYTE r = GetRValue(color), g = GetGValue(color), b = GetBValue(color);
    if (IsPaletteDisplay()) return NearestSystemIndex(r, g, b);
    // COLORREF keeps red in its low byte and the screen keeps blue there, so the two swap:
    // RGB(255, 128, 0) is 0x000080FF and becomes 0x00FF8000.
    return (uint32_t(r) << 16) | (uint32_t(g) << 8) | b;
}

// Writes the pixel only: it neither presents it nor tells the shadow, so the caller has to call
// Present for what it drew. v must be in the form of this screen's kind, as a palette screen keeps
// just its low byte.
void PutScreenPixel(Screen& s, int x, int y, uint32_t v) {
    if (!s.Stores(x, y)) return;
    const size_t at = s.At(x, y);
    if (s.kind == DisplayKind::Palette) {
        if (at < s.index.size()) s.index[at] = uint8_t(v);
    } else if (at < s.rgb.size()) {
        s.rgb[at] = v;
    }
}

void PublishSystemPalette() {
    Screen* screen = CurrentScreen();
    if (!screen || screen->kind != DisplayKind::Palette) return;
    // The new colours must be on the screen before Present runs, or the backend would be handed a
    // picture with the old ones.
    std::memcpy(screen->system_palette, GdiState().system, sizeof GdiState().system);
    Present(RECT{0, 0, screen->width, screen->height});
}

std::vector<RECT> ClipToTarget(const Dc& dc, const RECT& r) {
    std::vector<RECT> out;
    Screen* screen = CurrentScreen();
    if (!screen || dc.memory) return out;
    RECT bounded;
    // Clipping to the stored area first keeps every piece inside it, whatever the window's clip
    // list says. With r spanning 0 to 100 and clips 0 to 50 and 40 to 80, the result covers 0 to
    // 80 without repeating the overlap.
    if (!Intersect(&bounded, r, screen->stored)) return out;
    for (const RECT& c : dc.target.clip) {
        RECT piece;
        if (Intersect(&piece, bounded, c)) win::Add(&out, piece);  // the pieces stay disjoint
    }
    return out;
}

}  // namespace autorun::platform::gdi

namespace autorun::platform {

// Takes the screen as an argument instead of looking up the current one, and only copies: unlike
// PublishSystemPalette it presents nothing.
void ShowSystemPaletteOn(Screen& screen) {
    if (screen.kind == DisplayKind::Palette)
        std::memcpy(screen.system_palette, gdi::GdiState().system, sizeof screen.system_palette);
}

}  // namespace autorun::platform
