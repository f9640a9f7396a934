/*
 * Draws a menu button in its normal, highlighted and pressed looks and joins them into one strip
 * with a matching coverage mask. ButtonStrip cuts out the backdrop behind the button and has
 * RenderCell paint a fresh copy for each look. RenderCell works from back to front: shadow, halo,
 * body, gloss or inner edge, border, then the symbol and text of the button's kind. Coverage grows
 * only through Cover, directly or by way of PaintCell; layers put down with plain Draw leave it
 * alone and so have to lie on pixels already covered.
 */
#include <algorithm>

#include "art.h"

namespace autorun::demodisc {
namespace {

// The values are also cell positions in the strip: ButtonStrip casts its loop counter to this
// type.
enum Phase { Normal = 0, Highlighted = 1, Pressed = 2 };

// LookFor fills this by position, so the order of the fields must match its lists. A shadow or
// glow opacity of 0 makes RenderCell skip that layer.
struct Look {
    Colour top, bottom;  // fill gradient
    Colour border;
    float borderOpacity = 0;
    Colour text, subText;
    Colour glow;              // halo around the highlighted button
    float glowOpacity = 0;    // 0: none
    float shadowOpacity = 0;  // drop shadow under a raised button
};

Colour Lighter(Colour c, float t) {
    return Mix(c, Rgb(255, 255, 255), t);
}
Colour Darker(Colour c, float t) {
    return Mix(c, Rgb(0, 0, 0), t);
}

// Three looks from one base: flat, lit with a halo, sunk and darker.
Look LookFor(Colour top, Colour bottom, Colour border, Colour text, Colour glowColour, Phase phase) {
    switch (phase) {
    case Normal:
        return {top, bottom, border, 0.55f, text, Mix(text, bottom, 0.35f), {}, 0, 0.55f};
    case Highlighted:
        return {Lighter(top, 0.28f),
                Lighter(bottom, 0.18f),
                Lighter(glowColour, 0.5f),
                0.95f,
                Lighter(text, 0.6f),
                Lighter(Mix(text, bottom, 0.25f), 0.4f),
                glowColour,
                0.95f,
                0.45f};
    default:
        // Top and bottom change places here, which turns the gradient round so that the button
        // seems to sink. With no glow and no shadow it also loses its raised look.
        return {Darker(bottom, 0.35f),
                Darker(top, 0.25f),
                Darker(border, 0.3f),
                0.5f,
                Darker(text, 0.18f),
                Darker(Mix(text, bottom, 0.35f), 0.2f),
                {},
                0,
                0};
    }
}

// Edges of the button body in pixels within its cell, not on the screen.
struct Shape {
    float x0, y0, x1, y1, radius;
};

// The margins leave room inside the cell for the shadow, the halo and the one-pixel shift of the
// pressed look.
Shape ShapeFor(const Button& b) {
    const float w = float(b.cellWidth), h = float(b.cellHeight);
    switch (b.kind) {
    case ButtonKind::Partner:
        return {4, 5, w - 4, h - 5, 12};
    case ButtonKind::Product:
    case ButtonKind::Install:
        // The radius is half the body height, which gives fully round ends: a cell 46 high has a
        // body from 5 to 40 and a radius of 17.5.
        return {4, 5, w - 4, h - 6, (h - 11) / 2};
    default:
        return {4, 4, w - 4, h - 5, (h - 9) / 2};
    }
}

// The picture starts as the backdrop, so soft edges blend into what lies behind the button. Both
// members must have the same size, as Cover walks them with one index.
struct Cell {
    Image img;
    Mask cover;
};

// Adds m to the cell's coverage: the pixels it touches stop being transparent.
void Cover(Cell& c, const Mask& m, float opacity) {
    // Takes the larger value rather than a sum, so a faint layer never lowers or adds to what is
    // there: a shadow at 0.55 under the solid body leaves 1.
    for (size_t i = 0; i < m.a.size(); ++i)
        c.cover.a[i] = std::max(c.cover.a[i], std::min(1.0f, m.a[i] * opacity));
}

// For layers that may reach pixels not yet covered, such as the shadow and the body.
void PaintCell(Cell& c, const Mask& m, const Paint& p, float opacity = 1.0f) {
    Draw(c.img, m, p, opacity);
    Cover(c, m, opacity);
}

void Text(Cell& c, const Font& font, int size, Colour colour, const std::string& s, int x, int baseline,
          Align align = Align::Left) {
    const int w = font.Measure(s, size);
    // x is the left edge, the middle or the right edge of the text, depending on align. Text 31
    // wide centred on 50 starts at 35.
    const int left = align == Align::Left ? x : align == Align::Centre ? x - w / 2 : x - w;
    Mask m(c.img.width, c.img.height);
    font.Render(m, s, size, left, baseline);
    // A soft dark copy one pixel down and right goes under the text to set it off from the fill.
    // Coverage is not touched, so text must stay on the body.
    Draw(c.img, Blurred(Shifted(m, 1, 1), 1), Solid(Rgb(0, 0, 0)), 0.45f);
    Draw(c.img, m, Solid(colour));
}

void DrawGlobe(Cell& c, float cx, float cy, float r, Colour ink, Colour fillColour) {
    const int w = c.img.width, h = c.img.height;
    PaintCell(c, Circle(w, h, cx, cy, r),
              Vertical(cy - r, Lighter(fillColour, 0.3f), cy + r, Darker(fillColour, 0.3f)));
    // Slightly smaller than the globe, so the clipped lines stop short of the rim.
    const Mask inside = Circle(w, h, cx, cy, r - 0.5f);
    Draw(c.img, Ring(w, h, cx, cy, r, 1.6f), Solid(ink), 0.9f);
    Draw(c.img, Times(RoundRect(w, h, cx - r, cy - 0.7f, cx + r, cy + 0.7f, 0.3f), inside), Solid(ink), 0.8f);
    Draw(c.img, Times(RoundRect(w, h, cx - 0.7f, cy - r, cx + 0.7f, cy + r, 0.3f), inside), Solid(ink), 0.8f);
    // Meridians and parallels as thin rings clipped to the globe.
    Draw(c.img, Times(Ring(w, h, cx + r * 1.1f, cy, r * 1.45f, 1.1f), inside), Solid(ink), 0.7f);
    // Only an arc of this larger ring falls inside the globe. With r = 19 its centre is 20.9 to
    // the left and its radius 27.55, so it crosses the equator about 6.65 right of the middle; the
    // ring above mirrors it.
    Draw(c.img, Times(Ring(w, h, cx - r * 1.1f, cy, r * 1.45f, 1.1f), inside), Solid(ink), 0.7f);
    // The ring's top lies a quarter of r below the middle, which draws a curved parallel there;
    // the next line does the same above.
    Draw(c.img, Times(Ring(w, h, cx, cy + r * 1.5f, r * 1.25f, 1.1f), inside), Solid(ink), 0.6f);
    Draw(c.img, Times(Ring(w, h, cx, cy - r * 1.5f, r * 1.25f, 1.1f), inside), Solid(ink), 0.6f);
}

Cell RenderCell(const Fonts& fonts, const Button& b, Phase phase, const Image& backdrop) {
    // Copies the backdrop, which must be exactly as large as the cell.
    Cell c{backdrop, Mask(b.cellWidth, b.cellHeight)};
    const int w = b.cellWidth, h = b.cellHeight;
    const float d = phase == Pressed ? 1.0f : 0.0f;  // pressed: one pixel down and right
    Shape s = ShapeFor(b);
    // Moving the shape itself carries the fill, the border and the contents along, since they are
    // placed from it below.
    s.x0 += d, s.x1 += d, s.y0 += d, s.y1 += d;
    const Mask shape = RoundRect(w, h, s.x0, s.y0, s.x1, s.y1, s.radius);

    Look look;
    Colour accent = Rgb(120, 140, 220);
    // A negative index means no product, and the default accent stays. The Product case further
    // down reads the name through this pointer, so such a button needs a valid index.
    const Product* product = b.product >= 0 ? &Products()[b.product] : nullptr;
    if (product) accent = product->accent;
    switch (b.kind) {
    case ButtonKind::Product:
        look =
            LookFor(Rgb(54, 64, 114), Rgb(26, 32, 68), Rgb(140, 160, 232), Rgb(232, 238, 252), accent, phase);
        if (phase == Highlighted) {
            look.top = Mix(look.top, accent, 0.38f);
            look.bottom = Mix(look.bottom, accent, 0.3f);
        }
        break;
    case ButtonKind::Partner:
        look = LookFor(Rgb(50, 62, 40), Rgb(22, 30, 18), Lighter(accent, 0.2f), Rgb(240, 246, 228), accent,
                       phase);
        break;
    case ButtonKind::Install:
        look = LookFor(Rgb(252, 210, 92), Rgb(206, 140, 26), Rgb(255, 236, 170), Rgb(54, 34, 6),
                       Rgb(255, 226, 120), phase);
        if (phase == Highlighted) look.text = Rgb(30, 18, 0);
        break;
    case ButtonKind::Main:
        look = LookFor(Rgb(78, 90, 124), Rgb(42, 50, 76), Rgb(170, 186, 230), Rgb(236, 240, 250),
                       Rgb(150, 180, 255), phase);
        break;
    case ButtonKind::Exit:
    case ButtonKind::ProductExit:
        look = LookFor(Rgb(150, 40, 52), Rgb(88, 18, 30), Rgb(240, 130, 130), Rgb(252, 234, 234),
                       Rgb(255, 120, 110), phase);
        break;
    }

    // Drawn first, two pixels lower than the body, so that just its soft lower rim stays visible.
    if (look.shadowOpacity > 0)
        PaintCell(c, Blurred(Shifted(shape, 0, 2), 2), Solid(Rgb(0, 0, 0)), look.shadowOpacity);
    if (look.glowOpacity > 0) {
        const Mask halo =
            Blurred(RoundRect(w, h, s.x0 - 1.5f, s.y0 - 1.5f, s.x1 + 1.5f, s.y1 + 1.5f, s.radius + 1.5f), 2);
        // The halo is light over the backdrop; its coverage makes those pixels opaque.
        Glow(c.img, halo, look.glow, look.glowOpacity);
        Cover(c, halo, 1.0f);
    }
    // Painted at full opacity, so it hides the parts of the shadow and halo beneath it.
    PaintCell(c, shape, Vertical(s.y0, look.top, s.y1, look.bottom));
    // Gloss on the upper half of a raised button; a dark inner edge on a sunk one.
    if (phase != Pressed) {
        // Clipping with the shape keeps the gloss inside the round corners.
        const Mask upper =
            Times(shape, RoundRect(w, h, s.x0, s.y0, s.x1, (s.y0 + s.y1) / 2, s.radius * 0.6f));
        Draw(c.img, upper, Solid(Rgb(255, 255, 255)), phase == Highlighted ? 0.16f : 0.09f);
    } else {
        // Taking away a copy moved by 1 and 2 leaves a thin band along the left and top edges,
        // where a sunk button would be in shade.
        Draw(c.img, Minus(shape, Shifted(shape, 1, 2)), Solid(Rgb(0, 0, 0)), 0.5f);
    }
    // The body less a copy one pixel smaller on each side leaves a one-pixel border. The radius
    // shrinks with it, but not below zero.
    const Mask inner = RoundRect(w, h, s.x0 + 1, s.y0 + 1, s.x1 - 1, s.y1 - 1, std::max(0.0f, s.radius - 1));
    Draw(c.img, Minus(shape, inner), Solid(look.border), look.borderOpacity);

    // Taken after the press shift, so text and symbols move with the body.
    const int ix = static_cast<int>(s.x0), iy = static_cast<int>(s.y0);
    const int innerW = static_cast<int>(s.x1 - s.x0), innerH = static_cast<int>(s.y1 - s.y0);
    switch (b.kind) {
    case ButtonKind::Product: {
        const float dotX = s.x0 + 14, dotY = (s.y0 + s.y1) / 2;
        const Colour dot = phase == Highlighted ? Lighter(accent, 0.45f)
                           : phase == Pressed   ? Darker(accent, 0.25f)
                                                : accent;
        Draw(c.img, Blurred(Circle(w, h, dotX, dotY + 1, 6), 1), Solid(Rgb(0, 0, 0)), 0.5f);
        Draw(c.img, Circle(w, h, dotX, dotY, 6), Vertical(dotY - 6, Lighter(dot, 0.3f), dotY + 6, dot));
        if (phase == Highlighted)
            Draw(c.img, Ring(w, h, dotX, dotY, 8.5f, 1.2f), Solid(Lighter(accent, 0.6f)), 0.9f);
        // Text starts 26 pixels in, past the dot, and stops 10 before the right edge. A cell 131
        // wide has its body from 4 to 127, so tx is 30 and 87 pixels remain.
        const int tx = ix + 26, avail = static_cast<int>(s.x1) - 10 - tx;
        const int nameSize = fonts.bold.Fit(product->name, 15, avail);
        Text(c, fonts.bold, nameSize, look.text, product->name, tx, iy + 17);
        const int kindSize = fonts.regular.Fit(product->kind, 10, avail);
        Text(c, fonts.regular, kindSize, look.subText, product->kind, tx, iy + 30);
        break;
    }
    case ButtonKind::Partner: {
        // In a cell 205 by 72 the globe's centre is at 34, 36 and its right edge at 53; the text
        // starts at 62.
        const float gx = s.x0 + 30, gy = (s.y0 + s.y1) / 2;
        DrawGlobe(
            c, gx, gy, 19, Lighter(accent, phase == Highlighted ? 0.7f : 0.4f),
            phase == Pressed ? Darker(accent, 0.45f) : Darker(accent, phase == Highlighted ? 0.05f : 0.25f));
        const int tx = ix + 58, avail = static_cast<int>(s.x1) - 8 - tx;
        Text(c, fonts.bold, 11, Lighter(accent, phase == Highlighted ? 0.6f : 0.3f), "T A R N E L", tx,
             iy + 22);
        Text(c, fonts.bold, fonts.bold.Fit("WebBuilder", 22, avail), look.text, "WebBuilder", tx, iy + 44);
        Text(c, fonts.regular, fonts.regular.Fit("partner product", 10, avail), look.subText,
             "partner product", tx, iy + 57);
        break;
    }
    case ButtonKind::Install: {
        const float ax = s.x0 + 22, ay = (s.y0 + s.y1) / 2;
        // Outline of a downward arrow, clockwise from the top left of its shaft: the shaft is 7
        // wide, the head 18, the whole 19 high.
        std::vector<std::pair<float, float>> arrow = {
            {ax - 3.5f, ay - 10}, {ax + 3.5f, ay - 10}, {ax + 3.5f, ay - 1}, {ax + 9, ay - 1},
            {ax, ay + 9},         {ax - 9, ay - 1},     {ax - 3.5f, ay - 1}};
        Draw(c.img, Polygon(w, h, arrow), Solid(look.text));
        const int tx = ix + 40;
        Text(c, fonts.bold, fonts.bold.Fit("Install", 18, static_cast<int>(s.x1) - 8 - tx), look.text,
             "Install", tx, iy + innerH / 2 + 6);
        break;
    }
    case ButtonKind::Main: {
        const float ax = s.x0 + 17, ay = (s.y0 + s.y1) / 2;
        Draw(c.img, Polygon(w, h, {{ax + 4, ay - 6}, {ax + 4, ay + 6}, {ax - 5, ay}}), Solid(look.text));
        // The middle of the label is moved 8 pixels right to make room for the arrow.
        Text(c, fonts.bold, 14, look.text, "Main", ix + innerW / 2 + 8, iy + innerH / 2 + 5, Align::Centre);
        break;
    }
    case ButtonKind::Exit:
    case ButtonKind::ProductExit:
        Text(c, fonts.bold, 14, look.text, "Exit", ix + innerW / 2, iy + innerH / 2 + 5, Align::Centre);
        break;
    }
    return c;
}

}  // namespace

// The button's rectangle must lie within the backdrop, as it is cropped from there.
Strip ButtonStrip(const Fonts& fonts, const Button& b, const Image& backdrop) {
    Strip strip{Image(b.cellWidth * kPhases, b.cellHeight), Mask(b.cellWidth * kPhases, b.cellHeight)};
    const Image under = backdrop.Crop(b.x, b.y, b.cellWidth, b.cellHeight);
    for (int p = 0; p < kPhases; ++p) {
        // Each look starts from the untouched crop, so the halo of one cannot show in the next.
        const Cell cell = RenderCell(fonts, b, static_cast<Phase>(p), under);
        for (int y = 0; y < b.cellHeight; ++y)
            for (int x = 0; x < b.cellWidth; ++x) {
                // Cell p starts at p * cellWidth: for a button 131 wide the pressed look begins at
                // x = 262. Picture and coverage use the same offset so that they stay aligned.
                strip.picture.At(p * b.cellWidth + x, y) = cell.img.At(x, y);
                strip.coverage.At(p * b.cellWidth + x, y) = cell.cover.At(x, y);
            }
    }
    return strip;
}

}  // namespace autorun::demodisc
