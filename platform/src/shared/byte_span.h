// Where two rows of bytes differ: the span from the first differing byte to
// the last, so that a copy to the screen converts and presents only that.
#ifndef AUTORUN_PLATFORM_SHARED_BYTE_SPAN_H
#define AUTORUN_PLATFORM_SHARED_BYTE_SPAN_H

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

}  // namespace autorun::platform::gdi

#endif
