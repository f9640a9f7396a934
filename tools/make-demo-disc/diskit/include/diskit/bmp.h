// Writer (and a strict reader for checks) of 8-bit Windows BMP files in the
// one form the menu takes: 14-byte file header, 40-byte info header, a full
// 256-entry colour table, uncompressed bottom-up rows padded to 4 bytes.
#ifndef AUTORUN_DISKIT_BMP_H
#define AUTORUN_DISKIT_BMP_H

#include <cstdint>
#include <string>
#include <vector>

#include "diskit/image.h"

namespace diskit {

constexpr std::uint32_t kBmpFileHeaderSize = 14;
constexpr std::uint32_t kBmpInfoHeaderSize = 40;
constexpr std::uint32_t kBmpPixelOffset = kBmpFileHeaderSize + kBmpInfoHeaderSize + 256 * 4;

// Bytes per stored row: one per pixel, rounded up to a multiple of four.
inline int bmpStride(int width) {
    return (width + 3) & ~3;
}

std::vector<std::uint8_t> encodeBmp8(const IndexedImage& image, const Palette& palette);

// Writes the file; false (with errno left as the failing call set it) on failure.
bool writeBmp8(const std::string& path, const IndexedImage& image, const Palette& palette);

// Decodes exactly the form encodeBmp8 writes; anything else gives false.
bool decodeBmp8(const std::vector<std::uint8_t>& file, IndexedImage& image, Palette& palette);

}  // namespace diskit

#endif
