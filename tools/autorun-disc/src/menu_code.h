// The program's own code, run inside the tool: the BMP reader with its
// messages (the picture loader), the sound player's verdict, on a headless
// Win32 session.
#ifndef AUTORUN_TOOLS_AUTORUN_DISC_MENU_CODE_H
#define AUTORUN_TOOLS_AUTORUN_DISC_MENU_CODE_H

#include <picture_loader.h>

#include <string>

namespace autorun::disc {

using picture_loader::LoadedPicture;
using picture_loader::StartMenuCode;

// Loads the picture as the menu does (CDIBitmap::Load).
LoadedPicture LoadPicture(const std::string& host_path);

// True when the menu's PlaySound plays the file itself rather than the
// system's default sound.
bool SoundPlays(const std::string& host_path);

}  // namespace autorun::disc

#endif
