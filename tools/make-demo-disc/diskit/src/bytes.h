// Little-endian byte helpers for the file writers.
#ifndef AUTORUN_DISKIT_BYTES_H
#define AUTORUN_DISKIT_BYTES_H

#include <cstdint>
#include <string>
#include <vector>

namespace diskit::detail {

// Stores and loads 16- and 32-bit integers with the low byte first, independent of the host;
// 0x1234 is appended as 34 12.
inline void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}
inline std::uint32_t get16(const std::vector<std::uint8_t>& in, size_t at) {
    return in[at] | (in[at + 1] << 8);
}
// Reads four bytes from at with no bounds check, so the caller must make sure that at + 3 is
// inside the vector.
inline std::uint32_t get32(const std::vector<std::uint8_t>& in, size_t at) {
    return get16(in, at) | (get16(in, at + 2) << 16);
}

bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace diskit::detail

#endif
