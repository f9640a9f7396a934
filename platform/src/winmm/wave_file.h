// Reads PCM wave files (RIFF/WAVE, 8 or 16 bits) for PlaySound.
#ifndef AUTORUN_PLATFORM_WINMM_WAVE_FILE_H
#define AUTORUN_PLATFORM_WINMM_WAVE_FILE_H

#include <platform/backend.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace autorun::platform {

// False, with the reason in *why, for anything that is not playable PCM.
// A data chunk that claims more bytes than the file holds is cut to what
// is there, in whole frames.
bool ParseWaveFile(const uint8_t* data, size_t size, Wave* wave, std::string* why);

}  // namespace autorun::platform

#endif
