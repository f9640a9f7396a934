// Builds BMP files in memory for the reader's tests, field by field, so that
// every malformed case is one changed field of a good file. The bytes are
// laid out by the one BMP writer (pictures::EncodeBmp); this layer only
// chooses the fields, the test pattern and the damage.
#ifndef AUTORUN_TESTS_IMAGING_BMP_BUILDER_H
#define AUTORUN_TESTS_IMAGING_BMP_BUILDER_H

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace autorun::test {

struct BmpLayout {
    int32_t width = 5;
    int32_t height = 3;
    uint16_t bitCount = 8;
    uint16_t planes = 1;
    uint32_t compression = 0;
    uint32_t clrUsed = 0;
    uint32_t sizeImage = 0;
    bool core = false;        // 12-byte header and 3-byte colour entries
    int64_t headerSize = -1;  // -1: 40, or 12 when core
    int tableEntries = -1;    // colour entries written; -1: the colour count
    uint32_t gap = 0;         // bytes between the colour table and the pixels
    int64_t bfSize = -1;      // -1: the true file size
    int64_t bfOffBits = -1;   // -1: the true pixel offset
    int64_t truncateTo = -1;  // -1: the whole file
    // Colour entries replaced, as {index, 0x00RRGGBB}.
    std::vector<std::pair<int, uint32_t>> colors;
    // Pixels replaced, as {x, y from the top, value}.
    std::vector<std::array<int, 3>> pixels;
};

// Colour entry i (blue, green, red): all 256 distinct.
uint8_t TableBlue(int i);
uint8_t TableGreen(int i);
uint8_t TableRed(int i);
// The pixel value the builder stores at (x, y), y from the top, for a
// table of n colours.
uint8_t PatternPixel(int x, int y, int n);

// The colour count the layout implies (biClrUsed, else by bit count).
int LayoutColors(const BmpLayout& layout);
std::vector<uint8_t> BuildBmp(const BmpLayout& layout);

// Writes bytes to a fresh file under the test binary directory; returns its path.
std::string WriteTempFile(const std::string& name, const std::vector<uint8_t>& bytes);

}  // namespace autorun::test

#endif
