/*
 * Runs the menu's own picture and sound code on a headless session that is installed on first use,
 * with the reader's message text passed back through one shared string.
 */
#include "menu_code.h"

#include <dibitmap.h>
#include <platform/headless.h>

namespace autorun::disc {

namespace {
std::string g_message;
bool g_started = false;
}  // namespace

void NoteMessageBox(const std::string& text) {
    g_message = text;
}

void StartMenuCode() {
    if (g_started) return;
    autorun::platform::InstallHeadless();
    g_started = true;
}

LoadedPicture LoadPicture(const std::string& host_path) {
    StartMenuCode();
    // A message left from an earlier picture would otherwise be reported as this one's refusal.
    g_message.clear();
    LoadedPicture result;
    auto bitmap = std::make_unique<CDIBitmap>();
    if (bitmap->Load(host_path.c_str())) {
        result.bitmap = std::move(bitmap);
        return result;
    }
    // Load is silent only when the file cannot be opened.
    result.refusal = g_message.empty() ? "cannot be opened" : g_message;
    return result;
}

bool SoundPlays(const std::string& host_path) {
    StartMenuCode();
    const BOOL played = PlaySound(host_path.c_str(), NULL, SND_FILENAME | SND_ASYNC | SND_NODEFAULT);
    // A null name stops the sound that SND_ASYNC left playing.
    PlaySound(NULL, NULL, 0);
    return played == TRUE;
}

}  // namespace autorun::disc
