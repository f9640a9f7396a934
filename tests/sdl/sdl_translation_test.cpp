// What the SDL backend translates: keycodes to virtual keys, wave PCM to a
// device's format.
#include <gtest/gtest.h>

#include "sdl_audio.h"
#include "sdl_keys.h"

#include <SDL.h>

#include <cstdlib>

#include "case_name.h"

namespace {

using autorun::platform::Wave;
using autorun::platform::sdl::ConvertWave;
using autorun::platform::sdl::DefaultBeepWave;
using autorun::platform::sdl::VirtualKeyFromSdlKeycode;

// An expected vk of 0 means the keycode has no virtual key.
struct KeyCase {
    SDL_Keycode sdl;
    UINT vk;
};

class KeyMapping : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyMapping, GivesTheWin32VirtualKey) {
    EXPECT_EQ(VirtualKeyFromSdlKeycode(GetParam().sdl), GetParam().vk) << SDL_GetKeyName(GetParam().sdl);
}

// Letters are expected as their capitals, so SDLK_a (97) must give 'A' (65). Keypad Enter shares
// 0x0D with Return, and the left or right modifier keys give the side-neutral codes 0x10 to 0x12.
// The last two cases must come back as 0.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyMapping,
    ::testing::Values(KeyCase{SDLK_ESCAPE, 0x1B}, KeyCase{SDLK_RETURN, 0x0D}, KeyCase{SDLK_KP_ENTER, 0x0D},
                      KeyCase{SDLK_F1, 0x70}, KeyCase{SDLK_F12, 0x7B}, KeyCase{SDLK_a, 'A'},
                      KeyCase{SDLK_z, 'Z'}, KeyCase{SDLK_0, '0'}, KeyCase{SDLK_9, '9'},
                      KeyCase{SDLK_LEFT, 0x25}, KeyCase{SDLK_UP, 0x26}, KeyCase{SDLK_RIGHT, 0x27},
                      KeyCase{SDLK_DOWN, 0x28}, KeyCase{SDLK_SPACE, 0x20}, KeyCase{SDLK_TAB, 0x09},
                      KeyCase{SDLK_BACKSPACE, 0x08}, KeyCase{SDLK_DELETE, 0x2E}, KeyCase{SDLK_HOME, 0x24},
                      KeyCase{SDLK_PAGEDOWN, 0x22}, KeyCase{SDLK_LSHIFT, 0x10}, KeyCase{SDLK_RCTRL, 0x11},
                      KeyCase{SDLK_LALT, 0x12}, KeyCase{SDLK_KP_5, 0x65}, KeyCase{SDLK_MINUS, 0xBD},
                      KeyCase{SDLK_UNKNOWN, 0}, KeyCase{SDLK_AUDIOPLAY, 0}),
    [](const ::testing::TestParamInfo<KeyCase>& info) {
        // Test names may hold only letters, digits and '_' and must differ within the suite, so
        // SDL's names go through CaseName: "Keypad 5" becomes "Keypad_5" and "-" becomes "minus".
        return autorun::test::CaseName({SDL_GetKeyName(info.param.sdl)});
    });

// Reads little-endian samples, as AUDIO_S16LSB lays them out: bytes 0x01, 0x80 give 0x8001, that
// is -32767. The index counts samples, not frames, and 2 * i + 1 must lie inside pcm.
int16_t SampleAt(const std::vector<uint8_t>& pcm, size_t i) {
    return static_cast<int16_t>(pcm[2 * i] | (pcm[2 * i + 1] << 8));
}

Wave MakeWave(int channels, int rate, int bits, std::vector<uint8_t> data) {
    Wave wave;
    wave.channels = channels;
    wave.sample_rate = rate;
    wave.bits_per_sample = bits;
    wave.data = std::move(data);
    return wave;
}

TEST(WaveConversion, EightBitSamplesAreUnsignedAroundTheMiddle) {
    // Channels and rate already match the device, so only the sample width changes: (v - 128) *
    // 256 takes 0 to -32768, 128 to 0 and 192 to 16384.
    const std::vector<uint8_t> pcm =
        ConvertWave(MakeWave(1, 8000, 8, {0, 128, 255, 192}), AUDIO_S16LSB, 1, 8000);
    // Four samples of two bytes each; the test must stop here on a mismatch, because the reads
    // below index up to byte 7.
    ASSERT_EQ(pcm.size(), 8u);
    EXPECT_EQ(SampleAt(pcm, 0), -32768);
    EXPECT_EQ(SampleAt(pcm, 1), 0);
    // Plain scaling of 255 gives 127 * 256 = 32512, so the bound leaves room for either that or
    // full scale.
    EXPECT_GT(SampleAt(pcm, 2), 32000);
    EXPECT_NEAR(SampleAt(pcm, 3), 64 * 256, 2);
}

TEST(WaveConversion, SixteenBitInTheDeviceFormatPassesUnchanged) {
    // Two stereo frames: -32767 and 32767, then 0x1234 and 0, so both near-extreme values must
    // survive.
    const std::vector<uint8_t> data = {0x01, 0x80, 0xFF, 0x7F, 0x34, 0x12, 0x00, 0x00};
    EXPECT_EQ(ConvertWave(MakeWave(2, 44100, 16, data), AUDIO_S16LSB, 2, 44100), data);
}

TEST(WaveConversion, MonoBecomesBothChannelsAtTheDeviceRate) {
    // 100 ms of a 16-bit ramp at 22050 Hz, played on a 44100 Hz stereo device.
    std::vector<uint8_t> data;
    for (int i = 0; i < 2205; ++i) {
        // The ramp runs from -11000 to 11040, inside the 16-bit range; going through uint16_t
        // makes the byte split work on a non-negative value.
        const auto v = static_cast<uint16_t>(static_cast<int16_t>(i * 10 - 11000));
        data.push_back(static_cast<uint8_t>(v & 0xFF));
        data.push_back(static_cast<uint8_t>(v >> 8));
    }
    const std::vector<uint8_t> pcm = ConvertWave(MakeWave(1, 22050, 16, data), AUDIO_S16LSB, 2, 44100);
    // A frame is two channels of two bytes. Used as a sample index further down, frames lands on
    // the middle frame, as each frame holds two samples.
    const size_t frames = pcm.size() / 4;
    // 2205 input frames double to 4410; the tolerance allows for a resampler that gains or loses a
    // few at the ends.
    EXPECT_NEAR(static_cast<double>(frames), 4410.0, 64.0);
    int differing_channels = 0;
    for (size_t f = 0; f < frames; ++f) {
        differing_channels += std::abs(SampleAt(pcm, 2 * f) - SampleAt(pcm, 2 * f + 1)) > 1;
    }
    EXPECT_EQ(differing_channels, 0);
    // The ramp rises: the middle of the output lies well above its start.
    EXPECT_GT(SampleAt(pcm, frames), SampleAt(pcm, 200) + 5000);
}

TEST(WaveConversion, RejectsWhatIsNotEightOrSixteenBitPcm) {
    // Three bytes make one whole 24-bit mono frame, so only the sample width can be the ground for
    // rejection.
    EXPECT_TRUE(ConvertWave(MakeWave(1, 8000, 24, {1, 2, 3}), AUDIO_S16LSB, 2, 44100).empty());
    EXPECT_TRUE(ConvertWave(MakeWave(0, 8000, 16, {1, 2}), AUDIO_S16LSB, 2, 44100).empty());
    EXPECT_TRUE(ConvertWave(MakeWave(1, 0, 16, {1, 2}), AUDIO_S16LSB, 2, 44100).empty());
    EXPECT_TRUE(
        ConvertWave(MakeWave(2, 8000, 16, {1, 2}), AUDIO_S16LSB, 2, 44100).empty());  // no whole frame
}

TEST(DefaultBeep, IsAShortAudibleTone) {
    const Wave beep = DefaultBeepWave();
    // The length and peak computed below count two bytes per sample and one sample per frame, so
    // both asserts must hold first.
    ASSERT_EQ(beep.bits_per_sample, 16);
    ASSERT_EQ(beep.channels, 1);
    const double seconds = beep.data.size() / 2.0 / beep.sample_rate;
    EXPECT_GT(seconds, 0.05);
    EXPECT_LT(seconds, 0.5);
    int peak = 0;
    for (size_t i = 0; i < beep.data.size() / 2; ++i) {
        peak = std::max(peak, std::abs(static_cast<int>(SampleAt(beep.data, i))));
    }
    EXPECT_GT(peak, 4000);
    // It starts and ends at rest, so it does not click.
    EXPECT_LT(std::abs(SampleAt(beep.data, 0)), 100);
    EXPECT_LT(std::abs(SampleAt(beep.data, beep.data.size() / 2 - 1)), 500);
}

}  // namespace
