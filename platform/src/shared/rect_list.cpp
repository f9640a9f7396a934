/*
 * Keeps a region as a list of half-open rectangles. Add appends only the parts of a rectangle that
 * the list doesn't cover yet, using Subtract to cut them out, so a list built through these
 * functions never holds overlapping rectangles. Subtract and ClipTo build a new list and swap it
 * in, which invalidates references into the old one's elements.
 */
#include "shared/rect_list.h"

#include <algorithm>

namespace autorun::platform::win {

bool Empty(const RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

bool Intersect(RECT* out, const RECT& a, const RECT& b) {
    RECT r = {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
              std::min(a.bottom, b.bottom)};
    // Rectangles that only touch, such as x 0..5 and 5..9, share no pixel and give all zeros.
    if (Empty(r)) r = {0, 0, 0, 0};
    *out = r;
    return !Empty(r);
}

RECT Offset(RECT r, int dx, int dy) {
    return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

void Subtract(RectList* list, const RECT& cut) {
    if (Empty(cut)) return;
    RectList out;
    out.reserve(list->size() + 4);
    for (const RECT& r : *list) {
        RECT in;
        if (!Intersect(&in, r, cut)) {
            out.push_back(r);
            continue;
        }
        // Up to four pieces: the bands above and below, then left and right of the cut.
        if (r.top < in.top) out.push_back({r.left, r.top, r.right, in.top});
        if (in.bottom < r.bottom) out.push_back({r.left, in.bottom, r.right, r.bottom});
        // Side pieces span only the cut's height, so they don't overlap the bands: {0,0,10,10}
        // minus {2,3,5,6} leaves {0,0,10,3}, {0,6,10,10}, {0,3,2,6} and {5,3,10,6}.
        if (r.left < in.left) out.push_back({r.left, in.top, in.left, in.bottom});
        if (in.right < r.right) out.push_back({in.right, in.top, r.right, in.bottom});
    }
    list->swap(out);
}

void Add(RectList* list, const RECT& r) {
    if (Empty(r)) return;
    // Already covered by one rectangle, the usual case for a window that
    // was invalidated whole: nothing to split, nothing to allocate.
    for (const RECT& have : *list)
        if (have.left <= r.left && r.right <= have.right && have.top <= r.top && r.bottom <= have.bottom)
            return;
    // Existing entries stay whole; only the newcomer is split.
    RectList pieces = {r};
    for (const RECT& have : *list) Subtract(&pieces, have);
    list->insert(list->end(), pieces.begin(), pieces.end());
}

void ClipTo(RectList* list, const RECT& clip) {
    RectList out;
    for (const RECT& r : *list) {
        RECT in;
        if (Intersect(&in, r, clip)) out.push_back(in);
    }
    list->swap(out);
}

RECT Bounds(const RectList& list) {
    RECT b = {0, 0, 0, 0};
    bool first = true;
    for (const RECT& r : list) {
        // An empty rectangle's coordinates would otherwise stretch the bounds.
        if (Empty(r)) continue;
        if (first) {
            b = r;
            first = false;
        } else {
            b = {std::min(b.left, r.left), std::min(b.top, r.top), std::max(b.right, r.right),
                 std::max(b.bottom, r.bottom)};
        }
    }
    return b;
}

}  // namespace autorun::platform::win
