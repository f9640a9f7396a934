// Rectangle lists: the update regions and visible areas of windows are kept
// as lists of non-overlapping rectangles.
#ifndef AUTORUN_PLATFORM_SHARED_RECT_LIST_H
#define AUTORUN_PLATFORM_SHARED_RECT_LIST_H

#include <windows.h>

#include <vector>

namespace autorun::platform::win {

using RectList = std::vector<RECT>;

bool Empty(const RECT& r);
bool Intersect(RECT* out, const RECT& a, const RECT& b);
RECT Offset(RECT r, int dx, int dy);
// Removes `cut` from every rectangle of the list.
void Subtract(RectList* list, const RECT& cut);
// Adds the part of `r` the list does not cover yet.
void Add(RectList* list, const RECT& r);
// Keeps only what lies inside `clip`.
void ClipTo(RectList* list, const RECT& clip);
RECT Bounds(const RectList& list);

}  // namespace autorun::platform::win

#endif
