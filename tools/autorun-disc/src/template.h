// template: PNG pictures at the menu's exact sizes for artists to paint
// over, named as import reads them.
#ifndef AUTORUN_TOOLS_AUTORUN_DISC_TEMPLATE_H
#define AUTORUN_TOOLS_AUTORUN_DISC_TEMPLATE_H

#include <string>

#include "layout.h"

namespace autorun::disc {

// Colours of the templates: the slot outlines on the backgrounds, and the
// cell outlines of the strips.
struct TemplateColours {
    static constexpr unsigned char kFill = 96;  // grey background
    static constexpr unsigned char kSlotR = 255, kSlotG = 220, kSlotB = 0;
};

// Writes every template into out_dir; false with *error on failure. A
// template never replaces a file that is there (it may be a painting)
// unless `replace`; without it, when any is there nothing is written.
bool WriteTemplates(const std::string& out_dir, const DiscLayout& layout, bool replace, std::string* error);

}  // namespace autorun::disc

#endif
