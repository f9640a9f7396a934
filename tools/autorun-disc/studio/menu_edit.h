// The disc's autorun\menu.ini as the studio edits it: the layout the menu
// reads from it (with every value it ignores), one key changed at a time
// through WritePrivateProfileStringA, and each change held first to the
// menu's own rules on a copy, so that a value the menu would ignore is
// refused with the menu's reason and never saved.
#ifndef AUTORUN_TOOLS_STUDIO_MENU_EDIT_H
#define AUTORUN_TOOLS_STUDIO_MENU_EDIT_H

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "layout.h"

namespace autorun::studio {

struct FieldChange {
    std::string section;
    std::string key;
    std::string value;  // empty: the key is removed, the built-in value holds
};

// The host path of DISC/autorun/menu.ini (which need not exist).
std::string MenuIniFile(const std::string& disc);

// Why the menu would not take the change (its own words: "wholly outside
// the window"), or empty when it would.
std::string FieldProblem(const std::string& disc, const FieldChange& change);

// Writes the change; false with *error when the file cannot be written.
bool WriteField(const std::string& disc, const FieldChange& change, std::string* error);

// Everything the page shows of the layout: the menu's fields and every
// slot with its fields (the file's value and the one the menu uses), its
// place, and what the menu ignores.
nlohmann::json LayoutJson(const std::string& disc);

// Changes whenever menu.ini or a file the layout names changes on disk.
std::string DiscVersion(const std::string& disc, const disc::DiscLayout& layout);

}  // namespace autorun::studio

#endif
