// True-colour drawing for the disc's pictures: float colour images, coverage
// masks from signed distances (anti-aliased edges), blur and compositing.
#ifndef AUTORUN_DEMODISC_RASTER_H
#define AUTORUN_DEMODISC_RASTER_H

#include <functional>
#include <vector>

#include <pictures/image.h>

namespace demodisc {

struct Colour {
    float r = 0, g = 0, b = 0;
};

Colour mix(Colour a, Colour b, float t);
Colour scale(Colour c, float k);
Colour rgb(int r, int g, int b);

struct Image {
    int width = 0, height = 0;
    std::vector<Colour> px;
    Image(int w, int h, Colour fill = {}) : width(w), height(h), px(static_cast<size_t>(w) * h, fill) {}
    Colour& at(int x, int y) { return px[static_cast<size_t>(y) * width + x]; }
    Colour at(int x, int y) const { return px[static_cast<size_t>(y) * width + x]; }
    autorun::pictures::RgbImage toRgb() const;
    Image crop(int x, int y, int w, int h) const;
};

// Coverage 0..1 per pixel.
struct Mask {
    int width = 0, height = 0;
    std::vector<float> a;
    Mask(int w, int h, float fill = 0) : width(w), height(h), a(static_cast<size_t>(w) * h, fill) {}
    float& at(int x, int y) { return a[static_cast<size_t>(y) * width + x]; }
    float at(int x, int y) const { return a[static_cast<size_t>(y) * width + x]; }
};

using Paint = std::function<Colour(int x, int y)>;
Paint solid(Colour c);
Paint vertical(float y0, Colour top, float y1, Colour bottom);
Paint horizontal(float x0, Colour left, float x1, Colour right);

// Shapes, sized like the picture they will be drawn on.
Mask roundRect(int w, int h, float x0, float y0, float x1, float y1, float radius);
Mask circle(int w, int h, float cx, float cy, float r);
Mask ring(int w, int h, float cx, float cy, float r, float thickness);
Mask polygon(int w, int h, const std::vector<std::pair<float, float>>& pts);

Mask blurred(const Mask& m, int radius);
Mask shifted(const Mask& m, int dx, int dy);
Mask minus(const Mask& a, const Mask& b);
Mask times(const Mask& a, const Mask& b);
Mask unite(const Mask& a, const Mask& b);

void fill(Image& img, const Paint& paint);
void draw(Image& img, const Mask& m, const Paint& paint, float opacity = 1.0f);
// Brightens where the mask covers: light added rather than painted over.
void glow(Image& img, const Mask& m, Colour light, float strength);

// A soft radial light centred at (cx, cy).
void radialLight(Image& img, float cx, float cy, float radius, Colour light, float strength);

}  // namespace demodisc

#endif
