/*
 * Encodes mono 16-bit samples as a WAV file, in memory first and then to disk in one write. The
 * header states the sizes up front, which works because the sample count is known before anything
 * is appended.
 */
#include "diskit/wav.h"

#include "bytes.h"

namespace diskit {

using detail::put16;
using detail::put32;

std::vector<std::uint8_t> encodeWavPcm16Mono(const std::vector<std::int16_t>& samples,
                                             std::uint32_t sampleRate) {
    const std::uint32_t dataSize = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(kWavHeaderSize + dataSize);
    auto tag = [&out](const char* t) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(t[i]));
    };

    tag("RIFF");
    put32(out, 36 + dataSize);
    tag("WAVE");
    tag("fmt ");
    // Size of the format fields that follow: 2 + 2 + 4 + 4 + 2 + 2 bytes.
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, sampleRate);
    // Each mono sample takes two bytes, so a rate of 22050 gives 44100.
    put32(out, sampleRate * 2);  // bytes per second
    put16(out, 2);               // block align
    put16(out, 16);              // bits per sample
    tag("data");
    put32(out, dataSize);
    for (std::int16_t s : samples) put16(out, static_cast<std::uint16_t>(s));
    return out;
}

bool writeWavPcm16Mono(const std::string& path, const std::vector<std::int16_t>& samples,
                       std::uint32_t sampleRate) {
    // The result covers opening, writing and closing; an empty sample list still yields a file
    // with just the header.
    return detail::writeFile(path, encodeWavPcm16Mono(samples, sampleRate));
}

}  // namespace diskit
