// Small 8-bit pictures for canvas tests, and a writer for them as BMP files.
// The tests compute what the screen should show from these, never from the
// code under test.
#ifndef AUTORUN_TESTS_CANVAS_BMP_WRITER_H
#define AUTORUN_TESTS_CANVAS_BMP_WRITER_H

#include <cstdint>
#include <string>
#include <vector>

namespace canvas_test {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;    // palette indices, top row first
    std::vector<uint32_t> palette;  // 0x00RRGGBB

    Picture() = default;
    Picture(int w, int h, std::vector<uint32_t> colors)
        : width(w), height(h), pixels(static_cast<size_t>(w) * h, 0), palette(std::move(colors)) {}
    uint8_t& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    uint8_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    uint32_t ColorAt(int x, int y) const { return palette[At(x, y)]; }
};

// An uncompressed, bottom-up 8-bit BMP with a 40-byte header and as many
// colour entries as the palette has. False when the file cannot be written.
bool WriteBmp8(const std::string& path, const Picture& picture);

}  // namespace canvas_test

#endif
