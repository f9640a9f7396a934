// libFuzzer target: the wave file reader behind PlaySound. What it accepts
// is playable PCM whose samples lie inside the file, in whole frames.
#include "fuzz_check.h"
#include "winmm/wave_file.h"

#include <cstdint>
#include <cstring>
#include <vector>

using namespace autorun::platform;

bool FuzzOneInput(const uint8_t* data, size_t size) {
    // A copy of exactly `size` bytes, so that a read past the end is caught.
    std::vector<uint8_t> bytes(data, data + size);
    Wave wave;
    std::string why;
    const bool ok = ParseWaveFile(bytes.data(), bytes.size(), &wave, &why);
    if (!ok) {
        FUZZ_CHECK(!why.empty());
        return false;
    }
    FUZZ_CHECK(wave.channels >= 1 && wave.channels <= 8);
    FUZZ_CHECK(wave.sample_rate >= 1000 && wave.sample_rate <= 384000);
    FUZZ_CHECK(wave.bits_per_sample == 8 || wave.bits_per_sample == 16);
    const size_t frame = static_cast<size_t>(wave.channels) * (wave.bits_per_sample / 8);
    FUZZ_CHECK(!wave.data.empty() && wave.data.size() % frame == 0);
    FUZZ_CHECK(wave.data.size() + 12 + 8 + 16 + 8 <= size);
    // The samples are bytes of the file, taken from one place in it.
    bool found = false;
    for (size_t at = 0; !found && at + wave.data.size() <= size; ++at)
        found = std::memcmp(bytes.data() + at, wave.data.data(), wave.data.size()) == 0;
    FUZZ_CHECK(found);
    return true;
}
