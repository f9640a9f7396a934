/*
 * Moves pictures between PNG files and memory through libpng's simplified interface, and cuts and
 * pastes rectangles of pixels. Reading has libpng convert whatever is stored to four bytes a
 * pixel, straight into the pixel vector. Writing hands that vector back, or a three-byte copy of
 * it when alpha is dropped.
 */
#include "png_io.h"

#include <png.h>

#include <algorithm>
#include <cstring>

namespace autorun::disc {

RgbaImage RgbaImage::Crop(int x, int y, int w, int h) const {
    RgbaImage piece(w, h);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) piece.At(i, j) = At(x + i, y + j);
    return piece;
}

void RgbaImage::Paste(const RgbaImage& piece, int x, int y) {
    // Columns of the piece that land inside the image. A piece 8 wide pasted at x = -3 into a
    // width of 10 gives left 3 and right 8, so its columns 3 to 7 go to 0 to 4.
    const int left = std::max(0, -x), right = std::min(piece.width, width - x);
    if (left >= right) return;
    for (int j = std::max(0, -y); j < piece.height && y + j < height; ++j) {
        const Rgba* from = &piece.pixels[static_cast<size_t>(j) * piece.width];
        std::copy(from + left, from + right, &pixels[static_cast<size_t>(y + j) * width + x + left]);
    }
}

bool ReadPng(const std::string& path, RgbaImage* image, std::string* error) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        *error = png.message;
        return false;
    }
    png.format = PNG_FORMAT_RGBA;
    // Decoded into a local image, so a failed read leaves the caller's *image as it was.
    RgbaImage out(static_cast<int>(png.width), static_cast<int>(png.height));
    static_assert(sizeof(Rgba) == 4, "rows are handed to libpng as RGBA bytes");
    // A row stride of 0 means rows without padding, which is how the vector holds them.
    if (!png_image_finish_read(&png, nullptr, out.pixels.data(), 0, nullptr)) {
        *error = png.message;
        png_image_free(&png);
        return false;
    }
    *image = std::move(out);
    return true;
}

bool WritePng(const std::string& path, const RgbaImage& image, bool with_alpha, std::string* error) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    // Contact sheets are large and short-lived: speed over size.
    png.flags = PNG_IMAGE_FLAG_FAST;
    std::vector<std::uint8_t> rgb;
    const void* data = image.pixels.data();
    if (!with_alpha) {
        png.format = PNG_FORMAT_RGB;
        rgb.resize(image.pixels.size() * 3);
        std::uint8_t* out = rgb.data();
        for (const Rgba *p = image.pixels.data(), *end = p + image.pixels.size(); p != end; ++p, out += 3) {
            out[0] = p->r;
            out[1] = p->g;
            out[2] = p->b;
        }
        data = rgb.data();
    }
    if (!png_image_write_to_file(&png, path.c_str(), 0, data, 0, nullptr)) {
        *error = png.message;
        return false;
    }
    return true;
}

}  // namespace autorun::disc
