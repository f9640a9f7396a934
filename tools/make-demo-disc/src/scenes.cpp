#include <cmath>

#include "art.h"

namespace demodisc {
namespace {

const Colour kGoldLight = rgb(255, 230, 150);
const Colour kGoldDark = rgb(206, 150, 56);

void hairline(Image& img, float x0, float x1, float y, Colour c, float opacity) {
    Mask m = roundRect(img.width, img.height, x0, y, x1, y + 1.2f, 0.5f);
    // Fade towards both ends.
    for (int yy = 0; yy < m.height; ++yy)
        for (int x = 0; x < m.width; ++x) {
            const float t = (x + 0.5f - x0) / (x1 - x0);
            m.at(x, yy) *= t <= 0 || t >= 1 ? 0 : std::sin(t * 3.14159f);
        }
    draw(img, m, solid(c), opacity);
}

void frame(Image& img, float x0, float y0, float x1, float y1, float r, Colour c, float opacity) {
    Mask outer = roundRect(img.width, img.height, x0, y0, x1, y1, r);
    Mask inner = roundRect(img.width, img.height, x0 + 1, y0 + 1, x1 - 1, y1 - 1, r - 1);
    draw(img, minus(outer, inner), solid(c), opacity);
}

Colour lighter(Colour c, float t) {
    return mix(c, rgb(255, 255, 255), t);
}

}  // namespace

void drawEmblem(Image& img, const Fonts& fonts, float cx, float cy, float r) {
    const int w = img.width, h = img.height;
    draw(img, blurred(circle(w, h, cx, cy + 6, r), 8), solid(rgb(0, 0, 0)), 0.55f);
    draw(img, circle(w, h, cx, cy, r), vertical(cy - r, rgb(46, 62, 128), cy + r, rgb(14, 18, 46)));
    // Eight-pointed star behind the letter.
    std::vector<std::pair<float, float>> star;
    for (int i = 0; i < 16; ++i) {
        const float a = i * 3.14159265f / 8 - 3.14159265f / 2;
        const float rr = (i % 2 ? 0.42f : 0.86f) * r;
        star.push_back({cx + rr * std::cos(a), cy + rr * std::sin(a)});
    }
    draw(img, polygon(w, h, star), vertical(cy - r, rgb(90, 116, 200), cy + r, rgb(36, 48, 110)), 0.55f);
    draw(img, ring(w, h, cx, cy, r, 2.5f), vertical(cy - r, kGoldLight, cy + r, kGoldDark));
    draw(img, ring(w, h, cx, cy, r + 12, 1.2f), solid(kGoldDark), 0.5f);
    draw(img, ring(w, h, cx, cy, r - 9, 1.0f), solid(kGoldLight), 0.35f);
    const int size = static_cast<int>(r * 1.15f);
    TextStyle st{&fonts.bold, size, kGoldLight, 0.8f, 3};
    drawTextPaint(img, st, "K", static_cast<int>(cx), static_cast<int>(cy + size * 0.36f),
                  vertical(cy - size * 0.4f, kGoldLight, cy + size * 0.4f, kGoldDark), Align::Centre);
}

Image mainMenu(const Fonts& fonts) {
    const int w = kScreenWidth, h = kScreenHeight;
    Image img(w, h);
    fill(img, vertical(0, rgb(22, 30, 66), h, rgb(5, 7, 20)));
    radialLight(img, 165, 230, 300, rgb(60, 84, 170), 0.55f);
    radialLight(img, 470, 270, 280, rgb(40, 52, 120), 0.35f);
    // Broad diagonal light bands.
    for (int i = 0; i < 3; ++i) {
        const float x = 60.0f + i * 150;
        Mask band = polygon(w, h, {{x, 0}, {x + 70, 0}, {x - 120, float(h)}, {x - 190, float(h)}});
        draw(img, blurred(band, 10), solid(rgb(120, 150, 255)), 0.04f);
    }

    TextStyle title{&fonts.bold, 38, kGoldLight, 0.75f, 3};
    title.size = fonts.bold.fit("KAVRO SELVANTIS", 40, 560);
    drawTextPaint(img, title, "KAVRO SELVANTIS", w / 2, 56, vertical(24, kGoldLight, 58, kGoldDark),
                  Align::Centre);
    TextStyle sub{&fonts.regular, 15, rgb(176, 190, 228), 0.6f, 1};
    drawText(img, sub, "Software Collection  \xC2\xB7  Demo Disc", w / 2, 82, Align::Centre);
    hairline(img, 110, 530, 91, kGoldDark, 0.9f);

    // The panel the product buttons sit on.
    const Mask panel = roundRect(w, h, 294, 97, 614, 444, 18);
    draw(img, blurred(shifted(panel, 0, 4), 6), solid(rgb(0, 0, 0)), 0.45f);
    draw(img, panel, vertical(97, rgb(30, 38, 80), 444, rgb(14, 18, 42)), 0.75f);
    frame(img, 294, 97, 614, 444, 18, rgb(150, 170, 240), 0.22f);

    drawEmblem(img, fonts, 160, 210, 92);
    TextStyle tag{&fonts.bold, 16, rgb(220, 228, 250), 0.6f, 1};
    drawText(img, tag, "Seven programs.", 160, 342, Align::Centre);
    TextStyle tag2{&fonts.regular, 14, rgb(160, 176, 222), 0.5f, 1};
    drawText(img, tag2, "One complete office.", 160, 362, Align::Centre);

    TextStyle also{&fonts.regular, 12, rgb(150, 166, 214), 0.4f, 1};
    drawText(img, also, "Also on this disc:", 100, 390);

    TextStyle foot{&fonts.regular, 10, rgb(110, 122, 160), 0, 1};
    foot.size = fonts.regular.fit("\xC2\xA9 1998 Kavro Software Ltd.  Demo disc, not for resale.", 11, 236);
    drawText(img, foot, "\xC2\xA9 1998 Kavro Software Ltd.  Demo disc, not for resale.", 428, 470,
             Align::Centre);
    return img;
}

Image productScreen(const Fonts& fonts, const Product& p) {
    const int w = kScreenWidth, h = kScreenHeight;
    Image img(w, h);
    const Colour accent = p.accent;
    fill(img, vertical(0, mix(rgb(10, 12, 20), accent, 0.5f), 320, rgb(9, 10, 16)));
    radialLight(img, 560, 30, 300, accent, 0.3f);

    TextStyle maker{&fonts.bold, 13, lighter(accent, 0.55f), 0.5f, 1};
    drawText(img, maker, p.partner ? "TARNEL SOFTWARE" : "KAVRO SELVANTIS", 50, 38);
    TextStyle name{&fonts.bold, 38, rgb(255, 255, 255), 0.75f, 3};
    name.size = fonts.bold.fit(p.name, 40, 540);
    drawText(img, name, p.name, 47, 82);

    // The card and bottom bar are the same on every product screen, so the
    // screen's buttons blend into any of them.
    const Mask card = roundRect(w, h, 40, 104, 600, 420, 16);
    draw(img, blurred(shifted(card, 0, 5), 7), solid(rgb(0, 0, 0)), 0.6f);
    draw(img, card, solid(rgb(24, 27, 37)));
    frame(img, 40, 104, 600, 420, 16, rgb(255, 255, 255), 0.09f);
    draw(img, times(card, roundRect(w, h, 40, 104, 600, 108, 1)), solid(accent));

    TextStyle kind{&fonts.bold, 19, lighter(accent, 0.35f), 0, 1};
    kind.size = fonts.bold.fit(p.kind, 19, 380);
    drawText(img, kind, p.kind, 67, 148);
    TextStyle line{&fonts.regular, 15, rgb(206, 212, 226), 0, 1};
    int y = 186;
    for (const char* text : p.lines) {
        line.size = fonts.regular.fit(text, 15, 340);
        draw(img, circle(w, h, 72, y - 5, 3.2f), solid(accent));
        drawText(img, line, text, 84, y);
        y += 28;
    }
    TextStyle note{&fonts.regular, 12, rgb(140, 146, 164), 0, 1};
    drawText(img, note, "Installs in about five minutes.", 210, 330);
    drawText(img, note, "Needs 16 MB of memory and 40 MB of disc space.", 210, 348);

    // The product's badge.
    const float bx = 510, by = 226, br = 56;
    draw(img, blurred(circle(w, h, bx, by + 5, br), 7), solid(rgb(0, 0, 0)), 0.6f);
    draw(img, circle(w, h, bx, by, br),
         vertical(by - br, lighter(accent, 0.25f), by + br, scale(accent, 0.45f)));
    draw(img, ring(w, h, bx, by, br - 6, 1.5f), solid(rgb(255, 255, 255)), 0.35f);
    draw(img, ring(w, h, bx, by, br + 9, 1.0f), solid(accent), 0.6f);
    const std::string initial(1, p.name[0]);
    TextStyle big{&fonts.bold, 62, rgb(255, 255, 255), 0.5f, 2};
    drawText(img, big, initial, static_cast<int>(bx), static_cast<int>(by + 22), Align::Centre);

    // Bottom bar for Main and Exit.
    draw(img, roundRect(w, h, -1, 430, w + 1, h + 1, 0.5f), solid(rgb(12, 13, 19)));
    hairline(img, 0, w, 430, accent, 0.8f);
    TextStyle foot{&fonts.regular, 11, rgb(110, 116, 136), 0, 1};
    drawText(img, foot,
             p.partner ? "Tarnel WebBuilder on the Kavro Selvantis demo disc" : "Kavro Selvantis demo disc",
             40, 464);
    return img;
}

Image farewell(const Fonts& fonts) {
    const int w = kScreenWidth, h = kScreenHeight;
    Image img(w, h);
    fill(img, vertical(0, rgb(20, 26, 62), h, rgb(24, 10, 40)));
    radialLight(img, 320, 200, 340, rgb(70, 90, 190), 0.5f);
    radialLight(img, 320, 420, 300, rgb(120, 60, 140), 0.25f);
    drawEmblem(img, fonts, 320, 170, 78);
    TextStyle big{&fonts.bold, 56, kGoldLight, 0.8f, 3};
    drawTextPaint(img, big, "Thank you", w / 2, 332, vertical(292, kGoldLight, 334, kGoldDark),
                  Align::Centre);
    TextStyle sub{&fonts.regular, 21, rgb(224, 230, 250), 0.6f, 2};
    drawText(img, sub, "for choosing Kavro Selvantis", w / 2, 372, Align::Centre);
    hairline(img, 180, 460, 390, kGoldDark, 0.8f);
    TextStyle small{&fonts.regular, 15, rgb(164, 176, 216), 0.5f, 1};
    drawText(img, small, "We hope to see you again soon.", w / 2, 420, Align::Centre);
    return img;
}

}  // namespace demodisc
