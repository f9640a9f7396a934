#include "bmp_builder.h"

#include <cstdio>

namespace autorun::test {

namespace {

void Put16(std::vector<uint8_t>& v, uint32_t x) {
    v.push_back(x & 0xFF);
    v.push_back((x >> 8) & 0xFF);
}
void Put32(std::vector<uint8_t>& v, uint32_t x) {
    Put16(v, x & 0xFFFF);
    Put16(v, x >> 16);
}
void Set32(std::vector<uint8_t>& v, size_t at, uint32_t x) {
    for (int i = 0; i < 4; ++i) v[at + i] = (x >> (8 * i)) & 0xFF;
}

}  // namespace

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
    std::vector<uint8_t> v;
    Put16(v, 0x4D42);
    Put32(v, 0);  // bfSize, set below
    Put32(v, 0);
    Put32(v, 0);  // bfOffBits, set below
    uint32_t headerSize = l.headerSize >= 0 ? static_cast<uint32_t>(l.headerSize) : (l.core ? 12 : 40);
    size_t headerStart = v.size();
    if (l.core) {
        Put32(v, headerSize);
        Put16(v, static_cast<uint32_t>(l.width));
        Put16(v, static_cast<uint32_t>(l.height));
        Put16(v, l.planes);
        Put16(v, l.bitCount);
    } else {
        Put32(v, headerSize);
        Put32(v, static_cast<uint32_t>(l.width));
        Put32(v, static_cast<uint32_t>(l.height));
        Put16(v, l.planes);
        Put16(v, l.bitCount);
        Put32(v, l.compression);
        Put32(v, l.sizeImage);
        Put32(v, 2835);
        Put32(v, 2835);
        Put32(v, l.clrUsed);
        Put32(v, 0);
    }
    // A header size other than 12 or 40 still gets that many header bytes.
    while (v.size() < headerStart + headerSize) v.push_back(0);
    int n = l.tableEntries >= 0 ? l.tableEntries : LayoutColors(l);
    for (int i = 0; i < n; ++i) {
        uint8_t b = TableBlue(i), g = TableGreen(i), r = TableRed(i);
        for (const auto& c : l.colors)
            if (c.first == i) {
                r = (c.second >> 16) & 0xFF;
                g = (c.second >> 8) & 0xFF;
                b = c.second & 0xFF;
            }
        v.push_back(b);
        v.push_back(g);
        v.push_back(r);
        if (!l.core) v.push_back(0);
    }
    v.insert(v.end(), l.gap, 0xEE);
    size_t offBits = v.size();
    int64_t stride = ((static_cast<int64_t>(l.width) * l.bitCount + 31) / 32) * 4;
    int64_t rows = l.height < 0 ? -static_cast<int64_t>(l.height) : l.height;
    int64_t total = stride * rows;
    if (l.width > 0 && total > 0 && total < (1 << 24)) {
        for (int64_t r = 0; r < rows; ++r)
            for (int64_t b = 0; b < stride; ++b) {
                int y = static_cast<int>(l.height > 0 ? rows - 1 - r : r);
                v.push_back(b < l.width ? PatternPixel(static_cast<int>(b), y, LayoutColors(l)) : 0);
            }
    }
    for (const auto& p : l.pixels)
        v[offBits + static_cast<size_t>((l.height - 1 - p[1]) * stride + p[0])] = static_cast<uint8_t>(p[2]);
    Set32(v, 2, static_cast<uint32_t>(l.bfSize >= 0 ? l.bfSize : static_cast<int64_t>(v.size())));
    Set32(v, 10, static_cast<uint32_t>(l.bfOffBits >= 0 ? l.bfOffBits : static_cast<int64_t>(offBits)));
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
