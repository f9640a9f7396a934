// Other processes' windows that FindWindow gave (window_find.cpp).
#ifndef AUTORUN_PLATFORM_USER32_WINDOW_FIND_H
#define AUTORUN_PLATFORM_USER32_WINDOW_FIND_H

#include <windows.h>

#include "user32/window_system.h"

namespace autorun::platform::win {

// SetForegroundWindow for another process's window that FindWindow gave.
bool RaiseDesktopWindow(HWND hwnd);

}  // namespace autorun::platform::win

#endif
