// The program's resources on hosts without a Win32 resource section: a
// table generated from the resource script (tools/rescomp) registers
// itself here at static initialisation; LoadIcon and CreateDialogParam
// look resources up in it.
#ifndef AUTORUN_PLATFORM_PLATFORM_RESOURCES_H
#define AUTORUN_PLATFORM_PLATFORM_RESOURCES_H

#include <windows.h>

#include <cstddef>

namespace autorun::platform {

// A dialog template as the script states it; sizes in dialog units.
struct DialogTemplateResource {
    int id;            // numeric identifier, or 0 when `name` is used
    const char* name;  // string identifier, NULL for a numeric one
    DWORD style;
    DWORD ex_style;
    short x, y, cx, cy;
    const char* caption;     // "" when none
    const char* class_name;  // NULL: the standard dialog class
    int font_points;         // 0: no FONT statement
    const char* font_face;   // NULL when no FONT statement
};

// An icon resource: the bytes of the .ico file named in the script.
struct IconResource {
    int id;
    const char* name;
    const unsigned char* data;
    size_t size;
};

struct ResourceTable {
    const DialogTemplateResource* dialogs;
    size_t dialog_count;
    const IconResource* icons;
    size_t icon_count;
};

// Adds a table; tables registered later are searched first. Returns true
// so that a generated file can call it from a static initialiser.
bool RegisterResources(const ResourceTable* table);
void UnregisterResources(const ResourceTable* table);

// Lookups by MAKEINTRESOURCE(id), "#id" or name (ASCII case-insensitive).
const DialogTemplateResource* FindDialogTemplate(LPCSTR name);
const IconResource* FindIconResource(LPCSTR name);

}  // namespace autorun::platform

#endif
