/*
 * Builds a WAV file in memory, a 44-byte header followed by the samples, and hands the bytes to
 * the shared file writer. Fields are appended in file order, so moving a line changes the format.
 */
#include "diskit/wav.h"

#include "bytes.h"

namespace autorun::diskit {

using detail::Put16;
using detail::Put32;

std::vector<std::uint8_t> EncodeWavPcm16Mono(const std::vector<std::int16_t>& samples,
                                             std::uint32_t sampleRate) {
    // The size fields hold 32 bits, so the sample data plus 36 must fit in that range.
    const std::uint32_t dataSize = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(kWavHeaderSize + dataSize);
    auto tag = [&out](const char* t) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(t[i]));
    };

    tag("RIFF");
    // Counts what follows this field: 44 header bytes less the first 8, plus the data. 100 samples
    // give 236.
    Put32(out, 36 + dataSize);
    tag("WAVE");
    tag("fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, sampleRate);
    Put32(out, sampleRate * 2);  // bytes per second
    Put16(out, 2);               // block align
    Put16(out, 16);              // bits per sample
    tag("data");
    Put32(out, dataSize);
    // The cast keeps the two's complement bits, so -2 is stored as FE FF.
    for (std::int16_t s : samples) Put16(out, static_cast<std::uint16_t>(s));
    return out;
}

bool WriteWavPcm16Mono(const std::string& path, const std::vector<std::int16_t>& samples,
                       std::uint32_t sampleRate) {
    return detail::WriteFile(path, EncodeWavPcm16Mono(samples, sampleRate));
}

}  // namespace autorun::diskit
