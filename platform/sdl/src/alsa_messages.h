// ALSA's library writes its own lines to stderr when a device cannot be
// opened, also when the machine simply has no sound card: SDL tries ALSA
// after PulseAudio and PipeWire, and a menu without sound is no failure.
// While SDL opens its audio device, ALSA's messages are held here instead;
// they are printed only if a sound card is there and still nothing opened.
#ifndef AUTORUN_PLATFORM_SDL_ALSA_MESSAGES_H
#define AUTORUN_PLATFORM_SDL_ALSA_MESSAGES_H

#include <string>

namespace autorun::platform::sdl {

// Holds ALSA's messages from now on (when the machine has libasound).
void HoldAlsaMessages();
// Ends the holding: what was held goes to stderr when print is true, and
// ALSA's later messages go there as ALSA would print them.
void ReleaseAlsaMessages(bool print);
// Whether the machine shows a sound card's playback device (/dev/snd).
bool HasPlaybackDevice(const std::string& dev_snd = "/dev/snd");

}  // namespace autorun::platform::sdl

#endif
