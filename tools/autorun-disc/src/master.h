// master: an ISO 9660 image of a checked disc, with Joliet and Rock Ridge,
// written by xorriso, with the files that make the disc start itself.
#ifndef AUTORUN_TOOLS_AUTORUN_DISC_MASTER_H
#define AUTORUN_TOOLS_AUTORUN_DISC_MASTER_H

#include <string>

#include "layout.h"
#include "sign.h"

namespace autorun::disc {

// Up to 32 of A-Z a-z 0-9 _ -, so that it is a valid volume label and
// cannot change what AUTORUN.INF says.
bool ValidLabel(const std::string& label);
// A valid label from the menu's title: "Puzzle Pond 2" -> "PUZZLE_POND_2".
std::string LabelFromTitle(const std::string& title);

struct MasterOptions {
    std::string disc;
    std::string iso;
    std::string label;
    std::string icon;  // the disc's icon (.ico), or empty for the program's own
    SignOptions sign;  // sign AUTORUN.EXE in the image when wanted
};

// OUT.iso.partial, where the image is written before it is renamed to OUT.
std::string PartialPath(const std::string& iso);
// Removes a partial image an earlier run left; false with *error when
// something other than a file or link stands there.
bool ClearPartial(const std::string& iso, std::string* error);

// Progress on stderr; false with *error when xorriso or osslsigncode failed
// or the staged files could not be written. The disc's folder is never
// changed: the signed program, the icon and the start files are staged.
// The disc must have passed check.
bool Master(const MasterOptions& options, const DiscLayout& layout, std::string* error);

}  // namespace autorun::disc

#endif
