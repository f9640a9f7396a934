// The disc's autorun\menu.ini as the studio edits it: the layout the menu
// reads from it (with every value it ignores), one key changed at a time
// through WritePrivateProfileStringA, and each change held first to the
// menu's own rules on a copy, so that a value the menu would ignore is
// refused with the menu's reason and never saved.
#ifndef AUTORUN_TOOLS_AUTORUN_DISC_STUDIO_MENU_EDIT_H
#define AUTORUN_TOOLS_AUTORUN_DISC_STUDIO_MENU_EDIT_H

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

// A language is a language folder's name ("de", "pt-br", as
// disc::IsLanguageName takes it) or "" for the disc's own files; the
// callers check the name.

// The host path of DISC/autorun/menu.ini, or with a language of its own
// DISC/autorun/<language>/menu.ini (neither need exist).
std::string MenuIniFile(const std::string& disc, const std::string& language = "");

// Why the menu would not take the change to the language's menu.ini (its
// own words: "wholly outside the window"), or empty when it would. It is
// tried on a copy of the disc's menu.ini and the language's files, read
// as a user of the language has them read.
std::string FieldProblem(const std::string& disc, const FieldChange& change,
                         const std::string& language = "");

// Writes the change into the language's menu.ini (made when first
// needed); false with *error when the file cannot be written.
bool WriteField(const std::string& disc, const FieldChange& change, std::string* error,
                const std::string& language = "");

// Everything the page shows of the layout in the language: the menu's
// fields and every slot with its fields (the language's file's value and
// the one the menu uses), its place, what the menu ignores, and the
// disc's languages.
nlohmann::json LayoutJson(const std::string& disc, const std::string& language = "");

// Changes whenever a menu.ini (the disc's or a language's), the list of
// languages, or a file the layout names changes on disk.
std::string DiscVersion(const std::string& disc, const disc::DiscLayout& layout);

}  // namespace autorun::studio

#endif
