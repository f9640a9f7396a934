// Where the menu shows on the headless backend's default 1024x768 screen,
// and how a button's cell looks there, for the tests that compare its
// screenshots with the disc's pictures.
#ifndef AUTORUN_TESTS_SUPPORT_MENU_SCREEN_H
#define AUTORUN_TESTS_SUPPORT_MENU_SCREEN_H

#include <pictures/image.h>

#include <string>

namespace autorun::test {

// The 640x480 window centred on the screen, inside its one-pixel border.
constexpr int kClientX = 193;
constexpr int kClientY = 145;
constexpr int kClientW = 638;
constexpr int kClientH = 478;

// A button as it should appear: its strip's base name ("MAIN_ALD"), its
// cell's size and its place on the canvas.
struct ButtonPlace {
    const char* strip;
    int w, h, x, y;
    int cx() const { return x + w / 2; }
    int cy() const { return y + h / 2; }
};

// A button of the built-in roster (roster.h) where it should appear.
ButtonPlace RosterPlace(const std::string& name);

// The headless script's line that moves the pointer to (x, y) of the
// canvas, and to a button's centre.
std::string Move(int x, int y);
std::string MoveTo(const ButtonPlace& place);

// Pixels of the w x h place at (x, y) of the client area where the shot
// differs from cell `phase` (1 to 3) of the strip, composed over `back`
// where the strip is pure red. Pixels outside the client area (under the
// border) do not count.
int CellMismatches(const pictures::RgbImage& shot, const pictures::IndexedImage& strip,
                   const pictures::IndexedImage& back, int phase, int x, int y, int w, int h);

}  // namespace autorun::test

#endif
