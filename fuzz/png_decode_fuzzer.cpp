// libFuzzer target: import's reading of PNG artwork, from memory. A size
// no slot can have is refused from the header alone (were it allocated,
// libFuzzer's memory limit would report it); what is decoded has exactly
// the header's size.
#include "fuzz_check.h"

#include <import.h>
#include <pictures/png.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// The largest picture a slot can ask for: a strip of three cells as large
// as the window.
constexpr int kMaxWidth = 3 * 640;
constexpr int kMaxHeight = 480;

std::uint32_t Crc32(const std::uint8_t* data, size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// The input with every whole chunk's CRC made right, so that mutations
// reach the decoder instead of stopping at libpng's CRC check.
std::vector<std::uint8_t> WithGoodCrcs(const std::uint8_t* data, size_t size) {
    std::vector<std::uint8_t> bytes(data, data + size);
    size_t at = 8;  // past the signature
    while (at + 12 <= bytes.size()) {
        const std::uint32_t length = std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 |
                                     std::uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
        if (length > bytes.size() - at - 12) break;
        const std::uint32_t crc = Crc32(&bytes[at + 4], length + 4);
        for (int i = 0; i < 4; ++i)
            bytes[at + 8 + length + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
        at += 12 + length;
    }
    return bytes;
}

}  // namespace

bool FuzzOneInput(const uint8_t* data, size_t size) {
    const std::vector<std::uint8_t> bytes = WithGoodCrcs(data, size);
    autorun::pictures::PngReader png;
    std::string error;
    if (!png.OpenMemory(bytes.data(), bytes.size(), &error)) return false;
    const int w = png.width(), h = png.height();
    FUZZ_CHECK(w > 0 && h > 0);
    autorun::pictures::RgbaImage image;
    std::string problem;
    if (w > kMaxWidth || h > kMaxHeight) {
        FUZZ_CHECK(!autorun::disc::DecodeArtwork(&png, 640, 480, &image, &problem));
        FUZZ_CHECK(problem.rfind("is " + std::to_string(w) + "x" + std::to_string(h) + ", not 640x480", 0) ==
                   0);
        FUZZ_CHECK(image.pixels.empty());
        return false;
    }
    if (!autorun::disc::DecodeArtwork(&png, w, h, &image, &problem)) {
        FUZZ_CHECK(!problem.empty() && image.pixels.empty());
        return false;
    }
    FUZZ_CHECK(image.width == w && image.height == h);
    FUZZ_CHECK(image.pixels.size() == static_cast<size_t>(w) * h);
    return true;
}
