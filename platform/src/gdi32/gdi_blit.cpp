// BitBlt SRCCOPY: 8-bit sections to the screen (through a 256-entry
// conversion table per section) and between 8-bit sections.
#include "gdi32/gdi_state.h"

#include "gdi32/gdi_screen_shadow.h"
#include "shared/session.h"

#include <algorithm>
#include <cstring>

using namespace autorun::platform;
using namespace autorun::platform::gdi;

namespace {

// Builds the section's pixel -> screen table when the system palette or the
// display kind changed since it was last built. On a palette display a
// colour equal to the system entry of the same index keeps its index, so a
// section with the system palette's colours is copied unchanged.
void UpdateLut(Bitmap& b, const Screen& screen) {
    const State& s = GdiState();
    if (b.lut_serial == s.system_serial && b.lut_kind == screen.kind) return;
    if (screen.kind == DisplayKind::TrueColor) {
        for (int i = 0; i < 256; ++i) {
            const RGBQUAD& c = b.colors[i];
            b.lut_rgb[i] = (uint32_t(c.rgbRed) << 16) | (uint32_t(c.rgbGreen) << 8) | c.rgbBlue;
        }
        b.lut_identity = false;
    } else {
        bool identity = true;
        for (int i = 0; i < 256; ++i) {
            const RGBQUAD& c = b.colors[i];
            const PALETTEENTRY& e = s.system[i];
            if (c.rgbRed == e.peRed && c.rgbGreen == e.peGreen && c.rgbBlue == e.peBlue) {
                b.lut_index[i] = uint8_t(i);
            } else {
                b.lut_index[i] = NearestSystemIndex(c.rgbRed, c.rgbGreen, c.rgbBlue);
                identity = identity && b.lut_index[i] == i;
            }
        }
        b.lut_identity = identity;
    }
    b.lut_kind = screen.kind;
    b.lut_serial = s.system_serial;
}

// Eight source pixels per load; the table stays in L1.
void ConvertRowRgb(uint32_t* dst, const uint8_t* src, int n, const uint32_t* lut) {
    int x = 0;
    for (; x + 8 <= n; x += 8) {
        uint64_t v;
        std::memcpy(&v, src + x, 8);
        dst[x] = lut[v & 0xFF];
        dst[x + 1] = lut[(v >> 8) & 0xFF];
        dst[x + 2] = lut[(v >> 16) & 0xFF];
        dst[x + 3] = lut[(v >> 24) & 0xFF];
        dst[x + 4] = lut[(v >> 32) & 0xFF];
        dst[x + 5] = lut[(v >> 40) & 0xFF];
        dst[x + 6] = lut[(v >> 48) & 0xFF];
        dst[x + 7] = lut[v >> 56];
    }
    for (; x < n; ++x) dst[x] = lut[src[x]];
}

// Converts through the table and returns the span of pixels that changed.
Span ConvertRowIndex(uint8_t* dst, const uint8_t* src, int n, const uint8_t* lut) {
    Span changed{n, 0};
    for (int x = 0; x < n; ++x) {
        const uint8_t p = lut[src[x]];
        if (dst[x] != p) {
            if (changed.left > x) changed.left = x;
            changed.right = x + 1;
            dst[x] = p;
        }
    }
    return changed;
}

// Copies screen rectangle r from the section, whose pixel (sx0, sy0) lands
// on screen pixel (dx0, dy0), converting and writing only the span of each
// row that differs from what the screen shows. Returns the changed area as
// rectangles, one for each run of changed rows, each as wide as the spans
// of its rows (none when nothing changed).
std::vector<RECT> CopyToScreen(Bitmap& b, const TableKey& key, Screen& screen, const RECT& r, int sx0,
                               int sy0, int dx0, int dy0) {
    const int n = r.right - r.left;
    std::vector<RECT> changed;
    bool in_run = false;
    Shadow* shadow = screen.kind == DisplayKind::TrueColor ? &ShadowOf(screen) : nullptr;
    if (shadow) ShadowCover(*shadow, r);
    const ptrdiff_t src_step = b.top_down ? ptrdiff_t(b.stride) : -ptrdiff_t(b.stride);
    const ptrdiff_t screen_step = screen.stored.right - screen.stored.left;
    // The unchanged rows at the bottom first, in the section's own order;
    // the rest from the top, as before.
    const uint8_t* src_bottom = b.Row(sy0 + (r.bottom - 1 - dy0)) + (sx0 + (r.left - dx0));
    int bottom = r.bottom;
    if (shadow) {
        bottom -= ShadowUnchangedTail(*shadow, r, key, src_bottom, -src_step);
    } else if (b.lut_identity) {
        bottom -= EqualRows(screen.index.data() + screen.At(r.left, r.bottom - 1), -screen_step, src_bottom,
                            -src_step, n, r.bottom - r.top);
    }
    for (int y = r.top; y < bottom; ++y) {
        const uint8_t* src = b.Row(sy0 + (y - dy0)) + (sx0 + (r.left - dx0));
        const size_t at = screen.At(r.left, y);
        // Rows that change nothing, the usual case, cost one compare each.
        int same = 0;
        if (shadow) {
            same = ShadowUnchangedRows(*shadow, RECT{r.left, y, r.right, bottom}, key, src, src_step);
        } else if (b.lut_identity) {
            same = EqualRows(screen.index.data() + at, screen_step, src, src_step, n, bottom - y);
        }
        if (same > 0) {
            in_run = false;
            y += same - 1;
            continue;
        }
        Span span;  // in pixels of r's rows, from 0
        if (screen.kind == DisplayKind::TrueColor) {
            const Span s = ShadowChangedSpan(*shadow, y, r.left, r.right, key, src);
            if (!s.empty()) {
                span = Span{s.left - r.left, s.right - r.left};
                ConvertRowRgb(screen.rgb.data() + at + span.left, src + span.left, span.right - span.left,
                              b.lut_rgb);
                ShadowRecord(*shadow, y, s.left, s.right, key, src + span.left);
            }
        } else if (b.lut_identity) {
            uint8_t* dst = screen.index.data() + at;
            span = DifferingSpan(dst, src, n);
            if (!span.empty()) std::memcpy(dst + span.left, src + span.left, size_t(span.right - span.left));
        } else {
            span = ConvertRowIndex(screen.index.data() + at, src, n, b.lut_index);
        }
        if (span.empty()) {
            in_run = false;
            continue;
        }
        const LONG left = r.left + span.left, right = r.left + span.right;
        if (in_run) {
            RECT& run = changed.back();
            run.left = std::min(run.left, left);
            run.right = std::max(run.right, right);
            run.bottom = y + 1;
        } else {
            changed.push_back(RECT{left, y, right, y + 1});
            in_run = true;
        }
    }
    return changed;
}

// Clips one axis of a copy, `length` long from `at` on this side and from
// `other` on the other, to [0, extent) on this side, moving the other along.
void ClipSpan(int64_t& at, int64_t& other, int64_t& length, int64_t extent) {
    if (at < 0) {
        other -= at;
        length += at;
        at = 0;
    }
    if (at + length > extent) length = extent - at;
}

bool ScreenStorageReady(const Screen& s) {
    const size_t need = size_t(s.stored.right - s.stored.left) * size_t(s.stored.bottom - s.stored.top);
    return s.kind == DisplayKind::TrueColor ? s.rgb.size() >= need : s.index.size() >= need;
}

}  // namespace

BOOL WINAPI BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop) {
    Dc* dst = FindDc(hdc);
    Dc* src = FindDc(hdcSrc);
    if (!dst || !src || rop != SRCCOPY || !src->memory) return FALSE;
    Bitmap* sb = FindBitmap(src->bitmap);
    if (!sb || cx <= 0 || cy <= 0) return sb != nullptr;

    // Clip to the source bounds, moving the destination along.
    int64_t sx = x1, sy = y1, dx = x, dy = y, w = cx, h = cy;
    ClipSpan(sx, dx, w, sb->width);
    ClipSpan(sy, dy, h, sb->height);
    if (w <= 0 || h <= 0) return TRUE;

    if (dst->memory) {
        Bitmap* db = FindBitmap(dst->bitmap);
        if (!db) return FALSE;
        ClipSpan(dx, sx, w, db->width);
        ClipSpan(dy, sy, h, db->height);
        if (w <= 0 || h <= 0) return TRUE;
        // Within one section the rows may overlap: walk them away from the overlap.
        bool upward = db == sb && dy > sy;
        for (int64_t i = 0; i < h; ++i) {
            int64_t row = upward ? h - 1 - i : i;
            std::memmove(db->Row(int(dy + row)) + dx, sb->Row(int(sy + row)) + sx, size_t(w));
        }
        return TRUE;
    }

    Screen* screen = CurrentScreen();
    if (!screen || !ScreenStorageReady(*screen)) return FALSE;
    int64_t left = dx + dst->target.origin.x, top = dy + dst->target.origin.y;
    if (left >= screen->width || top >= screen->height || left + w <= 0 || top + h <= 0) return TRUE;
    RECT area{LONG(left), LONG(top), LONG(left + w), LONG(top + h)};
    std::vector<RECT> pieces = ClipToTarget(*dst, area);
    if (pieces.empty()) return TRUE;
    UpdateLut(*sb, *screen);
    for (const RECT& r : pieces) {
        for (const RECT& changed : CopyToScreen(*sb, TableKey{uintptr_t(src->bitmap), sb->lut_serial},
                                                *screen, r, int(sx), int(sy), int(left), int(top)))
            PresentCopied(changed);
    }
    return TRUE;
}
