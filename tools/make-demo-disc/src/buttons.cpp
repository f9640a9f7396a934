#include <algorithm>

#include "art.h"

namespace demodisc {
namespace {

enum Phase { Normal = 0, Highlighted = 1, Pressed = 2 };

struct Look {
    Colour top, bottom;  // fill gradient
    Colour border;
    float borderOpacity = 0;
    Colour text, subText;
    Colour glow;              // halo around the highlighted button
    float glowOpacity = 0;    // 0: none
    float shadowOpacity = 0;  // drop shadow under a raised button
};

Colour lighter(Colour c, float t) {
    return mix(c, rgb(255, 255, 255), t);
}
Colour darker(Colour c, float t) {
    return mix(c, rgb(0, 0, 0), t);
}

// Three looks from one base: flat, lit with a halo, sunk and darker.
Look lookFor(Colour top, Colour bottom, Colour border, Colour text, Colour glowColour, Phase phase) {
    switch (phase) {
    case Normal:
        return {top, bottom, border, 0.55f, text, mix(text, bottom, 0.35f), {}, 0, 0.55f};
    case Highlighted:
        return {lighter(top, 0.28f),
                lighter(bottom, 0.18f),
                lighter(glowColour, 0.5f),
                0.95f,
                lighter(text, 0.6f),
                lighter(mix(text, bottom, 0.25f), 0.4f),
                glowColour,
                0.95f,
                0.45f};
    default:
        return {darker(bottom, 0.35f),
                darker(top, 0.25f),
                darker(border, 0.3f),
                0.5f,
                darker(text, 0.18f),
                darker(mix(text, bottom, 0.35f), 0.2f),
                {},
                0,
                0};
    }
}

struct Shape {
    float x0, y0, x1, y1, radius;
};

Shape shapeFor(const Button& b) {
    const float w = float(b.cellWidth), h = float(b.cellHeight);
    switch (b.kind) {
    case ButtonKind::Partner:
        return {4, 5, w - 4, h - 5, 12};
    case ButtonKind::Product:
    case ButtonKind::Install:
        return {4, 5, w - 4, h - 6, (h - 11) / 2};
    default:
        return {4, 4, w - 4, h - 5, (h - 9) / 2};
    }
}

struct Cell {
    Image img;
    Mask cover;
};

// Adds m to the cell's coverage: the pixels it touches stop being transparent.
void cover(Cell& c, const Mask& m, float opacity) {
    for (size_t i = 0; i < m.a.size(); ++i)
        c.cover.a[i] = std::max(c.cover.a[i], std::min(1.0f, m.a[i] * opacity));
}

void paint(Cell& c, const Mask& m, const Paint& p, float opacity = 1.0f) {
    draw(c.img, m, p, opacity);
    cover(c, m, opacity);
}

void text(Cell& c, const Font& font, int size, Colour colour, const std::string& s, int x, int baseline,
          Align align = Align::Left) {
    const int w = font.measure(s, size);
    const int left = align == Align::Left ? x : align == Align::Centre ? x - w / 2 : x - w;
    Mask m(c.img.width, c.img.height);
    font.render(m, s, size, left, baseline);
    draw(c.img, blurred(shifted(m, 1, 1), 1), solid(rgb(0, 0, 0)), 0.45f);
    draw(c.img, m, solid(colour));
}

void drawGlobe(Cell& c, float cx, float cy, float r, Colour ink, Colour fillColour) {
    const int w = c.img.width, h = c.img.height;
    paint(c, circle(w, h, cx, cy, r),
          vertical(cy - r, lighter(fillColour, 0.3f), cy + r, darker(fillColour, 0.3f)));
    const Mask inside = circle(w, h, cx, cy, r - 0.5f);
    draw(c.img, ring(w, h, cx, cy, r, 1.6f), solid(ink), 0.9f);
    draw(c.img, times(roundRect(w, h, cx - r, cy - 0.7f, cx + r, cy + 0.7f, 0.3f), inside), solid(ink), 0.8f);
    draw(c.img, times(roundRect(w, h, cx - 0.7f, cy - r, cx + 0.7f, cy + r, 0.3f), inside), solid(ink), 0.8f);
    // Meridians and parallels as thin rings clipped to the globe.
    draw(c.img, times(ring(w, h, cx + r * 1.1f, cy, r * 1.45f, 1.1f), inside), solid(ink), 0.7f);
    draw(c.img, times(ring(w, h, cx - r * 1.1f, cy, r * 1.45f, 1.1f), inside), solid(ink), 0.7f);
    draw(c.img, times(ring(w, h, cx, cy + r * 1.5f, r * 1.25f, 1.1f), inside), solid(ink), 0.6f);
    draw(c.img, times(ring(w, h, cx, cy - r * 1.5f, r * 1.25f, 1.1f), inside), solid(ink), 0.6f);
}

Cell renderCell(const Fonts& fonts, const Button& b, Phase phase, const Image& backdrop) {
    Cell c{backdrop, Mask(b.cellWidth, b.cellHeight)};
    const int w = b.cellWidth, h = b.cellHeight;
    const float d = phase == Pressed ? 1.0f : 0.0f;  // pressed: one pixel down and right
    Shape s = shapeFor(b);
    s.x0 += d, s.x1 += d, s.y0 += d, s.y1 += d;
    const Mask shape = roundRect(w, h, s.x0, s.y0, s.x1, s.y1, s.radius);

    Look look;
    Colour accent = rgb(120, 140, 220);
    const Product* product = b.product >= 0 ? &products()[b.product] : nullptr;
    if (product) accent = product->accent;
    switch (b.kind) {
    case ButtonKind::Product:
        look =
            lookFor(rgb(54, 64, 114), rgb(26, 32, 68), rgb(140, 160, 232), rgb(232, 238, 252), accent, phase);
        if (phase == Highlighted) {
            look.top = mix(look.top, accent, 0.38f);
            look.bottom = mix(look.bottom, accent, 0.3f);
        }
        break;
    case ButtonKind::Partner:
        look = lookFor(rgb(50, 62, 40), rgb(22, 30, 18), lighter(accent, 0.2f), rgb(240, 246, 228), accent,
                       phase);
        break;
    case ButtonKind::Install:
        look = lookFor(rgb(252, 210, 92), rgb(206, 140, 26), rgb(255, 236, 170), rgb(54, 34, 6),
                       rgb(255, 226, 120), phase);
        if (phase == Highlighted) look.text = rgb(30, 18, 0);
        break;
    case ButtonKind::Main:
        look = lookFor(rgb(78, 90, 124), rgb(42, 50, 76), rgb(170, 186, 230), rgb(236, 240, 250),
                       rgb(150, 180, 255), phase);
        break;
    case ButtonKind::Exit:
    case ButtonKind::ProductExit:
        look = lookFor(rgb(150, 40, 52), rgb(88, 18, 30), rgb(240, 130, 130), rgb(252, 234, 234),
                       rgb(255, 120, 110), phase);
        break;
    }

    if (look.shadowOpacity > 0)
        paint(c, blurred(shifted(shape, 0, 2), 2), solid(rgb(0, 0, 0)), look.shadowOpacity);
    if (look.glowOpacity > 0) {
        const Mask halo =
            blurred(roundRect(w, h, s.x0 - 1.5f, s.y0 - 1.5f, s.x1 + 1.5f, s.y1 + 1.5f, s.radius + 1.5f), 2);
        // The halo is light over the backdrop; its coverage makes those pixels opaque.
        glow(c.img, halo, look.glow, look.glowOpacity);
        cover(c, halo, 1.0f);
    }
    paint(c, shape, vertical(s.y0, look.top, s.y1, look.bottom));
    // Gloss on the upper half of a raised button; a dark inner edge on a sunk one.
    if (phase != Pressed) {
        const Mask upper =
            times(shape, roundRect(w, h, s.x0, s.y0, s.x1, (s.y0 + s.y1) / 2, s.radius * 0.6f));
        draw(c.img, upper, solid(rgb(255, 255, 255)), phase == Highlighted ? 0.16f : 0.09f);
    } else {
        draw(c.img, minus(shape, shifted(shape, 1, 2)), solid(rgb(0, 0, 0)), 0.5f);
    }
    const Mask inner = roundRect(w, h, s.x0 + 1, s.y0 + 1, s.x1 - 1, s.y1 - 1, std::max(0.0f, s.radius - 1));
    draw(c.img, minus(shape, inner), solid(look.border), look.borderOpacity);

    const int ix = static_cast<int>(s.x0), iy = static_cast<int>(s.y0);
    const int innerW = static_cast<int>(s.x1 - s.x0), innerH = static_cast<int>(s.y1 - s.y0);
    switch (b.kind) {
    case ButtonKind::Product: {
        const float dotX = s.x0 + 14, dotY = (s.y0 + s.y1) / 2;
        const Colour dot = phase == Highlighted ? lighter(accent, 0.45f)
                           : phase == Pressed   ? darker(accent, 0.25f)
                                                : accent;
        draw(c.img, blurred(circle(w, h, dotX, dotY + 1, 6), 1), solid(rgb(0, 0, 0)), 0.5f);
        draw(c.img, circle(w, h, dotX, dotY, 6), vertical(dotY - 6, lighter(dot, 0.3f), dotY + 6, dot));
        if (phase == Highlighted)
            draw(c.img, ring(w, h, dotX, dotY, 8.5f, 1.2f), solid(lighter(accent, 0.6f)), 0.9f);
        const int tx = ix + 26, avail = static_cast<int>(s.x1) - 10 - tx;
        const int nameSize = fonts.bold.fit(product->name, 15, avail);
        text(c, fonts.bold, nameSize, look.text, product->name, tx, iy + 17);
        const int kindSize = fonts.regular.fit(product->kind, 10, avail);
        text(c, fonts.regular, kindSize, look.subText, product->kind, tx, iy + 30);
        break;
    }
    case ButtonKind::Partner: {
        const float gx = s.x0 + 30, gy = (s.y0 + s.y1) / 2;
        drawGlobe(
            c, gx, gy, 19, lighter(accent, phase == Highlighted ? 0.7f : 0.4f),
            phase == Pressed ? darker(accent, 0.45f) : darker(accent, phase == Highlighted ? 0.05f : 0.25f));
        const int tx = ix + 58, avail = static_cast<int>(s.x1) - 8 - tx;
        text(c, fonts.bold, 11, lighter(accent, phase == Highlighted ? 0.6f : 0.3f), "T A R N E L", tx,
             iy + 22);
        text(c, fonts.bold, fonts.bold.fit("WebBuilder", 22, avail), look.text, "WebBuilder", tx, iy + 44);
        text(c, fonts.regular, fonts.regular.fit("partner product", 10, avail), look.subText,
             "partner product", tx, iy + 57);
        break;
    }
    case ButtonKind::Install: {
        const float ax = s.x0 + 22, ay = (s.y0 + s.y1) / 2;
        std::vector<std::pair<float, float>> arrow = {
            {ax - 3.5f, ay - 10}, {ax + 3.5f, ay - 10}, {ax + 3.5f, ay - 1}, {ax + 9, ay - 1},
            {ax, ay + 9},         {ax - 9, ay - 1},     {ax - 3.5f, ay - 1}};
        draw(c.img, polygon(w, h, arrow), solid(look.text));
        const int tx = ix + 40;
        text(c, fonts.bold, fonts.bold.fit("Install", 18, static_cast<int>(s.x1) - 8 - tx), look.text,
             "Install", tx, iy + innerH / 2 + 6);
        break;
    }
    case ButtonKind::Main: {
        const float ax = s.x0 + 17, ay = (s.y0 + s.y1) / 2;
        draw(c.img, polygon(w, h, {{ax + 4, ay - 6}, {ax + 4, ay + 6}, {ax - 5, ay}}), solid(look.text));
        text(c, fonts.bold, 14, look.text, "Main", ix + innerW / 2 + 8, iy + innerH / 2 + 5, Align::Centre);
        break;
    }
    case ButtonKind::Exit:
    case ButtonKind::ProductExit:
        text(c, fonts.bold, 14, look.text, "Exit", ix + innerW / 2, iy + innerH / 2 + 5, Align::Centre);
        break;
    }
    return c;
}

}  // namespace

Strip buttonStrip(const Fonts& fonts, const Button& b, const Image& backdrop) {
    Strip strip{Image(b.cellWidth * kPhases, b.cellHeight), Mask(b.cellWidth * kPhases, b.cellHeight)};
    const Image under = backdrop.crop(b.x, b.y, b.cellWidth, b.cellHeight);
    for (int p = 0; p < kPhases; ++p) {
        const Cell cell = renderCell(fonts, b, static_cast<Phase>(p), under);
        for (int y = 0; y < b.cellHeight; ++y)
            for (int x = 0; x < b.cellWidth; ++x) {
                strip.picture.at(p * b.cellWidth + x, y) = cell.img.at(x, y);
                strip.coverage.at(p * b.cellWidth + x, y) = cell.cover.at(x, y);
            }
    }
    return strip;
}

}  // namespace demodisc
