// PNG files in and out, through libpng: any bit depth and colour type in,
// 8-bit RGBA in memory.
#ifndef AUTORUN_TOOLS_PNG_IO_H
#define AUTORUN_TOOLS_PNG_IO_H

#include <cstdint>
#include <string>
#include <vector>

namespace autorun::disc {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

// Rows top to bottom, straight (not premultiplied) alpha.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<Rgba> pixels;
    RgbaImage() = default;
    RgbaImage(int w, int h, Rgba fill = {}) : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}
    Rgba& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    const Rgba& At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    // The w x h piece at (x, y), which must lie inside.
    RgbaImage Crop(int x, int y, int w, int h) const;
    // Copies `piece` in with its top-left corner at (x, y), clipped.
    void Paste(const RgbaImage& piece, int x, int y);
};

bool ReadPng(const std::string& path, RgbaImage* image, std::string* error);
// with_alpha false writes RGB and drops the alpha channel.
bool WritePng(const std::string& path, const RgbaImage& image, bool with_alpha, std::string* error);

}  // namespace autorun::disc

#endif
