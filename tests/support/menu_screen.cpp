/*
 * Turns roster entries into expected places, writes the pointer script lines for them, and counts
 * the pixels where a screenshot departs from a button's picture.
 */
#include "menu_screen.h"

#include "roster.h"

namespace autorun::test {

// The strip pointer borrows from the roster, which lives until the program ends.
ButtonPlace RosterPlace(const std::string& name) {
    const RosterButton& button = RosterButtonNamed(name);
    return {button.strip.c_str(), button.w, button.h, button.x, button.y};
}

std::string Move(int x, int y) {
    return "move " + std::to_string(x) + " " + std::to_string(y);
}

std::string MoveTo(const ButtonPlace& place) {
    return Move(place.cx(), place.cy());
}

int CellMismatches(const pictures::RgbImage& shot, const pictures::IndexedImage& strip,
                   const pictures::IndexedImage& back, int phase, int x, int y, int w, int h) {
    int mismatches = 0;
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            if (x + i < 0 || y + j < 0 || x + i >= kClientW || y + j >= kClientH) continue;
            // Cells lie side by side in the strip: phase 3 with w = 100 starts at column 200.
            const pictures::Color cell = strip.ColorAt((phase - 1) * w + i, j);
            const pictures::Color expected = cell == 0xFF0000 ? back.ColorAt(x + i, y + j) : cell;
            // The shot covers the whole screen, hence the client area's offset.
            mismatches += shot.At(kClientX + x + i, kClientY + y + j) != expected;
        }
    }
    return mismatches;
}

}  // namespace autorun::test
