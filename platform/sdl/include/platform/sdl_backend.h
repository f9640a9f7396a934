// The SDL2 backend: the Win32 layer in a real window on the desktop, for
// people. main() makes it with CreateSdlBackend when AUTORUN_BACKEND is sdl
// or unset.
//
// Implements:
//   [x] Display: one SDL window, for the first top-level window shown (the
//       menu), with its title and icon; the screen is the desktop's size,
//       true-colour, or an 8-bit palette on an 8-bit PseudoColor X screen
//       (drawn through Xlib with the screen's own colormap); X screens SDL
//       has no pixel format for (30-bit) through X images. Only the window's
//       pixels are stored, and only changed rectangles are sent.
//   [x] Input: mouse moves, left/right/middle buttons and keys (SDL
//       keycodes as virtual keys, by the keyboard's layout); closing the
//       window is WM_CLOSE; SIGINT, SIGTERM, SIGHUP and another client
//       destroying the window end the program through its message loop.
//   [x] Time: the wall clock; on X an idle program sleeps on the connection.
//   [x] Sound: 8- and 16-bit PCM waves through SDL audio, converted to the
//       device's format; MessageBeep is a short beep; silent without a
//       device.
//   [x] ShellExecute: the program is started detached (process_start.h).
//   [x] The pointer's shape: the arrow and the wait cursor.
//   [x] Other processes on an X display: FindWindow finds their windows,
//       SetForegroundWindow raises one, named mutexes are shared.
// Does not implement:
//   [ ] More than one window at a time: while the window shown lives,
//       other top-level windows (a second dialog) are not shown.
//   [ ] Message boxes: their text goes to stderr; the layer answers them.
//   [ ] Text input, the mouse wheel, other mouse buttons.
//   [ ] Running unseen: with no display to show on it fails to start,
//       naming why, unless SDL_VIDEODRIVER=offscreen asks for exactly that.
// Files, profiles and resources are the Win32 layer's, not a backend's.
#ifndef AUTORUN_PLATFORM_SDL_PLATFORM_SDL_BACKEND_H
#define AUTORUN_PLATFORM_SDL_PLATFORM_SDL_BACKEND_H

#include <platform/backend.h>
#include <platform/backend_options.h>

#include <memory>
#include <string>

namespace autorun::platform {

// A backend showing real windows on the SDL display. Returns nullptr, with a
// one-line reason in *error, when SDL's video cannot start or has no display.
std::unique_ptr<Backend> CreateSdlBackend(const SharedOptions& shared, std::string* error);

}  // namespace autorun::platform

#endif
