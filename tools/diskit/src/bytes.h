// Little-endian byte helpers for the file writers.
#ifndef AUTORUN_TOOLS_DISKIT_BYTES_H
#define AUTORUN_TOOLS_DISKIT_BYTES_H

#include <cstdint>
#include <string>
#include <vector>

namespace autorun::diskit::detail {

// Appends and reads 16- and 32-bit integers low byte first, whatever the host's byte order; the
// 32-bit forms are built from two 16-bit halves.
inline void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
// The caller must ensure that at + 1 is inside the vector.
inline std::uint32_t Get16(const std::vector<std::uint8_t>& in, size_t at) {
    return in[at] | (in[at + 1] << 8);
}
inline std::uint32_t Get32(const std::vector<std::uint8_t>& in, size_t at) {
    return Get16(in, at) | (Get16(in, at + 2) << 16);
}

// False if the file can't be opened, fully written or closed.
bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace autorun::diskit::detail

#endif
