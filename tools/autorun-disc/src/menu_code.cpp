/*
 * Tries a picture or sound file in the menu's own loader or player and returns the outcome.
 */
#include "menu_code.h"

namespace autorun::disc {

LoadedPicture LoadPicture(const std::string& host_path) {
    return picture_loader::LoadPicture(host_path, "cannot be opened");
}

bool SoundPlays(const std::string& host_path) {
    StartMenuCode();
    const BOOL played = PlaySound(host_path.c_str(), NULL, SND_FILENAME | SND_ASYNC | SND_NODEFAULT);
    // Stops the sound, which SND_ASYNC may have left playing.
    PlaySound(NULL, NULL, 0);
    return played == TRUE;
}

}  // namespace autorun::disc
