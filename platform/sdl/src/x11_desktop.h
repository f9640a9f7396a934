// The X display as a desktop shared with other processes: its name, and
// other processes' top-level windows on it, found by their Win32 class (a
// property each of our windows carries) and title, and brought to the front.
#ifndef AUTORUN_PLATFORM_SDL_X11_DESKTOP_H
#define AUTORUN_PLATFORM_SDL_X11_DESKTOP_H

#include <SDL.h>

#include <cstdint>
#include <string>

namespace autorun::platform::sdl {

// "x11:" and the display ("x11::0" for DISPLAY=:0 or :0.0); empty when SDL
// is not on X.
std::string X11DesktopName();

// Marks the window with its Win32 class, for other processes' FindWindow.
void TagX11Window(SDL_Window* window, const std::string& class_name);

// Another process's top-level window with that class (empty: any of ours
// or not) and title (nullptr: any; ASCII case ignored); 0 for none.
uint64_t FindX11Window(const std::string& class_name, const std::string* title);

// Asks the window manager to activate the window; without one, raises it
// and gives it the input focus.
bool RaiseX11Window(uint64_t window);

}  // namespace autorun::platform::sdl

#endif
