#include "raster.h"

#include <algorithm>
#include <cmath>

namespace demodisc {

Colour mix(Colour a, Colour b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Colour scale(Colour c, float k) {
    return {c.r * k, c.g * k, c.b * k};
}
Colour rgb(int r, int g, int b) {
    return {float(r), float(g), float(b)};
}

autorun::pictures::RgbImage Image::toRgb() const {
    autorun::pictures::RgbImage out(width, height);
    auto ch = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f))); };
    for (size_t i = 0; i < px.size(); ++i)
        out.pixels[i] = autorun::pictures::MakeColor(ch(px[i].r), ch(px[i].g), ch(px[i].b));
    return out;
}

Image Image::crop(int x, int y, int w, int h) const {
    Image out(w, h);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            out.at(i, j) = at(std::clamp(x + i, 0, width - 1), std::clamp(y + j, 0, height - 1));
    return out;
}

Paint solid(Colour c) {
    return [c](int, int) { return c; };
}
Paint vertical(float y0, Colour top, float y1, Colour bottom) {
    return [=](int, int y) { return mix(top, bottom, std::clamp((y + 0.5f - y0) / (y1 - y0), 0.0f, 1.0f)); };
}
Paint horizontal(float x0, Colour left, float x1, Colour right) {
    return [=](int x, int) { return mix(left, right, std::clamp((x + 0.5f - x0) / (x1 - x0), 0.0f, 1.0f)); };
}

namespace {
template <typename Sdf>
Mask fromSdf(int w, int h, Sdf sdf) {
    Mask m(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) m.at(x, y) = std::clamp(0.5f - sdf(x + 0.5f, y + 0.5f), 0.0f, 1.0f);
    return m;
}
}  // namespace

Mask roundRect(int w, int h, float x0, float y0, float x1, float y1, float radius) {
    const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, hx = (x1 - x0) / 2 - radius,
                hy = (y1 - y0) / 2 - radius;
    return fromSdf(w, h, [=](float x, float y) {
        const float qx = std::fabs(x - cx) - hx, qy = std::fabs(y - cy) - hy;
        const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
        return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
    });
}

Mask circle(int w, int h, float cx, float cy, float r) {
    return fromSdf(w, h, [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; });
}

Mask ring(int w, int h, float cx, float cy, float r, float thickness) {
    return fromSdf(
        w, h, [=](float x, float y) { return std::fabs(std::hypot(x - cx, y - cy) - r) - thickness / 2; });
}

Mask polygon(int w, int h, const std::vector<std::pair<float, float>>& pts) {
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
                    for (size_t i = 0, j = n - 1; i < n; j = i++) {
                        const auto [xi, yi] = pts[i];
                        const auto [xj, yj] = pts[j];
                        if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi)
                            inside = !inside;
                    }
                    hits += inside;
                }
            }
            m.at(x, y) = hits / 16.0f;
        }
    }
    return m;
}

Mask blurred(const Mask& m, int radius) {
    if (radius <= 0) return m;
    Mask a = m, b(m.width, m.height);
    const float norm = 1.0f / (2 * radius + 1);
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x) {
                float s = 0;
                for (int k = -radius; k <= radius; ++k) {
                    const int xx = x + k;
                    if (xx >= 0 && xx < a.width) s += a.at(xx, y);
                }
                b.at(x, y) = s * norm;
            }
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x) {
                float s = 0;
                for (int k = -radius; k <= radius; ++k) {
                    const int yy = y + k;
                    if (yy >= 0 && yy < a.height) s += b.at(x, yy);
                }
                a.at(x, y) = s * norm;
            }
    }
    return a;
}

Mask shifted(const Mask& m, int dx, int dy) {
    Mask out(m.width, m.height);
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x) {
            const int sx = x - dx, sy = y - dy;
            if (sx >= 0 && sy >= 0 && sx < m.width && sy < m.height) out.at(x, y) = m.at(sx, sy);
        }
    return out;
}

Mask minus(const Mask& a, const Mask& b) {
    Mask out = a;
    for (size_t i = 0; i < out.a.size(); ++i) out.a[i] = std::max(0.0f, a.a[i] - b.a[i]);
    return out;
}
Mask times(const Mask& a, const Mask& b) {
    Mask out = a;
    for (size_t i = 0; i < out.a.size(); ++i) out.a[i] = a.a[i] * b.a[i];
    return out;
}
Mask unite(const Mask& a, const Mask& b) {
    Mask out = a;
    for (size_t i = 0; i < out.a.size(); ++i) out.a[i] = std::max(a.a[i], b.a[i]);
    return out;
}

void fill(Image& img, const Paint& paint) {
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) img.at(x, y) = paint(x, y);
}

void draw(Image& img, const Mask& m, const Paint& paint, float opacity) {
    for (int y = 0; y < img.height && y < m.height; ++y)
        for (int x = 0; x < img.width && x < m.width; ++x) {
            const float t = m.at(x, y) * opacity;
            if (t > 0) img.at(x, y) = mix(img.at(x, y), paint(x, y), std::min(t, 1.0f));
        }
}

void glow(Image& img, const Mask& m, Colour light, float strength) {
    for (int y = 0; y < img.height && y < m.height; ++y)
        for (int x = 0; x < img.width && x < m.width; ++x) {
            const float t = std::min(1.0f, m.at(x, y) * strength);
            if (t <= 0) continue;
            Colour& c = img.at(x, y);
            // Screen blend: brightens without clipping to flat white.
            c.r = 255 - (255 - c.r) * (1 - t * light.r / 255);
            c.g = 255 - (255 - c.g) * (1 - t * light.g / 255);
            c.b = 255 - (255 - c.b) * (1 - t * light.b / 255);
        }
}

void radialLight(Image& img, float cx, float cy, float radius, Colour light, float strength) {
    Mask m(img.width, img.height);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / radius;
            m.at(x, y) = d < 1 ? (1 - d) * (1 - d) : 0;
        }
    glow(img, m, light, strength);
}

}  // namespace demodisc
