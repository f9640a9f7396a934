// True-colour drawing for the disc's pictures: float colour images, coverage
// masks from signed distances (anti-aliased edges), blur and compositing.
#ifndef AUTORUN_TOOLS_MAKE_DEMO_DISC_RASTER_H
#define AUTORUN_TOOLS_MAKE_DEMO_DISC_RASTER_H

#include <functional>
#include <vector>

#include <pictures/image.h>

namespace autorun::demodisc {

struct Colour {
    float r = 0, g = 0, b = 0;
};

Colour Mix(Colour a, Colour b, float t);
Colour Scale(Colour c, float k);
Colour Rgb(int r, int g, int b);

struct Image {
    int width = 0, height = 0;
    std::vector<Colour> px;
    Image(int w, int h, Colour fill = {}) : width(w), height(h), px(static_cast<size_t>(w) * h, fill) {}
    Colour& At(int x, int y) { return px[static_cast<size_t>(y) * width + x]; }
    Colour At(int x, int y) const { return px[static_cast<size_t>(y) * width + x]; }
    autorun::pictures::RgbImage ToRgb() const;
    Image Crop(int x, int y, int w, int h) const;
};

// Coverage 0..1 per pixel.
struct Mask {
    int width = 0, height = 0;
    std::vector<float> a;
    Mask(int w, int h, float fill = 0) : width(w), height(h), a(static_cast<size_t>(w) * h, fill) {}
    float& At(int x, int y) { return a[static_cast<size_t>(y) * width + x]; }
    float At(int x, int y) const { return a[static_cast<size_t>(y) * width + x]; }
};

using Paint = std::function<Colour(int x, int y)>;
Paint Solid(Colour c);
Paint Vertical(float y0, Colour top, float y1, Colour bottom);
Paint Horizontal(float x0, Colour left, float x1, Colour right);

// Shapes, sized like the picture they will be drawn on.
Mask RoundRect(int w, int h, float x0, float y0, float x1, float y1, float radius);
Mask Circle(int w, int h, float cx, float cy, float r);
Mask Ring(int w, int h, float cx, float cy, float r, float thickness);
Mask Polygon(int w, int h, const std::vector<std::pair<float, float>>& pts);

Mask Blurred(const Mask& m, int radius);
Mask Shifted(const Mask& m, int dx, int dy);
Mask Minus(const Mask& a, const Mask& b);
Mask Times(const Mask& a, const Mask& b);
Mask Unite(const Mask& a, const Mask& b);

void Fill(Image& img, const Paint& paint);
void Draw(Image& img, const Mask& m, const Paint& paint, float opacity = 1.0f);
// Brightens where the mask covers: light added rather than painted over.
void Glow(Image& img, const Mask& m, Colour light, float strength);

// A soft radial light centred at (cx, cy).
void RadialLight(Image& img, float cx, float cy, float radius, Colour light, float strength);

}  // namespace autorun::demodisc

#endif
