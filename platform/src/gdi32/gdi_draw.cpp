// Drawing that is not a copy: the fills behind USER32's FillRect and
// DrawIcon and the window borders, and GetPixel.
#include "gdi32/gdi_state.h"
#include "shared/session.h"

#include <algorithm>
#include <unordered_map>

using namespace autorun::platform;
using namespace autorun::platform::gdi;

namespace {

// Paints fills and icons into the 8-bit section of a memory DC or into the screen's kept pixels,
// and reads single pixels back from either. For a window DC, coordinates are moved by the DC's
// origin and cut to its clip; drawing then writes each remaining piece and presents it. Colours
// are first turned into what the target stores, a table index or an RGB value. The screen loops
// index the buffers unchecked, so StorageCovers and the clipping must come before them.
void FillScreen(Screen& s, const RECT& r, uint32_t v) {
    for (int y = r.top; y < r.bottom; ++y) {
        const size_t at = s.At(r.left, y), n = size_t(r.right - r.left);
        if (s.kind == DisplayKind::Palette)
            std::fill_n(s.index.begin() + at, n, uint8_t(v));
        else
            std::fill_n(s.rgb.data() + at, n, v);
    }
}

bool StorageCovers(const Screen& s) {
    // An empty stored area needs 0 pixels and passes, so this test does not replace clipping.
    const size_t need = size_t(s.stored.right - s.stored.left) * size_t(s.stored.bottom - s.stored.top);
    return s.kind == DisplayKind::Palette ? s.index.size() >= need : s.rgb.size() >= need;
}

// The colour table entry of b nearest to (r, g, b); lowest index on ties.
uint8_t NearestInTable(const Bitmap& b, BYTE r, BYTE g, BYTE bl) {
    int best = 0;
    long best_d = -1;
    for (int i = 0; i < 256; ++i) {
        const RGBQUAD& c = b.colors[i];
        long dr = long(c.rgbRed) - r, dg = long(c.rgbGreen) - g, db = long(c.rgbBlue) - bl;
        long d = dr * dr + dg * dg + db * db;
        // The start value -1 makes entry 0 the first candidate. For (10, 0, 0) against entries (0,
        // 0, 0) and (20, 0, 0), both distances are 100 and the strict comparison keeps the first.
        if (best_d < 0 || d < best_d) {
            best_d = d;
            best = i;
        }
    }
    return uint8_t(best);
}

// The part of rectangle r (in the section's coordinates) inside the section.
bool ClipToBitmap(const Bitmap& b, const RECT& r, RECT* out) {
    return Intersect(out, r, RECT{0, 0, b.width, b.height});
}

bool Offset(const RECT& r, POINT by, RECT* out) {
    // The sums are made in 64 bits, as a caller's coordinate plus the origin may exceed a LONG. A
    // rectangle pushed wholly past the limit has both edges clamped to the same value and so
    // counts as empty.
    int64_t l = int64_t(r.left) + by.x, t = int64_t(r.top) + by.y;
    int64_t rr = int64_t(r.right) + by.x, b = int64_t(r.bottom) + by.y;
    auto clamp = [](int64_t v) { return LONG(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
    *out = RECT{clamp(l), clamp(t), clamp(rr), clamp(b)};
    return out->left < out->right && out->top < out->bottom;
}

}  // namespace

namespace autorun::platform {

void FillScreenRect(const RECT& screen_rect, COLORREF color) {
    Screen* s = CurrentScreen();
    RECT r;
    // Only kept pixels can be written, so the rectangle is cut to the stored area before At is
    // used on it. If nothing remains, nothing is presented.
    if (!s || !StorageCovers(*s) || !Intersect(&r, screen_rect, s->stored)) return;
    FillScreen(*s, r, ScreenValue(color));
    Present(r);
}

int FillWithBrush(HDC hdc, const RECT& rect, HBRUSH brush_handle) {
    Dc* dc = FindDc(hdc);
    Brush* brush = FindBrush(brush_handle);
    if (!dc || !brush) return 0;
    // A result of 1 means the request was valid, not that pixels changed: a hollow brush or a
    // rectangle wholly outside the target also gives 1. The 0 results are for handles that do not
    // resolve and for a screen without storage.
    if (brush->hollow) return 1;
    if (dc->memory) {
        Bitmap* b = FindBitmap(dc->bitmap);
        RECT r;
        if (!b) return 0;
        if (!ClipToBitmap(*b, rect, &r)) return 1;
        // One search serves the whole fill, since the brush has a single colour.
        uint8_t v =
            NearestInTable(*b, GetRValue(brush->color), GetGValue(brush->color), GetBValue(brush->color));
        for (int y = r.top; y < r.bottom; ++y) std::fill(b->Row(y) + r.left, b->Row(y) + r.right, v);
        return 1;
    }
    Screen* s = CurrentScreen();
    RECT area;
    if (!s || !StorageCovers(*s)) return 0;
    if (!Offset(rect, dc->target.origin, &area)) return 1;
    uint32_t v = ScreenValue(brush->color);
    for (const RECT& r : ClipToTarget(*dc, area)) {
        FillScreen(*s, r, v);
        Present(r);
    }
    return 1;
}

// Alpha 0 is transparent; on the true-colour screen other alphas blend, on
// a palette display or into a section a pixel is opaque from alpha 128 on.
BOOL DrawIconImage(HDC hdc, int X, int Y, const IconImage* icon) {
    Dc* dc = FindDc(hdc);
    if (!dc) return FALSE;
    // The pixel count is checked against the size here because the loops below index argb without
    // a check.
    if (!icon || icon->width <= 0 || icon->height <= 0 ||
        icon->argb.size() < size_t(icon->width) * size_t(icon->height))
        return FALSE;
    RECT place;
    if (!Offset(RECT{0, 0, icon->width, icon->height}, POINT{X, Y}, &place)) return TRUE;

    if (dc->memory) {
        Bitmap* b = FindBitmap(dc->bitmap);
        RECT r;
        if (!b) return FALSE;
        if (!ClipToBitmap(*b, place, &r)) return TRUE;
        // Remembers the index found for each colour, without its alpha, so the 256-entry search
        // runs once per distinct colour rather than once per pixel.
        std::unordered_map<uint32_t, uint8_t> nearest;
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x) {
                // Subtracting the unclipped corner keeps the icon aligned when its edge is cut
                // off: with X = -3, section column 0 reads icon column 3.
                uint32_t p = icon->argb[size_t(y - Y) * size_t(icon->width) + size_t(x - X)];
                if ((p >> 24) < 128) continue;
                auto it = nearest.find(p & 0xFFFFFF);
                if (it == nearest.end())
                    it = nearest
                             .emplace(p & 0xFFFFFF, NearestInTable(*b, BYTE(p >> 16), BYTE(p >> 8), BYTE(p)))
                             .first;
                b->Row(y)[x] = it->second;
            }
        }
        return TRUE;
    }

    Screen* s = CurrentScreen();
    RECT area;
    if (!s || !StorageCovers(*s)) return FALSE;
    if (!Offset(place, dc->target.origin, &area)) return TRUE;
    // Taken from the whole area and not from a piece, so that each clip piece shows its own part
    // of the icon.
    const int ox = area.left, oy = area.top;
    std::unordered_map<uint32_t, uint8_t> nearest;
    for (const RECT& r : ClipToTarget(*dc, area)) {
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x) {
                uint32_t p = icon->argb[size_t(y - oy) * size_t(icon->width) + size_t(x - ox)];
                uint32_t a = p >> 24;
                const size_t at = s->At(x, y);
                if (a == 0) continue;
                if (s->kind == DisplayKind::Palette) {
                    if (a < 128) continue;
                    auto it = nearest.find(p & 0xFFFFFF);
                    if (it == nearest.end())
                        it = nearest
                                 .emplace(p & 0xFFFFFF,
                                          NearestSystemIndex(BYTE(p >> 16), BYTE(p >> 8), BYTE(p)))
                                 .first;
                    s->index[at] = it->second;
                    continue;
                }
                uint32_t d = s->rgb[at], out = 0;
                for (int shift = 0; shift <= 16; shift += 8) {
                    uint32_t sc = (p >> shift) & 0xFF, dc_ = (d >> shift) & 0xFF;
                    // Adding 127 rounds the division to the nearest value: source 200 over 100 at
                    // alpha 128 gives (25600 + 12700 + 127) / 255 = 150. Alpha 255 yields the
                    // source exactly, and no result exceeds 255, so a channel cannot spill into
                    // the next.
                    out |= ((sc * a + dc_ * (255 - a) + 127) / 255) << shift;
                }
                s->rgb[at] = out;
            }
        }
        Present(r);
    }
    return TRUE;
}

}  // namespace autorun::platform

COLORREF WINAPI GetPixel(HDC hdc, int x, int y) {
    Dc* dc = FindDc(hdc);
    if (!dc) return CLR_INVALID;
    if (dc->memory) {
        Bitmap* b = FindBitmap(dc->bitmap);
        if (!b || x < 0 || y < 0 || x >= b->width || y >= b->height) return CLR_INVALID;
        const RGBQUAD& c = b->colors[b->Row(y)[x]];
        return RGB(c.rgbRed, c.rgbGreen, c.rgbBlue);
    }
    Screen* s = CurrentScreen();
    if (!s || !StorageCovers(*s)) return CLR_INVALID;
    RECT at;
    RECT point;
    // The point is treated as a rectangle of one pixel so that it passes through the same offset
    // and clip as drawing. A point outside the clip has no colour to report.
    if (!Offset(RECT{0, 0, 1, 1}, POINT{x, y}, &point) || !Offset(point, dc->target.origin, &at) ||
        ClipToTarget(*dc, at).empty())
        return CLR_INVALID;
    const size_t i = s->At(at.left, at.top);
    if (s->kind == DisplayKind::Palette) {
        const PALETTEENTRY& e = s->system_palette[s->index[i]];
        return RGB(e.peRed, e.peGreen, e.peBlue);
    }
    uint32_t v = s->rgb[i];
    // The screen value has red in the high byte and a COLORREF has it in the low one: 0x112233 is
    // returned as 0x332211.
    return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}
