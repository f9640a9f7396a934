/*
 * Hashes a file in blocks, carrying the state across them, so block size does not affect the
 * result.
 */
#include "fingerprint.h"

#include <fstream>

namespace autorun::disc {

bool FingerprintFile(const std::string& path, std::uint64_t* fingerprint) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::uint64_t h = 0xcbf29ce484222325ULL;
    char buffer[65536];
    // The last, short read fails but still delivers bytes; gcount() lets them in.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        for (std::streamsize i = 0; i < in.gcount(); ++i) {
            h ^= static_cast<unsigned char>(buffer[i]);
            h *= 0x100000001b3ULL;
        }
    }
    *fingerprint = h;
    return true;
}

}  // namespace autorun::disc
