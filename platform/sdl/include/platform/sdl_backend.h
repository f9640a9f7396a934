// The SDL2 backend: a real window on the desktop, SDL input and SDL audio.
// Created through CreateSdlBackend (platform/sdl_entry.h); the helpers
// below are the parts of it that translate between SDL and Win32 terms.
#ifndef AUTORUN_PLATFORM_SDL_PLATFORM_SDL_BACKEND_H
#define AUTORUN_PLATFORM_SDL_PLATFORM_SDL_BACKEND_H

#include <platform/backend.h>

#include <cstdint>
#include <vector>

namespace autorun::platform::sdl {

// The Win32 virtual-key code for an SDL keycode (SDL_Keycode); 0 for keys
// that have none.
UINT VirtualKeyFromSdlKeycode(int32_t keycode);

// The wave's PCM converted to an audio device's format (an SDL_AudioFormat,
// channel count and rate). Empty when the wave is not 8- or 16-bit PCM or
// the conversion is not possible.
std::vector<uint8_t> ConvertWave(const Wave& wave, uint16_t format, int channels, int rate);

// The short beep PlayDefaultSound plays: 16-bit mono PCM.
Wave DefaultBeepWave();

}  // namespace autorun::platform::sdl

#endif
