// Pictures in memory as the disc tools and the tests hold them: true-colour
// images, images with alpha, and 8-bit images with their colour table. Colours are 0x00RRGGBB,
// the way the headless screen and PNG files give them.
#ifndef AUTORUN_TOOLS_PICTURES_PICTURES_IMAGE_H
#define AUTORUN_TOOLS_PICTURES_PICTURES_IMAGE_H

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace autorun::pictures {

using Color = std::uint32_t;  // 0x00RRGGBB

constexpr Color MakeColor(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return (Color{r} << 16) | (Color{g} << 8) | b;
}
constexpr std::uint8_t Red(Color c) {
    return static_cast<std::uint8_t>(c >> 16);
}
constexpr std::uint8_t Green(Color c) {
    return static_cast<std::uint8_t>(c >> 8);
}
constexpr std::uint8_t Blue(Color c) {
    return static_cast<std::uint8_t>(c);
}

// One colour per pixel, top row first, no padding.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<Color> pixels;

    RgbImage() = default;
    RgbImage(int w, int h, Color fill = 0)
        : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fill) {}
    Color& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    Color At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

// Rows top to bottom, straight (not premultiplied) alpha: the disc tools'
// artwork.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<Rgba> pixels;

    RgbaImage() = default;
    RgbaImage(int w, int h, Rgba fill = {})
        : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fill) {}
    Rgba& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    const Rgba& At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    // The w x h piece at (x, y), which must lie inside.
    RgbaImage Crop(int x, int y, int w, int h) const;
    // Copies `piece` in with its top-left corner at (x, y), clipped.
    void Paste(const RgbaImage& piece, int x, int y);
};

// One palette index per pixel, top row first, no padding, and the colour
// table the indices point into (1 to 256 entries).
struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    std::vector<Color> colors;

    IndexedImage() = default;
    IndexedImage(int w, int h, std::vector<Color> table = {}, std::uint8_t fill = 0)
        : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fill), colors(std::move(table)) {}
    std::uint8_t& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    std::uint8_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    // An index past the end of the table reads as black.
    Color ColorAt(int x, int y) const {
        const std::uint8_t index = At(x, y);
        return index < colors.size() ? colors[index] : 0;
    }
};

}  // namespace autorun::pictures

#endif
