// The desktop window, the root of a session's window tree (desktop_window.cpp).
#ifndef AUTORUN_PLATFORM_USER32_DESKTOP_WINDOW_H
#define AUTORUN_PLATFORM_USER32_DESKTOP_WINDOW_H

namespace autorun::platform::win {

// Registers the system's classes and creates the desktop over the whole
// screen, to be painted first; once per session, after a backend is
// installed.
void CreateDesktopWindow();

}  // namespace autorun::platform::win

#endif
