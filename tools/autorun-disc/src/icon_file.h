// The publisher's disc icon (master --icon): a Windows .ico file.
#ifndef AUTORUN_TOOLS_AUTORUN_DISC_ICON_FILE_H
#define AUTORUN_TOOLS_AUTORUN_DISC_ICON_FILE_H

#include <string>

namespace autorun::disc {

// True when the file is an icon file Windows shows (header, type 1, at
// least one image, its directory within the file); else false with *why.
bool IsIconFile(const std::string& path, std::string* why);

}  // namespace autorun::disc

#endif
