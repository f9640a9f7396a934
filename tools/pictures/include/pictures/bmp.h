// The one writer and the one independent reader of BMP files for the disc
// tools and the tests. Every BMP byte they produce is laid out by
// EncodeBmp; the well-formed 8-bit pictures of a disc or a fixture, and the
// malformed files of the reader's tests, differ only in the fields given.
#ifndef AUTORUN_TOOLS_PICTURES_PICTURES_BMP_H
#define AUTORUN_TOOLS_PICTURES_PICTURES_BMP_H

#include <cstdint>
#include <string>
#include <vector>

#include "pictures/image.h"

namespace autorun::pictures {

constexpr std::uint32_t kBmpFileHeaderSize = 14;
constexpr std::uint32_t kBmpInfoHeaderSize = 40;
constexpr std::uint32_t kBmpCoreHeaderSize = 12;

// Every field of a BMP file as it is to be written, sound or not.
struct BmpFields {
    bool core = false;  // a 12-byte core header (16-bit sizes) and 3-byte colour entries
    std::uint32_t header_size = kBmpInfoHeaderSize;  // zeros fill the header up to it
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint16_t planes = 1;
    std::uint16_t bit_count = 8;
    std::uint32_t compression = 0;  // BI_RGB
    std::uint32_t size_image = 0;
    std::uint32_t clr_used = 0;
    std::vector<Color> colors;       // the colour table, exactly as many entries as written
    std::uint32_t gap = 0;           // bytes of 0xEE between the colour table and the pixels
    std::vector<std::uint8_t> bits;  // the pixel block as stored
    std::int64_t file_size = -1;     // bfSize; -1: the true size
    std::int64_t bits_offset = -1;   // bfOffBits; -1: where the pixels really start
};

std::vector<std::uint8_t> EncodeBmp(const BmpFields& fields);

// Bytes of one stored 8-bit row: one a pixel, rounded up to four.
constexpr int BmpStride(int width) {
    return (width + 3) & ~3;
}

// An uncompressed bottom-up 8-bit BMP with a 40-byte info header, the
// image's colour table (biClrUsed is its size) and rows padded with zeros.
// Empty when the image is inconsistent (a table outside 1 to 256 entries,
// or a pixel count other than width x height).
std::vector<std::uint8_t> EncodeBmp8(const IndexedImage& image);
// False (errno as the failing call left it, or EINVAL) when not written.
bool WriteBmp8(const std::string& path, const IndexedImage& image);

// Reads the form EncodeBmp8 writes: a 40-byte info header, 8 bits, BI_RGB,
// positive width and height, 1 to 256 colours (biClrUsed 0 meaning 256),
// the pixels anywhere after the table. Anything else, or too few bytes,
// gives false and an empty image.
bool DecodeBmp8(const std::vector<std::uint8_t>& file, IndexedImage* image);
bool ReadBmp8(const std::string& path, IndexedImage* image);

}  // namespace autorun::pictures

#endif
