// Writer of RIFF/WAVE files holding 16-bit mono PCM.
#ifndef AUTORUN_TOOLS_DISKIT_DISKIT_WAV_H
#define AUTORUN_TOOLS_DISKIT_DISKIT_WAV_H

#include <cstdint>
#include <string>
#include <vector>

namespace autorun::diskit {

// Interface for turning 16-bit mono samples into a complete WAV file, either as bytes in memory or
// written to a path; the constant is the size of what precedes the samples.
constexpr std::uint32_t kWavHeaderSize = 44;

std::vector<std::uint8_t> EncodeWavPcm16Mono(const std::vector<std::int16_t>& samples,
                                             std::uint32_t sampleRate);

bool WriteWavPcm16Mono(const std::string& path, const std::vector<std::int16_t>& samples,
                       std::uint32_t sampleRate);

}  // namespace autorun::diskit

#endif
