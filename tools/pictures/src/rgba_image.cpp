// Cutting and pasting pieces of images with alpha.
#include <algorithm>

#include "pictures/image.h"

namespace autorun::pictures {

// Copies rectangles of pixels, alpha included and without blending: Crop does no clipping of its
// own, while Paste clips the piece at all four edges.
RgbaImage RgbaImage::Crop(int x, int y, int w, int h) const {
    RgbaImage piece(w, h);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) piece.At(i, j) = At(x + i, y + j);
    return piece;
}

void RgbaImage::Paste(const RgbaImage& piece, int x, int y) {
    // A piece 10 wide pasted at x = -3 into a width of 8 gives left 3 and right 10.
    const int left = std::max(0, -x), right = std::min(piece.width, width - x);
    if (left >= right) return;
    for (int j = std::max(0, -y); j < piece.height && y + j < height; ++j) {
        const Rgba* from = &piece.pixels[static_cast<std::size_t>(j) * piece.width];
        std::copy(from + left, from + right, &pixels[static_cast<std::size_t>(y + j) * width + x + left]);
    }
}

}  // namespace autorun::pictures
