// Sound through one SDL audio device, fed by its queue so that nothing runs
// on SDL's audio thread but SDL itself.
#ifndef AUTORUN_PLATFORM_SDL_SDL_AUDIO_H
#define AUTORUN_PLATFORM_SDL_SDL_AUDIO_H

#include <platform/backend.h>

#include <SDL.h>

namespace autorun::platform::sdl {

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
