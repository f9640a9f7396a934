#include "sdl_audio.h"

#include "alsa_messages.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace autorun::platform::sdl {

std::vector<uint8_t> ConvertWave(const Wave& wave, uint16_t format, int channels, int rate) {
    if ((wave.bits_per_sample != 8 && wave.bits_per_sample != 16) || wave.channels < 1 ||
        wave.sample_rate <= 0 || channels < 1 || rate <= 0) {
        return {};
    }
    // Wave files store 8-bit samples unsigned and 16-bit ones signed, little-endian.
    const SDL_AudioFormat source = wave.bits_per_sample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
    const size_t frame = static_cast<size_t>(wave.channels) * (wave.bits_per_sample / 8);
    const size_t bytes = wave.data.size() / frame * frame;
    if (bytes == 0 || bytes > static_cast<size_t>(INT32_MAX / 64)) {
        return {};
    }
    // SDL_AudioCVT converts the whole block at once; an SDL_AudioStream
    // of this SDL version loses the last 1024 frames when it resamples.
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, source, static_cast<Uint8>(wave.channels), wave.sample_rate, format,
                          static_cast<Uint8>(channels), rate) < 0) {
        return {};
    }
    std::vector<uint8_t> out(bytes * static_cast<size_t>(cvt.len_mult));
    std::copy(wave.data.begin(), wave.data.begin() + static_cast<std::ptrdiff_t>(bytes), out.begin());
    cvt.buf = out.data();
    cvt.len = static_cast<int>(bytes);
    if (SDL_ConvertAudio(&cvt) != 0) {
        return {};
    }
    out.resize(static_cast<size_t>(cvt.len_cvt));
    return out;
}

Wave DefaultBeepWave() {
    // 150 ms of 880 Hz with short ramps at both ends, so it starts and stops without a click.
    constexpr int kRate = 22050;
    constexpr int kFrames = kRate * 150 / 1000;
    constexpr int kRamp = kRate * 5 / 1000;
    constexpr double kPi = 3.14159265358979323846;
    Wave wave;
    wave.channels = 1;
    wave.sample_rate = kRate;
    wave.bits_per_sample = 16;
    wave.data.resize(kFrames * 2);
    for (int i = 0; i < kFrames; ++i) {
        double gain = 1.0;
        if (i < kRamp) {
            gain = static_cast<double>(i) / kRamp;
        } else if (kFrames - i < kRamp) {
            gain = static_cast<double>(kFrames - i) / kRamp;
        }
        const auto sample =
            static_cast<int16_t>(std::lround(9000.0 * gain * std::sin(2.0 * kPi * 880.0 * i / kRate)));
        const auto bits = static_cast<uint16_t>(sample);
        wave.data[2 * i] = static_cast<uint8_t>(bits & 0xFF);
        wave.data[2 * i + 1] = static_cast<uint8_t>(bits >> 8);
    }
    return wave;
}

SdlAudio::~SdlAudio() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
    }
    if (subsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

bool SdlAudio::Ready() {
    if (state_ == State::Closed) {
        state_ = State::Unavailable;
        HoldAlsaMessages();
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            ReleaseAlsaMessages(HasPlaybackDevice());
            return false;
        }
        subsystem_ = true;
        SDL_AudioSpec want = {};
        want.freq = 44100;
        want.format = AUDIO_S16SYS;
        want.channels = 2;
        want.samples = 1024;  // about 23 ms: short enough for a hover sound to feel immediate
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &spec_,
                                      SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
        if (device_ == 0) {
            // Without a device the subsystem is of no use, and it may keep
            // a thread of its own polling for devices (ALSA's, ten times a
            // second) for the rest of the run.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            subsystem_ = false;
            ReleaseAlsaMessages(HasPlaybackDevice());
            return false;
        }
        ReleaseAlsaMessages(false);
        SDL_PauseAudioDevice(device_, 0);
        state_ = State::Open;
    }
    return state_ == State::Open;
}

void SdlAudio::Play(const Wave& wave) {
    if (!Ready()) {
        return;
    }
    SDL_ClearQueuedAudio(device_);
    const std::vector<uint8_t> pcm = ConvertWave(wave, spec_.format, spec_.channels, spec_.freq);
    if (!pcm.empty()) {
        SDL_QueueAudio(device_, pcm.data(), static_cast<Uint32>(pcm.size()));
    }
}

void SdlAudio::Stop() {
    if (state_ == State::Open) {
        SDL_ClearQueuedAudio(device_);
    }
}

}  // namespace autorun::platform::sdl
