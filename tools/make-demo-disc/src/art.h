// The disc's pictures in true colour, before they share one palette.
#ifndef AUTORUN_TOOLS_MAKE_DEMO_DISC_ART_H
#define AUTORUN_TOOLS_MAKE_DEMO_DISC_ART_H

#include "catalogue.h"
#include "font.h"
#include "raster.h"

namespace autorun::demodisc {

struct Fonts {
    const Font& bold;
    const Font& regular;
};

Image MainMenu(const Fonts& fonts);
Image ProductScreen(const Fonts& fonts, const Product& product);
Image Farewell(const Fonts& fonts);

// A strip of the three looks side by side over the picture it sits on;
// coverage says where the button is opaque (elsewhere it is transparent).
struct Strip {
    Image picture;
    Mask coverage;
};
Strip ButtonStrip(const Fonts& fonts, const Button& button, const Image& backdrop);

// The 8-pointed star of the suite's emblem, shared by the main menu and the
// farewell picture.
void DrawEmblem(Image& img, const Fonts& fonts, float cx, float cy, float r);

}  // namespace autorun::demodisc

#endif
