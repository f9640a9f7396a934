// Sound through one SDL audio device, fed by its queue so that nothing runs
// on SDL's audio thread but SDL itself.
#ifndef AUTORUN_PLATFORM_SDL_SDL_AUDIO_H
#define AUTORUN_PLATFORM_SDL_SDL_AUDIO_H

#include <platform/backend.h>

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace autorun::platform::sdl {

// The wave's PCM converted to an audio device's format (an SDL_AudioFormat,
// channel count and rate). Empty when the wave is not 8- or 16-bit PCM or
// the conversion is not possible.
std::vector<uint8_t> ConvertWave(const Wave& wave, uint16_t format, int channels, int rate);

// The short beep PlayDefaultSound plays: 16-bit mono PCM.
Wave DefaultBeepWave();

class SdlAudio {
public:
    SdlAudio() = default;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;
    ~SdlAudio();

    // Cuts off what plays and starts the wave; silent without a device.
    void Play(const Wave& wave);
    void Stop();

private:
    // Opens the device on first use; false when there is none.
    bool Ready();

    enum class State { Closed, Open, Unavailable };
    State state_ = State::Closed;
    bool subsystem_ = false;
    SDL_AudioDeviceID device_ = 0;
    SDL_AudioSpec spec_ = {};
};

}  // namespace autorun::platform::sdl

#endif
