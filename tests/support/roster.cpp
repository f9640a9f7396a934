/*
 * Parses the button table out of the markdown guide on first use and keeps the result for the rest
 * of the run. Table rows become buttons, and the Installer row then fills in the products already
 * read, so it has to follow them in the document. The lookups all work on that one list, and a
 * guide that does not parse as expected ends the program.
 */
#include "roster.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace autorun::test {

namespace {

const char kGuide[] = AUTORUN_SOURCE_DIR "/docs/menu-ini.md";

// Being noreturn, it can end a function that must return a value.
[[noreturn]] void Fail(const std::string& why) {
    std::fprintf(stderr, "the roster cannot be read from %s: %s\n", kGuide, why.c_str());
    std::abort();
}

// Text made only of characters from around gives "", since substr would throw on npos.
std::string Trim(const std::string& text, const char* around) {
    const size_t first = text.find_first_not_of(around);
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(around) - first + 1);
}

// The cells of a table row: "| a | `b` |" gives {"a", "`b`"}.
std::vector<std::string> Cells(const std::string& row) {
    std::vector<std::string> cells;
    // Skips the leading bar, which would otherwise yield an empty first cell.
    std::stringstream in(row.substr(1));
    std::string cell;
    while (std::getline(in, cell, '|')) cells.push_back(Trim(cell, " "));
    // Blanks after the closing bar would read as one more cell.
    if (!cells.empty() && cells.back().empty()) cells.pop_back();
    return cells;
}

// "131,46" as two numbers.
void Pair(const std::string& text, int* a, int* b) {
    if (std::sscanf(text.c_str(), "%d,%d", a, b) != 2) Fail("not a pair of numbers: " + text);
}

// The backticked values of a cell, in order.
std::vector<std::string> Quoted(const std::string& cell) {
    std::vector<std::string> values;
    for (size_t open = cell.find('`'); open != std::string::npos; open = cell.find('`', open)) {
        const size_t close = cell.find('`', open + 1);
        // A backtick without a partner ends the list.
        if (close == std::string::npos) break;
        values.push_back(cell.substr(open + 1, close - open - 1));
        open = close + 1;
    }
    return values;
}

void SetInstaller(RosterButton* button, const std::string& path) {
    // Without a backslash rfind gives npos, and npos + 1 wraps to 0: the folder is then empty and
    // the file is the whole path.
    const size_t slash = path.rfind('\\');
    button->install_dir = path.substr(0, slash + 1);
    button->install_file = path.substr(slash + 1);
}

std::vector<RosterButton> ReadRoster() {
    std::ifstream guide(kGuide);
    if (!guide) Fail("no such file");
    std::vector<RosterButton> roster;
    std::string line;
    bool in_buttons = false;
    while (std::getline(guide, line)) {
        // Each second-level heading opens or closes the section; a "### " heading does not match
        // and leaves the state alone.
        if (line.rfind("## ", 0) == 0) in_buttons = line == "## One section per button";
        // Only rows whose first cell starts with a backtick carry data, which passes over the
        // table's heading and ruler rows.
        if (!in_buttons || line.rfind("| `", 0) != 0) continue;
        std::vector<std::string> cells = Cells(line);
        if (cells[0] == "`Installer`" && cells.size() >= 2) {
            // "`Kavro\install.exe` (`TARNELWB`: `Tarnel\setup.exe`)": the
            // products' installer, then the sections that have another.
            const std::vector<std::string> values = Quoted(cells[1]);
            if (values.empty()) Fail("no built-in installer");
            for (RosterButton& button : roster)
                if (button.product) SetInstaller(&button, values[0]);
            // After the default come pairs of section name and path, here values[1] = TARNELWB and
            // values[2] = Tarnel\setup.exe. They are applied after the default so that they
            // replace it.
            for (size_t i = 1; i + 1 < values.size(); i += 2) {
                for (RosterButton& button : roster)
                    if (button.name == values[i]) SetInstaller(&button, values[i + 1]);
            }
            continue;
        }
        if (cells.size() != 6) continue;  // another table of the section
        for (std::string& cell : cells) cell = Trim(cell, "`");
        RosterButton button;
        button.name = cells[0];
        button.product = cells[1] == "opens its product's screen";
        button.strip_path = cells[2];
        // For autorun\bmps\MAIN_ALD.bmp the base starts at 13 and the dot is at 21, leaving the
        // eight characters MAIN_ALD.
        const size_t base = button.strip_path.rfind('\\') + 1;
        button.strip = button.strip_path.substr(base, button.strip_path.rfind('.') - base);
        Pair(cells[3], &button.w, &button.h);
        Pair(cells[4], &button.x, &button.y);
        button.main_menu = cells[5] == "main menu";
        roster.push_back(button);
    }
    // Catches a renamed heading or changed columns, which would otherwise just yield fewer
    // buttons.
    if (roster.size() != 12)
        Fail("the buttons' table has " + std::to_string(roster.size()) + " rows, not 12");
    return roster;
}

}  // namespace

const std::vector<RosterButton>& Roster() {
    // Initialised once, so references and pointers into the roster stay valid between calls.
    static const std::vector<RosterButton> roster = ReadRoster();
    return roster;
}

const RosterButton& RosterButtonNamed(const std::string& name) {
    for (const RosterButton& button : Roster())
        if (button.name == name) return button;
    Fail("no button " + name);
}

std::vector<RosterButton> MainMenuRoster() {
    std::vector<RosterButton> main_menu;
    for (const RosterButton& button : Roster())
        if (button.main_menu) main_menu.push_back(button);
    return main_menu;
}

}  // namespace autorun::test
