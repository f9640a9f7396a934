// master: an ISO 9660 image of a checked disc, with Joliet and Rock Ridge,
// written by xorriso, with the files that make the disc start itself.
#ifndef AUTORUN_TOOLS_MASTER_H
#define AUTORUN_TOOLS_MASTER_H

#include <string>

#include "layout.h"

namespace autorun::disc {

// Up to 32 of A-Z a-z 0-9 _ -, so that it is a valid volume label and
// cannot change what AUTORUN.INF says.
bool ValidLabel(const std::string& label);

// The freedesktop autostart file: starts the menu from the medium's root,
// and tells on the desktop, in a dialog titled `title`, when it cannot.
std::string AutostartScript(const DiscLayout& layout, const std::string& title);
// The Windows autorun file for the program found on the disc.
std::string AutorunInf(const std::string& program, const std::string& label);

struct MasterOptions {
    std::string disc;
    std::string iso;
    std::string label;
};

// OUT.iso.partial, where the image is written before it is renamed to OUT.
std::string PartialPath(const std::string& iso);
// Removes a partial image an earlier run left; false with *error when
// something other than a file or link stands there.
bool ClearPartial(const std::string& iso, std::string* error);

// Progress on stderr; false with *error when xorriso failed or the staged
// files could not be written. The disc must have passed check.
bool Master(const MasterOptions& options, const DiscLayout& layout, std::string* error);

}  // namespace autorun::disc

#endif
