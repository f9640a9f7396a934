// Reads 8-bit BMP files without any of the program's code, so that tests
// can take what it gives as the truth about a file.
#include <algorithm>
#include <fstream>
#include <iterator>

#include "pictures/bmp.h"

namespace autorun::pictures {

namespace {

// Checks an uncompressed 8-bit BMP held in memory and unpacks it into an indexed image, top row
// first. DecodeBmp8 does the work on a byte vector through the little-endian readers, and ReadBmp8
// only loads a file and hands its bytes on. The output image is emptied first and filled last, so
// a caller that gets false is left with an empty image.
std::uint32_t Get16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | (std::uint32_t{b[at + 1]} << 8);
}

std::uint32_t Get32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return Get16(b, at) | (Get16(b, at + 2) << 16);
}

}  // namespace

bool DecodeBmp8(const std::vector<std::uint8_t>& b, IndexedImage* image) {
    *image = IndexedImage();
    const std::size_t info = kBmpFileHeaderSize;
    if (b.size() < info + kBmpInfoHeaderSize || b[0] != 'B' || b[1] != 'M') return false;
    if (Get32(b, info) != kBmpInfoHeaderSize || Get16(b, info + 12) != 1 || Get16(b, info + 14) != 8 ||
        Get32(b, info + 16) != 0) {
        return false;
    }
    const std::int32_t width = static_cast<std::int32_t>(Get32(b, info + 4));
    const std::int32_t height = static_cast<std::int32_t>(Get32(b, info + 8));
    std::uint32_t colors = Get32(b, info + 32);
    if (colors == 0) colors = 256;
    // A negative height marks a top-down BMP, which is refused here together with empty sizes.
    if (width <= 0 || height <= 0 || colors > 256) return false;
    const std::uint64_t table = info + kBmpInfoHeaderSize;
    const std::uint64_t offset = Get32(b, 10);
    // Rows are padded to a multiple of 4 bytes: a width of 5 gives (5 + 3) & ~3 = 8.
    const std::uint64_t stride = (static_cast<std::uint64_t>(width) + 3) & ~std::uint64_t{3};
    // The sums are 64-bit, so large header values cannot wrap around and pass.
    if (offset < table + 4 * colors || offset + stride * static_cast<std::uint64_t>(height) > b.size()) {
        return false;
    }
    IndexedImage out(width, height);
    for (std::uint32_t i = 0; i < colors; ++i) {
        const std::size_t at = table + 4 * i;
        out.colors.push_back(MakeColor(b[at + 2], b[at + 1], b[at]));
    }
    for (int y = 0; y < height; ++y) {
        // The file keeps its bottom row first: with a height of 3, row 0 is read from stored row
        // 2.
        const auto row = b.begin() + static_cast<std::ptrdiff_t>(offset + stride * (height - 1 - y));
        std::copy(row, row + width, out.pixels.begin() + static_cast<std::ptrdiff_t>(y) * width);
    }
    *image = std::move(out);
    return true;
}

bool ReadBmp8(const std::string& path, IndexedImage* image) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    return DecodeBmp8(bytes, image);
}

}  // namespace autorun::pictures
