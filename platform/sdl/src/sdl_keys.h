// SDL keycodes as the Win32 virtual-key codes the program reads.
#ifndef AUTORUN_PLATFORM_SDL_SDL_KEYS_H
#define AUTORUN_PLATFORM_SDL_SDL_KEYS_H

#include <windows.h>

#include <cstdint>

namespace autorun::platform::sdl {

// The Win32 virtual-key code for an SDL keycode (SDL_Keycode); 0 for keys
// that have none.
UINT VirtualKeyFromSdlKeycode(int32_t keycode);

}  // namespace autorun::platform::sdl

#endif
