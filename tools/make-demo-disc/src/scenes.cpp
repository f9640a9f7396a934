/*
 * Paints the demo disc's screen pictures: the main menu, a product page and the farewell. Each
 * scene makes a screen-sized Image, fills it with a gradient, lays light, masks and text over it,
 * and returns it. The order of the calls is the depth, so a shadow has to be drawn before the
 * shape that casts it. Positions are fixed pixels, so text, panels and gradients that belong
 * together must be moved together.
 */
#include <cmath>

#include "art.h"

namespace autorun::demodisc {
namespace {

// The light gold is the top of each gold gradient and the dark gold its bottom, so rings and
// lettering seem lit from above.
const Colour kGoldLight = Rgb(255, 230, 150);
const Colour kGoldDark = Rgb(206, 150, 56);

void Hairline(Image& img, float x0, float x1, float y, Colour c, float opacity) {
    Mask m = RoundRect(img.width, img.height, x0, y, x1, y + 1.2f, 0.5f);
    // Fade towards both ends.
    for (int yy = 0; yy < m.height; ++yy)
        for (int x = 0; x < m.width; ++x) {
            // t goes from 0 at x0 to 1 at x1, taken at pixel centres. On a line from 110 to 530, x
            // = 214 gives 104.5 / 420 = 0.249 and keeps about 0.70 of its coverage. x0 and x1 must
            // differ, as their distance is the divisor.
            const float t = (x + 0.5f - x0) / (x1 - x0);
            // Beyond the ends the sine would turn negative, so coverage there is set to zero.
            m.At(x, yy) *= t <= 0 || t >= 1 ? 0 : std::sin(t * 3.14159f);
        }
    Draw(img, m, Solid(c), opacity);
}

// The border is what remains of a rounded rectangle after one a pixel smaller on each side is
// taken out. The inner radius shrinks by the same pixel, which keeps the line even round the
// corners; r should therefore be at least 1.
void Frame(Image& img, float x0, float y0, float x1, float y1, float r, Colour c, float opacity) {
    Mask outer = RoundRect(img.width, img.height, x0, y0, x1, y1, r);
    Mask inner = RoundRect(img.width, img.height, x0 + 1, y0 + 1, x1 - 1, y1 - 1, r - 1);
    Draw(img, Minus(outer, inner), Solid(c), opacity);
}

Colour Lighter(Colour c, float t) {
    return Mix(c, Rgb(255, 255, 255), t);
}

}  // namespace

// The disc, star and letter scale with r, but the shadow and ring distances are fixed. The outer
// ring lies at r + 12, so callers need that much room: at x = 160 with r = 92 it reaches 264,
// clear of the menu's panel at 294.
void DrawEmblem(Image& img, const Fonts& fonts, float cx, float cy, float r) {
    const int w = img.width, h = img.height;
    Draw(img, Blurred(Circle(w, h, cx, cy + 6, r), 8), Solid(Rgb(0, 0, 0)), 0.55f);
    Draw(img, Circle(w, h, cx, cy, r), Vertical(cy - r, Rgb(46, 62, 128), cy + r, Rgb(14, 18, 46)));
    // Eight-pointed star behind the letter.
    std::vector<std::pair<float, float>> star;
    // Sixteen corners, 22.5 degrees apart, alternate between tips and notches. The first angle is
    // -90 degrees, which points up because y grows downwards. With r = 92 the tips lie 79 pixels
    // out and the notches 39.
    for (int i = 0; i < 16; ++i) {
        const float a = i * 3.14159265f / 8 - 3.14159265f / 2;
        const float rr = (i % 2 ? 0.42f : 0.86f) * r;
        star.push_back({cx + rr * std::cos(a), cy + rr * std::sin(a)});
    }
    Draw(img, Polygon(w, h, star), Vertical(cy - r, Rgb(90, 116, 200), cy + r, Rgb(36, 48, 110)), 0.55f);
    Draw(img, Ring(w, h, cx, cy, r, 2.5f), Vertical(cy - r, kGoldLight, cy + r, kGoldDark));
    Draw(img, Ring(w, h, cx, cy, r + 12, 1.2f), Solid(kGoldDark), 0.5f);
    Draw(img, Ring(w, h, cx, cy, r - 9, 1.0f), Solid(kGoldLight), 0.35f);
    const int size = static_cast<int>(r * 1.15f);
    TextStyle st{&fonts.bold, size, kGoldLight, 0.8f, 3};
    // The letter's y is set below the centre so that its height straddles cy. With r = 92 and cy =
    // 210, size is 105 and y is 247.8, cut to 247.
    DrawTextPaint(img, st, "K", static_cast<int>(cx), static_cast<int>(cy + size * 0.36f),
                  Vertical(cy - size * 0.4f, kGoldLight, cy + size * 0.4f, kGoldDark), Align::Centre);
}

Image MainMenu(const Fonts& fonts) {
    const int w = kScreenWidth, h = kScreenHeight;
    Image img(w, h);
    Fill(img, Vertical(0, Rgb(22, 30, 66), h, Rgb(5, 7, 20)));
    RadialLight(img, 165, 230, 300, Rgb(60, 84, 170), 0.55f);
    RadialLight(img, 470, 270, 280, Rgb(40, 52, 120), 0.35f);
    // Broad diagonal light bands.
    for (int i = 0; i < 3; ++i) {
        const float x = 60.0f + i * 150;
        // Each band is 70 pixels wide and leans 190 to the left on its way down. The first starts
        // at x = 60 and ends at -130, so part of it lies off the screen.
        Mask band = Polygon(w, h, {{x, 0}, {x + 70, 0}, {x - 120, float(h)}, {x - 190, float(h)}});
        Draw(img, Blurred(band, 10), Solid(Rgb(120, 150, 255)), 0.04f);
    }

    TextStyle title{&fonts.bold, 38, kGoldLight, 0.75f, 3};
    // Fit's result replaces the 38 above. It must measure the same string that is drawn below.
    title.size = fonts.bold.Fit("KAVRO SELVANTIS", 40, 560);
    // The gradient is in screen coordinates, not relative to the text, so moving the title means
    // moving 24 and 58 too.
    DrawTextPaint(img, title, "KAVRO SELVANTIS", w / 2, 56, Vertical(24, kGoldLight, 58, kGoldDark),
                  Align::Centre);
    TextStyle sub{&fonts.regular, 15, Rgb(176, 190, 228), 0.6f, 1};
    DrawText(img, sub, "Software Collection  \xC2\xB7  Demo Disc", w / 2, 82, Align::Centre);
    Hairline(img, 110, 530, 91, kGoldDark, 0.9f);

    // The panel the product buttons sit on.
    const Mask panel = RoundRect(w, h, 294, 97, 614, 444, 18);
    // The shadow has the panel's whole shape, and the panel over it is only 0.75 opaque, so it
    // darkens the panel's face as well as its edge.
    Draw(img, Blurred(Shifted(panel, 0, 4), 6), Solid(Rgb(0, 0, 0)), 0.45f);
    Draw(img, panel, Vertical(97, Rgb(30, 38, 80), 444, Rgb(14, 18, 42)), 0.75f);
    Frame(img, 294, 97, 614, 444, 18, Rgb(150, 170, 240), 0.22f);

    DrawEmblem(img, fonts, 160, 210, 92);
    TextStyle tag{&fonts.bold, 16, Rgb(220, 228, 250), 0.6f, 1};
    DrawText(img, tag, "Seven programs.", 160, 342, Align::Centre);
    TextStyle tag2{&fonts.regular, 14, Rgb(160, 176, 222), 0.5f, 1};
    DrawText(img, tag2, "One complete office.", 160, 362, Align::Centre);

    TextStyle also{&fonts.regular, 12, Rgb(150, 166, 214), 0.4f, 1};
    DrawText(img, also, "Also on this disc:", 100, 390);

    TextStyle foot{&fonts.regular, 10, Rgb(110, 122, 160), 0, 1};
    foot.size = fonts.regular.Fit("\xC2\xA9 1998 Kavro Software Ltd.  Demo disc, not for resale.", 11, 236);
    DrawText(img, foot, "\xC2\xA9 1998 Kavro Software Ltd.  Demo disc, not for resale.", 428, 470,
             Align::Centre);
    return img;
}

Image ProductScreen(const Fonts& fonts, const Product& p) {
    const int w = kScreenWidth, h = kScreenHeight;
    Image img(w, h);
    const Colour accent = p.accent;
    Fill(img, Vertical(0, Mix(Rgb(10, 12, 20), accent, 0.5f), 320, Rgb(9, 10, 16)));
    RadialLight(img, 560, 30, 300, accent, 0.3f);

    TextStyle maker{&fonts.bold, 13, Lighter(accent, 0.55f), 0.5f, 1};
    DrawText(img, maker, p.partner ? "TARNEL SOFTWARE" : "KAVRO SELVANTIS", 50, 38);
    TextStyle name{&fonts.bold, 38, Rgb(255, 255, 255), 0.75f, 3};
    name.size = fonts.bold.Fit(p.name, 40, 540);
    DrawText(img, name, p.name, 47, 82);

    // The card and bottom bar are the same on every product screen, so the
    // screen's buttons blend into any of them.
    const Mask card = RoundRect(w, h, 40, 104, 600, 420, 16);
    Draw(img, Blurred(Shifted(card, 0, 5), 7), Solid(Rgb(0, 0, 0)), 0.6f);
    Draw(img, card, Solid(Rgb(24, 27, 37)));
    Frame(img, 40, 104, 600, 420, 16, Rgb(255, 255, 255), 0.09f);
    // Multiplying by the card's mask trims the four-pixel accent strip to the rounded top corners,
    // where it would otherwise stick out.
    Draw(img, Times(card, RoundRect(w, h, 40, 104, 600, 108, 1)), Solid(accent));

    TextStyle kind{&fonts.bold, 19, Lighter(accent, 0.35f), 0, 1};
    kind.size = fonts.bold.Fit(p.kind, 19, 380);
    DrawText(img, kind, p.kind, 67, 148);
    TextStyle line{&fonts.regular, 15, Rgb(206, 212, 226), 0, 1};
    int y = 186;
    for (const char* text : p.lines) {
        // Text starting at 84 and 340 wide ends at 424, short of the badge's outer ring at 445.
        line.size = fonts.regular.Fit(text, 15, 340);
        Draw(img, Circle(w, h, 72, y - 5, 3.2f), Solid(accent));
        DrawText(img, line, text, 84, y);
        // Lines fall at 186, 214, 242 and so on. The fifth is at 298; a sixth at 326 would run
        // into the note at 330.
        y += 28;
    }
    TextStyle note{&fonts.regular, 12, Rgb(140, 146, 164), 0, 1};
    DrawText(img, note, "Installs in about five minutes.", 210, 330);
    DrawText(img, note, "Needs 16 MB of memory and 40 MB of disc space.", 210, 348);

    // The product's badge.
    const float bx = 510, by = 226, br = 56;
    Draw(img, Blurred(Circle(w, h, bx, by + 5, br), 7), Solid(Rgb(0, 0, 0)), 0.6f);
    Draw(img, Circle(w, h, bx, by, br),
         Vertical(by - br, Lighter(accent, 0.25f), by + br, Scale(accent, 0.45f)));
    Draw(img, Ring(w, h, bx, by, br - 6, 1.5f), Solid(Rgb(255, 255, 255)), 0.35f);
    Draw(img, Ring(w, h, bx, by, br + 9, 1.0f), Solid(accent), 0.6f);
    // Takes a single byte, so the name must begin with an ASCII character.
    const std::string initial(1, p.name[0]);
    TextStyle big{&fonts.bold, 62, Rgb(255, 255, 255), 0.5f, 2};
    DrawText(img, big, initial, static_cast<int>(bx), static_cast<int>(by + 22), Align::Centre);

    // Bottom bar for Main and Exit.
    Draw(img, RoundRect(w, h, -1, 430, w + 1, h + 1, 0.5f), Solid(Rgb(12, 13, 19)));
    Hairline(img, 0, w, 430, accent, 0.8f);
    TextStyle foot{&fonts.regular, 11, Rgb(110, 116, 136), 0, 1};
    DrawText(img, foot,
             p.partner ? "Tarnel WebBuilder on the Kavro Selvantis demo disc" : "Kavro Selvantis demo disc",
             40, 464);
    return img;
}

Image Farewell(const Fonts& fonts) {
    const int w = kScreenWidth, h = kScreenHeight;
    Image img(w, h);
    Fill(img, Vertical(0, Rgb(20, 26, 62), h, Rgb(24, 10, 40)));
    RadialLight(img, 320, 200, 340, Rgb(70, 90, 190), 0.5f);
    RadialLight(img, 320, 420, 300, Rgb(120, 60, 140), 0.25f);
    // The outer ring has a radius of 90 here and ends at y = 260, above the lettering that starts
    // near 292.
    DrawEmblem(img, fonts, 320, 170, 78);
    TextStyle big{&fonts.bold, 56, kGoldLight, 0.8f, 3};
    DrawTextPaint(img, big, "Thank you", w / 2, 332, Vertical(292, kGoldLight, 334, kGoldDark),
                  Align::Centre);
    TextStyle sub{&fonts.regular, 21, Rgb(224, 230, 250), 0.6f, 2};
    DrawText(img, sub, "for choosing Kavro Selvantis", w / 2, 372, Align::Centre);
    Hairline(img, 180, 460, 390, kGoldDark, 0.8f);
    TextStyle small{&fonts.regular, 15, Rgb(164, 176, 216), 0.5f, 1};
    DrawText(img, small, "We hope to see you again soon.", w / 2, 420, Align::Centre);
    return img;
}

}  // namespace autorun::demodisc
