/*
 * Computes the expected picture pixel by pixel: the background is repeated over the scene, then
 * cells are copied onto it in call order, so later cells cover earlier ones.
 */
#include "scene.h"

namespace autorun::test::canvas {

ExpectedScene::ExpectedScene(int width, int height, const IndexedImage& background)
    : m_width(width), m_height(height), m_rgb(static_cast<size_t>(width) * height) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            m_rgb[static_cast<size_t>(y) * width + x] =
                background.ColorAt(x % background.width, y % background.height);
        }
    }
}

void ExpectedScene::Draw(const PlacedCell& cell, uint32_t key) {
    for (int j = 0; j < cell.cellH; ++j) {
        for (int i = 0; i < cell.cellW; ++i) {
            // phase and row count from 1: a 10 x 8 cell with phase 3 and row 1 starts at strip
            // pixel (20, 0).
            const int sx = cell.cellW * (cell.phase - 1) + i, sy = cell.cellH * (cell.row - 1) + j;
            const int dx = cell.x + i, dy = cell.y + j;
            // Pixels outside the strip, and below those outside the scene, are dropped one at a
            // time, so a cut cell needs no clipped rectangle.
            if (sx < 0 || sy < 0 || sx >= cell.strip->width || sy >= cell.strip->height) continue;
            if (dx < 0 || dy < 0 || dx >= m_width || dy >= m_height) continue;
            const uint32_t c = cell.strip->ColorAt(sx, sy);
            if (c != key) m_rgb[static_cast<size_t>(dy) * m_width + dx] = c;
        }
    }
}

}  // namespace autorun::test::canvas
