// The window tree CreateWindowEx and DestroyWindow keep (window_create.cpp):
// finding windows, their extra bytes, the desktop and top-level windows.
#ifndef AUTORUN_PLATFORM_USER32_WINDOW_CREATE_H
#define AUTORUN_PLATFORM_USER32_WINDOW_CREATE_H

#include <windows.h>

#include "user32/window_system.h"

namespace autorun::platform::win {

Window* FindWindowByHandle(HWND hwnd);  // NULL for a handle that is no window
void WriteExtra(Window* w, int offset, LONG_PTR value);
LONG_PTR ReadExtra(const Window* w, int offset);
Window* Desktop();
bool IsTopLevel(const Window* w);  // a child of the desktop
HWND TopLevelOf(HWND hwnd);
bool IsVisibleChain(const Window* w);  // WS_VISIBLE on the window and every ancestor

}  // namespace autorun::platform::win

#endif
