// What a test expects on screen, computed from the fixture pictures alone:
// the background tiled from the top-left corner, then each sprite's cell in
// drawing order, key-coloured pixels left out, all cut to the scene.
#ifndef AUTORUN_TESTS_CANVAS_SCENE_H
#define AUTORUN_TESTS_CANVAS_SCENE_H

#include <cstdint>
#include <vector>

#include <pictures/image.h>

namespace autorun::test::canvas {

using autorun::pictures::IndexedImage;

struct PlacedCell {
    const IndexedImage* strip;
    int cellW, cellH;
    int x, y;        // position on the scene
    int phase, row;  // 1-based
};

class ExpectedScene {
public:
    ExpectedScene(int width, int height, const IndexedImage& background);
    // Draws the cell over what is there; pixels of colour `key` stay.
    void Draw(const PlacedCell& cell, uint32_t key);
    uint32_t At(int x, int y) const { return m_rgb[static_cast<size_t>(y) * m_width + x]; }
    int width() const { return m_width; }
    int height() const { return m_height; }

private:
    int m_width, m_height;
    std::vector<uint32_t> m_rgb;
};

}  // namespace autorun::test::canvas

#endif
