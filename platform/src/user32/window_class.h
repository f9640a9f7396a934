// Window classes by name, and the system's own (window_class.cpp).
#ifndef AUTORUN_PLATFORM_USER32_WINDOW_CLASS_H
#define AUTORUN_PLATFORM_USER32_WINDOW_CLASS_H

#include <windows.h>

#include "user32/window_system.h"

namespace autorun::platform::win {

const WindowClass* FindClass(LPCSTR name);
// The desktop's and the dialog's classes, which every session has.
void RegisterSystemClasses();

}  // namespace autorun::platform::win

#endif
