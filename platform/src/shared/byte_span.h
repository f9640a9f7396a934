// Where two rows of bytes differ: the span from the first differing byte to
// the last, so that a copy to the screen converts and presents only that.
#ifndef AUTORUN_PLATFORM_SHARED_BYTE_SPAN_H
#define AUTORUN_PLATFORM_SHARED_BYTE_SPAN_H

#include <cstddef>
#include <cstdint>

namespace autorun::platform::gdi {

// [left, right); empty when left >= right.
struct Span {
    int left = 0;
    int right = 0;
    bool empty() const { return left >= right; }
};

// The span of [0, n) over which a and b differ; empty when they are equal.
Span DifferingSpan(const uint8_t* a, const uint8_t* b, int n);

// How many of `rows` rows of n bytes, a's `a_step` bytes apart and b's
// `b_step`, are equal from the first on, up to the first that differs: an
// unchanged picture costs one compare a row and nothing else.
int EqualRows(const uint8_t* a, ptrdiff_t a_step, const uint8_t* b, ptrdiff_t b_step, int n, int rows);

}  // namespace autorun::platform::gdi

#endif
