/*
 * Checks an icon file's structure from its bytes: the header first, then the image directory, then
 * where each image's data lies. The order matters, as each test proves the file long enough for
 * the reads after it. Image contents are not decoded.
 */
#include "icon_file.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace autorun::disc {

namespace {
// Little-endian; the caller must know that at + 1 is within the bytes.
unsigned Word(const std::vector<unsigned char>& b, size_t at) {
    return b[at] | b[at + 1] << 8;
}
std::uint32_t Dword(const std::vector<unsigned char>& b, size_t at) {
    return Word(b, at) | static_cast<std::uint32_t>(Word(b, at + 2)) << 16;
}
}  // namespace

bool IsIconFile(const std::string& path, std::string* why) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *why = "cannot be read";
        return false;
    }
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in),
                                           std::istreambuf_iterator<char>()};
    if (bytes.size() < 6 || Word(bytes, 0) != 0 || Word(bytes, 2) != 1) {
        *why = "not a Windows icon (.ico) file";
        return false;
    }
    const unsigned count = Word(bytes, 4);
    // Six bytes of header and 16 for each image: two images need at least 38 bytes.
    if (count == 0 || bytes.size() < 6 + 16 * static_cast<size_t>(count)) {
        *why = "an icon file without images";
        return false;
    }
    for (unsigned i = 0; i < count; ++i) {
        const size_t entry = 6 + 16 * static_cast<size_t>(i);
        // 64 bits wide, so that the sum of two 32-bit values cannot wrap past the test below.
        const std::uint64_t size = Dword(bytes, entry + 8), offset = Dword(bytes, entry + 12);
        if (size == 0 || offset + size > bytes.size()) {
            *why = "a cut-off icon file (image " + std::to_string(i + 1) + " lies beyond its end)";
            return false;
        }
    }
    return true;
}

}  // namespace autorun::disc
