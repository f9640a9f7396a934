/*
 * Turns a BmpLayout into the bytes of a BMP file and can write them to disk. BuildBmp copies the
 * header fields, generates a colour table and a pixel pattern from small formulas, applies the
 * replacements and hands everything to the encoder, cutting the result last. Tests can call the
 * same formulas to work out what a reader should return.
 */
#include "bmp_builder.h"

#include <cstdio>

#include <pictures/bmp.h>

namespace autorun::test {

uint8_t TableBlue(int i) {
    return static_cast<uint8_t>(i);
}
uint8_t TableGreen(int i) {
    return static_cast<uint8_t>(255 - i);
}
uint8_t TableRed(int i) {
    return static_cast<uint8_t>(i * 7 + 3);
}

uint8_t PatternPixel(int x, int y, int n) {
    return static_cast<uint8_t>((x * 3 + y * 5 + 1) % (n > 0 ? n : 256));
}

int LayoutColors(const BmpLayout& l) {
    // The 12-byte core header has no colour count field, so clrUsed counts only for the longer
    // one.
    if (!l.core && l.clrUsed != 0) return static_cast<int>(l.clrUsed);
    switch (l.bitCount) {
    case 1:
        return 2;
    case 4:
        return 16;
    case 8:
        return 256;
    default:
        return 0;
    }
}

std::vector<uint8_t> BuildBmp(const BmpLayout& l) {
    pictures::BmpFields f;
    f.core = l.core;
    f.header_size = l.headerSize >= 0 ? static_cast<uint32_t>(l.headerSize) : (l.core ? 12 : 40);
    f.width = l.width;
    f.height = l.height;
    f.planes = l.planes;
    f.bit_count = l.bitCount;
    f.compression = l.compression;
    f.size_image = l.sizeImage;
    f.clr_used = l.clrUsed;
    f.gap = l.gap;
    f.file_size = l.bfSize;
    f.bits_offset = l.bfOffBits;
    const int n = l.tableEntries >= 0 ? l.tableEntries : LayoutColors(l);
    for (int i = 0; i < n; ++i) {
        pictures::Color c = pictures::MakeColor(TableRed(i), TableGreen(i), TableBlue(i));
        for (const auto& replaced : l.colors)
            if (replaced.first == i) c = replaced.second;
        f.colors.push_back(c);
    }
    // Rows are padded to 4 bytes: 5 pixels of 8 bits give (40 + 31) / 32 * 4 = 8.
    const int64_t stride = ((static_cast<int64_t>(l.width) * l.bitCount + 31) / 32) * 4;
    const int64_t rows = l.height < 0 ? -static_cast<int64_t>(l.height) : l.height;
    const int64_t total = stride * rows;
    // Absurd or empty dimensions still get their header, but no pixels, which avoids huge
    // allocations.
    if (l.width > 0 && total > 0 && total < (1 << 24)) {
        for (int64_t r = 0; r < rows; ++r)
            for (int64_t b = 0; b < stride; ++b) {
                // With a positive height the bottom row is stored first.
                const int y = static_cast<int>(l.height > 0 ? rows - 1 - r : r);
                f.bits.push_back(b < l.width ? PatternPixel(static_cast<int>(b), y, LayoutColors(l)) : 0);
            }
    }
    // Assumes a bottom-up layout of 8-bit pixels whose rows were generated above.
    for (const auto& p : l.pixels)
        f.bits[static_cast<size_t>((l.height - 1 - p[1]) * stride + p[0])] = static_cast<uint8_t>(p[2]);
    std::vector<uint8_t> v = pictures::EncodeBmp(f);
    // Only ever shortens the file.
    if (l.truncateTo >= 0 && static_cast<size_t>(l.truncateTo) < v.size())
        v.resize(static_cast<size_t>(l.truncateTo));
    return v;
}

std::string WriteTempFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::string path = std::string(AUTORUN_BINARY_DIR) + "/tests/imaging/" + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f) {
        if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    return path;
}

}  // namespace autorun::test
