// Where windows are on the screen, and which of them is where
// (window_geometry.cpp).
#ifndef AUTORUN_PLATFORM_USER32_WINDOW_GEOMETRY_H
#define AUTORUN_PLATFORM_USER32_WINDOW_GEOMETRY_H

#include <windows.h>

#include "shared/rect_list.h"
#include "user32/window_system.h"

namespace autorun::platform::win {

// Geometry in screen coordinates.
RECT WindowScreenRect(const Window* w);
RECT ClientScreenRect(const Window* w);
RECT ClientRectLocal(const Window* w);  // (0, 0, width, height)
POINT ClientOrigin(const Window* w);
int BorderWidth(const Window* w);

// What of `screen_rect` the window may draw on: inside every ancestor's
// client area, not under windows stacked above it (top-level windows, and
// children with WS_CLIPSIBLINGS), and, with clip_children, not over its
// visible children.
RectList VisibleRects(const Window* w, const RECT& screen_rect, bool clip_children);

HWND FirstVisibleTopLevel();
// The deepest visible, enabled window under a screen point (the desktop at least).
HWND WindowAtScreenPoint(POINT pt);

}  // namespace autorun::platform::win

#endif
