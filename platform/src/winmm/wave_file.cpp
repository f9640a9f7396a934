/*
 * Walks the RIFF chunks in order, checks the format chunk, and copies the samples out of the first
 * data chunk, where it stops. The result is built in a local Wave and handed over only on success,
 * so a refused file leaves the caller's wave untouched.
 */
#include "winmm/wave_file.h"

#include "shared/little_endian.h"

#include <cstring>

namespace autorun::platform {

namespace {

bool Fail(std::string* why, const char* text) {
    if (why) *why = text;
    return false;
}

}  // namespace

bool ParseWaveFile(const uint8_t* data, size_t size, Wave* wave, std::string* why) {
    if (!data || size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
        return Fail(why, "not a RIFF/WAVE file");
    bool have_fmt = false;
    Wave w;
    size_t at = 12;
    while (at + 8 <= size) {
        const uint8_t* chunk = data + at;
        const size_t length = U32(chunk + 4);
        const size_t body = at + 8;
        const size_t available = size - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // Both the claimed length and the bytes really present must cover the 16 bytes read
            // below.
            if (length < 16 || available < 16) return Fail(why, "short fmt chunk");
            const uint32_t format = U16(chunk + 8);
            w.channels = static_cast<int>(U16(chunk + 10));
            w.sample_rate = static_cast<int>(U32(chunk + 12));
            const uint32_t block_align = U16(chunk + 20);
            w.bits_per_sample = static_cast<int>(U16(chunk + 22));
            if (format != 1) return Fail(why, "not PCM");
            if (w.channels < 1 || w.channels > 8) return Fail(why, "bad channel count");
            if (w.sample_rate < 1000 || w.sample_rate > 384000) return Fail(why, "bad sample rate");
            if (w.bits_per_sample != 8 && w.bits_per_sample != 16) return Fail(why, "not 8 or 16 bits");
            // For example, 2 channels of 16 bits need a block alignment of 4.
            if (block_align != static_cast<uint32_t>(w.channels * w.bits_per_sample / 8))
                return Fail(why, "bad block alignment");
            have_fmt = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!have_fmt) return Fail(why, "data before fmt");
            const size_t frame = static_cast<size_t>(w.channels) * (w.bits_per_sample / 8);
            size_t n = length < available ? length : available;
            // Drops a partial last frame: with 4-byte frames, 10 bytes become 8.
            n -= n % frame;
            if (n == 0) return Fail(why, "no samples");
            w.data.assign(data + body, data + body + n);
            *wave = std::move(w);
            return true;
        }
        // A skipped chunk that runs past the end leaves nothing to walk to.
        if (length > available) break;
        // A chunk body at 20 with length 5 puts the next header at 26.
        at = body + length + (length & 1);  // chunks are padded to even sizes
    }
    return Fail(why, have_fmt ? "no data chunk" : "no fmt chunk");
}

}  // namespace autorun::platform
