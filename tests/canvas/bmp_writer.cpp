/*
 * Builds an 8-bit BMP in a byte vector, headers first, then the colour table and the rows, and
 * writes it out in one call; the integer helpers append low byte first, so the layout does not
 * depend on the host.
 */
#include "bmp_writer.h"

#include <fstream>

namespace canvas_test {

namespace {

void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

}  // namespace

bool WriteBmp8(const std::string& path, const Picture& picture) {
    // Each row takes a multiple of four bytes: a width of 5 gives (5 + 3) & ~3 = 8, a width of 8
    // stays 8.
    const uint32_t stride = (static_cast<uint32_t>(picture.width) + 3) & ~3u;
    const uint32_t colors = static_cast<uint32_t>(picture.palette.size());
    // The pixels follow both headers and four bytes per colour: 16 colours give 14 + 40 + 64 =
    // 118.
    const uint32_t offBits = 14 + 40 + colors * 4;
    const uint32_t imageSize = stride * static_cast<uint32_t>(picture.height);
    std::vector<uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    Put32(out, offBits + imageSize);
    Put32(out, 0);
    Put32(out, offBits);
    Put32(out, 40);
    Put32(out, static_cast<uint32_t>(picture.width));
    Put32(out, static_cast<uint32_t>(picture.height));
    Put16(out, 1);
    Put16(out, 8);
    Put32(out, 0);  // BI_RGB
    Put32(out, imageSize);
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, colors);
    Put32(out, 0);
    for (uint32_t c : picture.palette) {
        out.push_back(static_cast<uint8_t>(c));        // blue
        out.push_back(static_cast<uint8_t>(c >> 8));   // green
        out.push_back(static_cast<uint8_t>(c >> 16));  // red
        out.push_back(0);
    }
    // The positive height in the header means bottom-up, so the last row goes first.
    for (int y = picture.height - 1; y >= 0; --y) {
        for (int x = 0; x < picture.width; ++x) {
            out.push_back(picture.At(x, y));
        }
        for (uint32_t pad = static_cast<uint32_t>(picture.width); pad < stride; ++pad) {
            out.push_back(0);
        }
    }
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(file);
}

}  // namespace canvas_test
