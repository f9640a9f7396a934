#include "gdi32/gdi_screen_shadow.h"

#include "shared/session.h"

#include <algorithm>
#include <cstring>

namespace autorun::platform::gdi {

namespace {

bool OnScreen(const Shadow& s, const RECT& r) {
    return r.top >= 0 && r.bottom <= s.height && r.left >= 0 && r.right <= s.width && r.left < r.right;
}

// Whether the row is known over [left, right) through `key`.
bool RowKnown(const RowRecord& row, const TableKey& key, int left, int right) {
    return row.key.bitmap != 0 && row.key == key && row.left <= left && right <= row.right;
}

// How many rows of r, from its top down or from its bottom up, are known
// over r's width through `key`.
int KnownRows(const Shadow& s, const RECT& r, const TableKey& key, bool from_bottom) {
    const int rows = r.bottom - r.top;
    int known = 0;
    while (known < rows &&
           RowKnown(s.rows[size_t(from_bottom ? r.bottom - 1 - known : r.top + known)], key, r.left, r.right))
        ++known;
    return known;
}

}  // namespace

Shadow& ShadowOf(const Screen& screen) {
    Shadow& s = ScreenShadow();
    if (s.screen != &screen || s.generation != screen.generation || s.width != screen.width ||
        s.height != screen.height) {
        s.screen = &screen;
        s.generation = screen.generation;
        s.width = screen.width;
        s.height = screen.height;
        s.area = RECT{0, 0, 0, 0};
        s.bytes.clear();
        s.rows.assign(size_t(s.height), RowRecord());
    }
    return s;
}

uint8_t* Shadow::At(int x, int y) {
    // Bottom row first, as the bottom-up sections copied here lie: a compare
    // from the bottom reads both sides forward.
    return bytes.data() + size_t(area.bottom - 1 - y) * size_t(area.right - area.left) +
           size_t(x - area.left);
}

void Shadow::Cover(const RECT& r) {
    if (area.left <= r.left && r.right <= area.right && area.top <= r.top && r.bottom <= area.bottom) return;
    const bool empty = area.right <= area.left;
    const RECT grown = empty ? r
                             : RECT{std::min(area.left, r.left), std::min(area.top, r.top),
                                    std::max(area.right, r.right), std::max(area.bottom, r.bottom)};
    std::vector<uint8_t> moved(size_t(grown.right - grown.left) * size_t(grown.bottom - grown.top));
    const size_t w = size_t(area.right - area.left);
    for (int row = area.top; row < area.bottom && !empty; ++row)
        std::memcpy(&moved[size_t(grown.bottom - 1 - row) * size_t(grown.right - grown.left) +
                           size_t(area.left - grown.left)],
                    &bytes[size_t(area.bottom - 1 - row) * w], w);
    bytes.swap(moved);
    area = grown;
}

Span ShadowChangedSpan(Shadow& s, int y, int left, int right, const TableKey& key, const uint8_t* src) {
    const Span all{left, right};
    if (!OnScreen(s, RECT{left, y, right, y + 1}) || !RowKnown(s.rows[size_t(y)], key, left, right))
        return all;
    const Span d = DifferingSpan(s.At(left, y), src, right - left);
    return d.empty() ? d : Span{left + d.left, left + d.right};
}

int ShadowUnchangedRows(Shadow& s, const RECT& r, const TableKey& key, const uint8_t* src,
                        ptrdiff_t src_step) {
    if (!OnScreen(s, r)) return 0;
    const int known = KnownRows(s, r, key, false);
    if (known == 0) return 0;
    // The shadow holds its bottom row first: one row down is one row back.
    return EqualRows(s.At(r.left, r.top), -(s.area.right - s.area.left), src, src_step, r.right - r.left,
                     known);
}

int ShadowUnchangedTail(Shadow& s, const RECT& r, const TableKey& key, const uint8_t* src, ptrdiff_t src_up) {
    if (!OnScreen(s, r)) return 0;
    const int known = KnownRows(s, r, key, true);
    if (known == 0) return 0;
    // From the bottom, a bottom-up section and the shadow are both read
    // forward, in one compare when their rows lie end to end.
    return EqualRows(s.At(r.left, r.bottom - 1), s.area.right - s.area.left, src, src_up, r.right - r.left,
                     known);
}

void ShadowRecord(Shadow& s, int y, int left, int right, const TableKey& key, const uint8_t* src) {
    if (!OnScreen(s, RECT{left, y, right, y + 1})) return;
    RowRecord& row = s.rows[size_t(y)];
    s.Cover(RECT{left, y, right, y + 1});
    std::memcpy(s.At(left, y), src, size_t(right - left));
    // One known span per row: grow it when the new one touches it through
    // the same table, otherwise start again from the new one.
    if (row.key.bitmap != 0 && row.key == key && left <= row.right && right >= row.left) {
        row.left = std::min(row.left, left);
        row.right = std::max(row.right, right);
    } else {
        row.key = key;
        row.left = left;
        row.right = right;
    }
}

void ShadowCover(Shadow& s, const RECT& r) {
    RECT on{std::max<LONG>(r.left, 0), std::max<LONG>(r.top, 0), std::min<LONG>(r.right, s.width),
            std::min<LONG>(r.bottom, s.height)};
    if (on.left < on.right && on.top < on.bottom) s.Cover(on);
}

void ShadowForget(const RECT& r) {
    Shadow& s = ScreenShadow();
    const int top = std::max<int>(r.top, 0), bottom = std::min<int>(r.bottom, s.height);
    for (int y = top; y < bottom; ++y) s.rows[size_t(y)] = RowRecord();
}

}  // namespace autorun::platform::gdi
