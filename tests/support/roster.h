// The menu's built-in roster as the publishers' guide gives it: the table
// of button sections in docs/menu-ini.md and its Installer row, read from
// the document itself. Tests and benchmarks share this one table, which is
// not the menu's own code, so a test of the built-in layout against it
// checks the program against its documentation.
#ifndef AUTORUN_TESTS_SUPPORT_ROSTER_H
#define AUTORUN_TESTS_SUPPORT_ROSTER_H

#include <string>
#include <vector>

namespace autorun::test {

struct RosterButton {
    std::string name;        // the section's name: "KAVRO_AL"
    std::string strip;       // the picture's base name: "MAIN_ALD"
    std::string strip_path;  // relative to the disc: "autorun\\bmps\\MAIN_ALD.bmp"
    int w = 0, h = 0;        // one cell
    int x = 0, y = 0;        // its top-left corner in the window
    bool main_menu = false;  // on the main menu, else on the product screens
    bool product = false;    // one of the eight products
    // Products only: the built-in installer's folder ("Kavro\\") and file.
    std::string install_dir;
    std::string install_file;
};

// The twelve buttons in the document's order, which is the menu's creation,
// drawing and hit-test order. Ends the program, saying why, when the
// document cannot be read.
const std::vector<RosterButton>& Roster();
// The button of that section name; ends the program when there is none.
const RosterButton& RosterButtonNamed(const std::string& name);
// The nine buttons of the main menu, in order.
std::vector<RosterButton> MainMenuRoster();

}  // namespace autorun::test

#endif
