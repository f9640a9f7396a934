// The files at the top of a disc that make it start itself: AUTORUN.INF for
// Windows, autorun.sh (freedesktop autostart) for Linux. add-menu puts them
// on the disc folder and master writes them into the image; one the
// publisher wrote is kept by both.
#ifndef AUTORUN_TOOLS_AUTORUN_DISC_START_FILES_H
#define AUTORUN_TOOLS_AUTORUN_DISC_START_FILES_H

#include <sys/types.h>

#include <string>

#include "layout.h"

namespace autorun::disc {

// The volume label (and AUTORUN.INF's) when none is given.
extern const char kDefaultLabel[];
// The name master gives the disc's icon at the top of the image.
extern const char kDiscIconName[];

struct StartFile {
    std::string name;  // at the disc's root
    std::string text;
    mode_t mode;
};

// Starts the menu from the medium's root, and tells on the desktop why when
// it cannot.
StartFile AutostartFile(const DiscLayout& layout);
// Opens `program`; shows `icon` (a file at the root), else the program's own.
StartFile AutorunInfFile(const std::string& program, const std::string& label, const std::string& icon);

// Whether the file at host_path is the kit's own of that name (so that it
// may be written anew), not one the publisher wrote.
bool IsKitStartFile(const std::string& host_path, const StartFile& file);
bool WriteStartFile(const std::string& path, const StartFile& file, std::string* error);

}  // namespace autorun::disc

#endif
