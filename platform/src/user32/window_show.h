// What showing, hiding and moving windows does to the windows around them
// and to the backend (window_show.cpp).
#ifndef AUTORUN_PLATFORM_USER32_WINDOW_SHOW_H
#define AUTORUN_PLATFORM_USER32_WINDOW_SHOW_H

#include <windows.h>

#include "user32/window_system.h"

namespace autorun::platform::win {

// Invalidates, with erase, what `screen_rect` covers on `w` and its descendants.
void InvalidateTree(Window* w, const RECT& screen_rect);
// A window went away from `screen_rect`: the parent and the siblings below
// it repaint that area.
void InvalidateUncovered(HWND hwnd, const RECT& screen_rect);
void DrawBorder(Window* w);
void DrawBordersIn(Window* root, const RECT& screen_rect);

// Top-level windows tell the backend when anything it shows changes.
void NotifyTopLevel(HWND hwnd);
// On a sparse screen, the pixels kept follow the box around the visible
// top-level windows; called whenever one is placed, shown, hidden or
// destroyed, before anything is drawn at its new place.
void StoreTopLevels();
void ActivateNextTopLevel(HWND leaving);

}  // namespace autorun::platform::win

#endif
