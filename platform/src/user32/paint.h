// Update regions (paint.cpp).
#ifndef AUTORUN_PLATFORM_USER32_PAINT_H
#define AUTORUN_PLATFORM_USER32_PAINT_H

#include <windows.h>

#include "user32/window_system.h"

namespace autorun::platform::win {

// Declares marking part of a window's client area for repainting, taking that mark back, and
// asking whether a window needs painting.
void InvalidateClient(Window* w, const RECT* client_rect, bool erase, bool children, bool all_children);
void ValidateClient(Window* w, const RECT* client_rect);
bool NeedsPaint(const Window* w);

}  // namespace autorun::platform::win

#endif
