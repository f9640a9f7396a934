// The program's own code, run inside the tool: the BMP reader with its
// messages, the sound player's verdict, on a headless Win32 session.
#ifndef AUTORUN_TOOLS_AUTORUN_DISC_MENU_CODE_H
#define AUTORUN_TOOLS_AUTORUN_DISC_MENU_CODE_H

#include <memory>
#include <string>

class CDIBitmap;

namespace autorun::disc {

// Starts the headless session the imaging code needs (once).
void StartMenuCode();

struct LoadedPicture {
    std::unique_ptr<CDIBitmap> bitmap;  // null when refused
    std::string refusal;                // the reader's message, or why not
};
// Loads the picture as the menu does (CDIBitmap::Load).
LoadedPicture LoadPicture(const std::string& host_path);

// True when the menu's PlaySound plays the file itself rather than the
// system's default sound.
bool SoundPlays(const std::string& host_path);

// Where the reader's message boxes go; the tool's application object
// forwards them here.
void NoteMessageBox(const std::string& text);

}  // namespace autorun::disc

#endif
