// What is on the demo disc: the products, the button roster and the file
// names the menu opens.
#ifndef AUTORUN_TOOLS_MAKE_DEMO_DISC_CATALOGUE_H
#define AUTORUN_TOOLS_MAKE_DEMO_DISC_CATALOGUE_H

#include <array>
#include <string>
#include <vector>

#include "raster.h"

namespace autorun::demodisc {

struct Product {
    const char* screen;              // sprite name = base name of its screen picture
    const char* name;                // as printed on its button and screen
    const char* kind;                // one-line tag
    std::vector<const char*> lines;  // description on its screen
    Colour accent;
    bool partner;
};

const std::vector<Product>& Products();

enum class ButtonKind { Product, Partner, Exit, Install, Main, ProductExit };

struct Button {
    const char* file;  // strip base name in autorun/bmps
    int cellWidth, cellHeight;
    int x, y;  // top-left on its screen
    ButtonKind kind;
    int product;  // index into products(), or -1
};

const std::vector<Button>& Buttons();

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
constexpr int kPhases = 3;

}  // namespace autorun::demodisc

#endif
