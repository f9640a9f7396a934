// SDL audio without a device: the menu stays silent and leaves nothing of
// SDL's audio running (no thread polling for devices for the rest of the run).
#include <gtest/gtest.h>

#include "sdl_audio.h"

#include <SDL.h>

namespace {

TEST(SdlAudio, WithoutADeviceNothingOfTheSubsystemStays) {
    // The disk driver starts, but cannot open its file: no device.
    SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
    SDL_setenv("SDL_DISKAUDIOFILE", "/nonexistent-directory/sound.raw", 1);
    {
        autorun::platform::sdl::SdlAudio audio;
        audio.Play(autorun::platform::sdl::DefaultBeepWave());
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
        audio.Play(autorun::platform::sdl::DefaultBeepWave());  // not tried again
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
        audio.Stop();
    }
    SDL_Quit();
}

}  // namespace
