#include "shared/byte_span.h"

#include <cstring>

namespace autorun::platform::gdi {

namespace {

uint64_t Load8(const uint8_t* p) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

}  // namespace

Span DifferingSpan(const uint8_t* a, const uint8_t* b, int n) {
    // Equal rows are the usual case, and the library's compare is the
    // fastest way to say so.
    if (n <= 0 || std::memcmp(a, b, size_t(n)) == 0) return Span{};
    int left = 0;
    while (left + 8 <= n && Load8(a + left) == Load8(b + left)) left += 8;
    while (a[left] == b[left]) ++left;
    int right = n;
    while (right - 8 >= left && Load8(a + right - 8) == Load8(b + right - 8)) right -= 8;
    while (a[right - 1] == b[right - 1]) --right;
    return Span{left, right};
}

int EqualRows(const uint8_t* a, ptrdiff_t a_step, const uint8_t* b, ptrdiff_t b_step, int n, int rows) {
    if (n <= 0) return rows > 0 ? rows : 0;
    // Rows end to end on both sides: one compare, which the library does
    // faster than the same bytes a row at a time.
    if (rows > 1 && a_step == n && b_step == n && std::memcmp(a, b, size_t(n) * size_t(rows)) == 0)
        return rows;
    int equal = 0;
    while (equal < rows && std::memcmp(a, b, size_t(n)) == 0) {
        if (++equal == rows) break;  // no step past the last row
        a += a_step;
        b += b_step;
    }
    return equal;
}

}  // namespace autorun::platform::gdi
