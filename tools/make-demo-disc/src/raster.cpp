/*
 * Provides the drawing operations behind the disc's pictures. Shape functions produce masks of
 * coverage from 0 to 1, mask operations blur, move or combine them, and Draw or Glow applies the
 * result to a float image through a paint or a light. Colours run on a 0 to 255 scale but may
 * leave that range while drawing; ToRgb limits and rounds them at the end. Pixel centres lie at
 * half coordinates, so shapes and gradients sample at x + 0.5 and y + 0.5.
 */
#include "raster.h"

#include <algorithm>
#include <cmath>

namespace autorun::demodisc {

// t is not limited here: values outside 0 to 1 run past the two colours, so callers clamp it
// first.
Colour Mix(Colour a, Colour b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Colour Scale(Colour c, float k) {
    return {c.r * k, c.g * k, c.b * k};
}
Colour Rgb(int r, int g, int b) {
    return {float(r), float(g), float(b)};
}

autorun::pictures::RgbImage Image::ToRgb() const {
    autorun::pictures::RgbImage out(width, height);
    // Clamping comes before the conversion to a byte, which would otherwise wrap: 300 becomes 255,
    // not 44.
    auto ch = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f))); };
    for (size_t i = 0; i < px.size(); ++i)
        out.pixels[i] = autorun::pictures::MakeColor(ch(px[i].r), ch(px[i].g), ch(px[i].b));
    return out;
}

// Positions outside the source repeat its nearest edge pixel, so a crop may overhang. The source
// must have at least one pixel.
Image Image::Crop(int x, int y, int w, int h) const {
    Image out(w, h);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            out.At(i, j) = At(std::clamp(x + i, 0, width - 1), std::clamp(y + j, 0, height - 1));
    return out;
}

Paint Solid(Colour c) {
    return [c](int, int) { return c; };
}
// Outside y0 to y1 the end colours continue unchanged. The two must differ, as their difference is
// the divisor. From 0 to 10, row 4 gives t = 4.5 / 10 = 0.45.
Paint Vertical(float y0, Colour top, float y1, Colour bottom) {
    return [=](int, int y) { return Mix(top, bottom, std::clamp((y + 0.5f - y0) / (y1 - y0), 0.0f, 1.0f)); };
}
Paint Horizontal(float x0, Colour left, float x1, Colour right) {
    return [=](int x, int) { return Mix(left, right, std::clamp((x + 0.5f - x0) / (x1 - x0), 0.0f, 1.0f)); };
}

namespace {
// Turns a signed distance, negative inside the shape, into coverage with an edge one pixel wide. A
// distance of 0 gives 0.5, 0.2 outside gives 0.3, and half a pixel or more inside gives 1.
template <typename Sdf>
Mask FromSdf(int w, int h, Sdf sdf) {
    Mask m(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) m.At(x, y) = std::clamp(0.5f - sdf(x + 0.5f, y + 0.5f), 0.0f, 1.0f);
    return m;
}
}  // namespace

Mask RoundRect(int w, int h, float x0, float y0, float x1, float y1, float radius) {
    // hx and hy are the half sizes of an inner box, shrunk by the radius, so the radius must not
    // exceed half the shorter side.
    const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, hx = (x1 - x0) / 2 - radius,
                hy = (y1 - y0) / 2 - radius;
    return FromSdf(w, h, [=](float x, float y) {
        const float qx = std::fabs(x - cx) - hx, qy = std::fabs(y - cy) - hy;
        const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
        // Measures the distance to the inner box and takes off the radius. For a 20 by 10 box with
        // radius 4, hx is 6 and hy is 1; the middle of the right edge has qx 4 and qy -1, giving 4
        // + 0 - 4 = 0.
        return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
    });
}

Mask Circle(int w, int h, float cx, float cy, float r) {
    return FromSdf(w, h, [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; });
}

// r is the middle of the band: r 10 with thickness 4 covers distances 8 to 12.
Mask Ring(int w, int h, float cx, float cy, float r, float thickness) {
    return FromSdf(
        w, h, [=](float x, float y) { return std::fabs(std::hypot(x - cx, y - cy) - r) - thickness / 2; });
}

Mask Polygon(int w, int h, const std::vector<std::pair<float, float>>& pts) {
    // 4x4 supersampled even-odd fill.
    Mask m(w, h);
    const size_t n = pts.size();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy) {
                for (int sx = 0; sx < 4; ++sx) {
                    const float px = x + (sx + 0.5f) / 4, py = y + (sy + 0.5f) / 4;
                    bool inside = false;
                    // j trails i by one and starts at the last point, so the outline closes
                    // itself.
                    for (size_t i = 0, j = n - 1; i < n; j = i++) {
                        const auto [xi, yi] = pts[i];
                        const auto [xj, yj] = pts[j];
                        // The first test passes only if the edge crosses the sample's row, which
                        // also rules out a zero divisor. Each crossing to the right flips the
                        // state, so overlapping parts of an outline can cancel into holes.
                        if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi)
                            inside = !inside;
                    }
                    hits += inside;
                }
            }
            m.At(x, y) = hits / 16.0f;
        }
    }
    return m;
}

// Three rounds of a box average, across and then down, come close to a Gaussian blur and spread
// coverage up to three radii. Samples beyond the border count as 0 while the divisor stays the
// same, so shapes fade near the border.
Mask Blurred(const Mask& m, int radius) {
    if (radius <= 0) return m;
    Mask a = m, b(m.width, m.height);
    const float norm = 1.0f / (2 * radius + 1);
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x) {
                float s = 0;
                for (int k = -radius; k <= radius; ++k) {
                    const int xx = x + k;
                    if (xx >= 0 && xx < a.width) s += a.At(xx, y);
                }
                b.At(x, y) = s * norm;
            }
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x) {
                float s = 0;
                for (int k = -radius; k <= radius; ++k) {
                    const int yy = y + k;
                    if (yy >= 0 && yy < a.height) s += b.At(x, yy);
                }
                a.At(x, y) = s * norm;
            }
    }
    return a;
}

Mask Shifted(const Mask& m, int dx, int dy) {
    Mask out(m.width, m.height);
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x) {
            // Reads backwards from each target pixel; whatever would come from outside stays 0.
            const int sx = x - dx, sy = y - dy;
            if (sx >= 0 && sy >= 0 && sx < m.width && sy < m.height) out.At(x, y) = m.At(sx, sy);
        }
    return out;
}

// This and the next two combine masks element by element and need both to have the same size,
// since a's length drives the loop.
Mask Minus(const Mask& a, const Mask& b) {
    Mask out = a;
    for (size_t i = 0; i < out.a.size(); ++i) out.a[i] = std::max(0.0f, a.a[i] - b.a[i]);
    return out;
}
Mask Times(const Mask& a, const Mask& b) {
    Mask out = a;
    for (size_t i = 0; i < out.a.size(); ++i) out.a[i] = a.a[i] * b.a[i];
    return out;
}
Mask Unite(const Mask& a, const Mask& b) {
    Mask out = a;
    for (size_t i = 0; i < out.a.size(); ++i) out.a[i] = std::max(a.a[i], b.a[i]);
    return out;
}

void Fill(Image& img, const Paint& paint) {
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) img.At(x, y) = paint(x, y);
}

void Draw(Image& img, const Mask& m, const Paint& paint, float opacity) {
    for (int y = 0; y < img.height && y < m.height; ++y)
        for (int x = 0; x < img.width && x < m.width; ++x) {
            // Opacity above 1 is allowed and hardens soft edges, as the product is capped below.
            const float t = m.At(x, y) * opacity;
            if (t > 0) img.At(x, y) = Mix(img.At(x, y), paint(x, y), std::min(t, 1.0f));
        }
}

void Glow(Image& img, const Mask& m, Colour light, float strength) {
    for (int y = 0; y < img.height && y < m.height; ++y)
        for (int x = 0; x < img.width && x < m.width; ++x) {
            const float t = std::min(1.0f, m.At(x, y) * strength);
            if (t <= 0) continue;
            Colour& c = img.At(x, y);
            // Screen blend: brightens without clipping to flat white.
            c.r = 255 - (255 - c.r) * (1 - t * light.r / 255);
            c.g = 255 - (255 - c.g) * (1 - t * light.g / 255);
            c.b = 255 - (255 - c.b) * (1 - t * light.b / 255);
        }
}

void RadialLight(Image& img, float cx, float cy, float radius, Colour light, float strength) {
    Mask m(img.width, img.height);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / radius;
            // The squared falloff fades smoothly to 0 at the radius; halfway out the light has a
            // quarter of its strength.
            m.At(x, y) = d < 1 ? (1 - d) * (1 - d) : 0;
        }
    Glow(img, m, light, strength);
}

}  // namespace autorun::demodisc
