/*
 * Turns a palette image into the bytes of an 8-bit BMP and back. The encoder builds the whole file
 * in memory, headers and colour table first, then the rows, and the file writer passes that buffer
 * on in one piece. The decoder checks the headers and the total size before it changes either
 * output, then undoes the row flip and the blue-first colour order.
 */
#include "diskit/bmp.h"

#include "bytes.h"

namespace diskit {

using detail::get16;
using detail::get32;
using detail::put16;
using detail::put32;

std::vector<std::uint8_t> encodeBmp8(const IndexedImage& image, const Palette& palette) {
    const int stride = bmpStride(image.width);
    // Padding counts towards the size: width 5 gives a stride of 8, so 3 rows take 24 bytes and
    // the file 1078 + 24 = 1102.
    const std::uint32_t imageSize = static_cast<std::uint32_t>(stride) * image.height;
    std::vector<std::uint8_t> out;
    out.reserve(kBmpPixelOffset + imageSize);

    out.push_back('B');
    out.push_back('M');
    put32(out, kBmpPixelOffset + imageSize);
    put32(out, 0);  // reserved
    put32(out, kBmpPixelOffset);

    put32(out, kBmpInfoHeaderSize);
    put32(out, static_cast<std::uint32_t>(image.width));
    put32(out, static_cast<std::uint32_t>(image.height));  // positive: bottom-up
    put16(out, 1);                                         // planes
    put16(out, 8);                                         // bits per pixel
    put32(out, 0);                                         // BI_RGB
    put32(out, imageSize);
    put32(out, 2835);  // 72 dpi
    put32(out, 2835);
    put32(out, 256);  // colours used
    put32(out, 0);    // all important

    // Table entries are stored blue first, with a zero fourth byte.
    for (const Rgb& c : palette) {
        out.push_back(c.b);
        out.push_back(c.g);
        out.push_back(c.r);
        out.push_back(0);
    }

    // The positive height promises bottom-up rows, so the last image row goes out first, each
    // followed by 0 to 3 zero bytes.
    for (int y = image.height - 1; y >= 0; --y) {
        const std::uint8_t* row = image.pixels.data() + static_cast<size_t>(y) * image.width;
        out.insert(out.end(), row, row + image.width);
        out.insert(out.end(), static_cast<size_t>(stride - image.width), 0);
    }
    return out;
}

bool writeBmp8(const std::string& path, const IndexedImage& image, const Palette& palette) {
    return detail::writeFile(path, encodeBmp8(image, palette));
}

bool decodeBmp8(const std::vector<std::uint8_t>& file, IndexedImage& image, Palette& palette) {
    // The size test comes first because the header and table reads below use fixed offsets without
    // checks of their own.
    if (file.size() < kBmpPixelOffset || file[0] != 'B' || file[1] != 'M') return false;
    if (get32(file, 2) != file.size() || get32(file, 10) != kBmpPixelOffset) return false;
    const size_t h = kBmpFileHeaderSize;
    if (get32(file, h) != kBmpInfoHeaderSize || get16(file, h + 12) != 1 || get16(file, h + 14) != 8 ||
        get32(file, h + 16) != 0)
        return false;
    const std::int32_t width = static_cast<std::int32_t>(get32(file, h + 4));
    const std::int32_t height = static_cast<std::int32_t>(get32(file, h + 8));
    const std::uint32_t used = get32(file, h + 32);
    // A count of 0 also means a full 256-entry table at 8 bits. A negative height would mean
    // top-down rows, which are refused.
    if (width <= 0 || height <= 0 || (used != 0 && used != 256)) return false;
    const int stride = bmpStride(width);
    // The rows must fill the rest of the file exactly, padding included.
    if (file.size() - kBmpPixelOffset != static_cast<size_t>(stride) * height) return false;

    for (int i = 0; i < 256; ++i) {
        const size_t at = h + kBmpInfoHeaderSize + 4 * i;
        palette[i] = Rgb{file[at + 2], file[at + 1], file[at]};
    }
    image = IndexedImage(width, height);
    for (int y = 0; y < height; ++y) {
        // Image row 0 is the last stored row: with height 3, y = 0 reads stored row 2.
        const size_t row = kBmpPixelOffset + static_cast<size_t>(height - 1 - y) * stride;
        for (int x = 0; x < width; ++x) image.at(x, y) = file[row + x];
    }
    return true;
}

}  // namespace diskit
