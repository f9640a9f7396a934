// Independent readers for the pictures tests compare: PNG screenshots and
// the 8-bit BMP files of a disc. Deliberately separate from the program's
// own reader, so expectations never come from the code under test.
#ifndef AUTORUN_TESTS_PICTURE_FILES_H
#define AUTORUN_TESTS_PICTURE_FILES_H

#include <cstdint>
#include <string>
#include <vector>

namespace autorun::test {

// Pixels as 0x00RRGGBB, top row first.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// An 8-bit bottom-up BMP, converted to colours, top row first.
struct BmpImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> indices;   // top row first
    std::vector<uint32_t> palette;  // 0x00RRGGBB
    uint32_t ColorAt(int x, int y) const { return palette[indices[static_cast<size_t>(y) * width + x]]; }
    uint8_t IndexAt(int x, int y) const { return indices[static_cast<size_t>(y) * width + x]; }
};

// Both return false (and leave the image empty) when the file cannot be read.
bool ReadPng(const std::string& path, RgbImage* image);
bool ReadBmp8(const std::string& path, BmpImage* image);
bool WritePng(const std::string& path, const RgbImage& image);

}  // namespace autorun::test

#endif
