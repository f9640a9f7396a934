/*
 * Converts PNG and 8-bit BMP files to and from plain pixel arrays with the top row first. PNG goes
 * through libpng's simplified interface, while the BMP header, palette and rows are decoded by
 * hand. The readers empty the image first and fill it only after their checks pass, so a failure
 * leaves it empty.
 */
#include "picture_files.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace autorun::test {

bool ReadPng(const std::string& path, RgbImage* image) {
    *image = RgbImage();
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        return false;
    }
    // Set after the header is read, which fills in the file's own format, and before
    // PNG_IMAGE_SIZE, which depends on it: three bytes a pixel here.
    png.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, rgb.data(), 0, nullptr)) {
        png_image_free(&png);
        return false;
    }
    image->width = static_cast<int>(png.width);
    image->height = static_cast<int>(png.height);
    image->pixels.resize(static_cast<size_t>(image->width) * image->height);
    for (size_t i = 0; i < image->pixels.size(); ++i) {
        // Bytes 0x12, 0x34, 0x56 become 0x123456.
        image->pixels[i] = (uint32_t(rgb[i * 3]) << 16) | (uint32_t(rgb[i * 3 + 1]) << 8) | rgb[i * 3 + 2];
    }
    return true;
}

bool WritePng(const std::string& path, const RgbImage& image) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGB;
    // The buffer is sized from pixels but libpng reads width * height of them, so the two must
    // agree.
    std::vector<uint8_t> rgb(image.pixels.size() * 3);
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        rgb[i * 3] = uint8_t(image.pixels[i] >> 16);
        rgb[i * 3 + 1] = uint8_t(image.pixels[i] >> 8);
        rgb[i * 3 + 2] = uint8_t(image.pixels[i]);
    }
    return png_image_write_to_file(&png, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
}

namespace {

// Assembled byte by byte, so the result does not depend on the host's byte order or on alignment.
uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) | (uint32_t(b[at + 1]) << 8) | (uint32_t(b[at + 2]) << 16) |
           (uint32_t(b[at + 3]) << 24);
}
uint16_t Le16(const std::vector<uint8_t>& b, size_t at) {
    return uint16_t(b[at] | (b[at + 1] << 8));
}

}  // namespace

bool ReadBmp8(const std::string& path, BmpImage* image) {
    *image = BmpImage();
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The size test comes first because the header fields read below all lie within these 54
    // bytes.
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M' || Le32(b, 14) != 40 || Le16(b, 28) != 8) {
        return false;
    }
    const uint32_t offset = Le32(b, 10);
    const int width = static_cast<int>(Le32(b, 18));
    const int height = static_cast<int>(Le32(b, 22));
    uint32_t colors = Le32(b, 46);
    // In a BMP header, zero means the full palette for the bit depth.
    if (colors == 0) {
        colors = 256;
    }
    // BMP rows are padded to a multiple of four bytes: width 5 gives (5 + 3) & ~3 = 8.
    const size_t stride = (static_cast<size_t>(width) + 3) & ~size_t(3);
    // A negative height, which marks a top-down BMP, is refused here too. The palette and the rows
    // must both fit in the file before either is read.
    if (width <= 0 || height <= 0 || colors > 256 || 54 + colors * 4 > b.size() ||
        offset + stride * height > b.size()) {
        return false;
    }
    image->width = width;
    image->height = height;
    // Always 256 entries, so that any index byte has a colour; those the file does not define stay
    // black.
    image->palette.assign(256, 0);
    for (uint32_t i = 0; i < colors; ++i) {
        size_t at = 54 + i * 4;
        // Palette entries are stored blue, green, red, then an unused byte.
        image->palette[i] = (uint32_t(b[at + 2]) << 16) | (uint32_t(b[at + 1]) << 8) | b[at];
    }
    image->indices.resize(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        // The file's last row is the picture's top: with height 3, y = 0 reads stored row 2. Only
        // width bytes are copied, leaving the padding out.
        const uint8_t* row = &b[offset + stride * (height - 1 - y)];
        std::memcpy(&image->indices[static_cast<size_t>(y) * width], row, width);
    }
    return true;
}

}  // namespace autorun::test
