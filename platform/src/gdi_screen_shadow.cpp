#include "gdi_screen_shadow.h"

#include "session.h"

#include <algorithm>
#include <cstring>

namespace autorun::platform::gdi {

namespace {

Shadow& TheShadow() {
    return CurrentSession().shadow;
}

// The shadow for `screen`, emptied when the screen is another one, was
// resized or was written by someone else.
Shadow& For(const Screen& screen) {
    Shadow& s = TheShadow();
    if (s.screen != &screen || s.generation != screen.generation || s.width != screen.width ||
        s.height != screen.height) {
        s.screen = &screen;
        s.generation = screen.generation;
        s.width = screen.width;
        s.height = screen.height;
        s.bytes.assign(size_t(s.width) * size_t(s.height), 0);
        s.rows.assign(size_t(s.height), RowRecord());
    }
    return s;
}

}  // namespace

Span ShadowChangedSpan(const Screen& screen, int y, int left, int right, const TableKey& key,
                       const uint8_t* src) {
    Shadow& s = For(screen);
    const Span all{left, right};
    if (y < 0 || y >= s.height || left < 0 || right > s.width || left >= right) return all;
    const RowRecord& row = s.rows[size_t(y)];
    if (row.key.bitmap == 0 || !(row.key == key) || left < row.left || right > row.right) return all;
    const Span d = DifferingSpan(&s.bytes[size_t(y) * size_t(s.width) + size_t(left)], src, right - left);
    return d.empty() ? d : Span{left + d.left, left + d.right};
}

void ShadowRecord(const Screen& screen, int y, int left, int right, const TableKey& key, const uint8_t* src) {
    Shadow& s = For(screen);
    if (y < 0 || y >= s.height || left < 0 || right > s.width || left >= right) return;
    RowRecord& row = s.rows[size_t(y)];
    std::memcpy(&s.bytes[size_t(y) * size_t(s.width) + size_t(left)], src, size_t(right - left));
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

// Forgets whole rows, even if r touches only a few columns. A shadow not yet tied to a screen has
// no rows, so nothing happens.
void ShadowForget(const RECT& r) {
    Shadow& s = TheShadow();
    const int top = std::max<int>(r.top, 0), bottom = std::min<int>(r.bottom, s.height);
    for (int y = top; y < bottom; ++y) s.rows[size_t(y)] = RowRecord();
}

}  // namespace autorun::platform::gdi
