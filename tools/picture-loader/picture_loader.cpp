/*
 * Loads a picture through CDIBitmap and reports either the bitmap or a reason, which travels from
 * DoMessageBox to LoadPicture in g_message.
 */
#include "picture_loader.h"

#include <platform/headless.h>

namespace autorun::picture_loader {

namespace {
std::string g_message;
bool g_started = false;
}  // namespace

int LoaderApp::DoMessageBox(LPCTSTR lpszPrompt, UINT, UINT) {
    g_message = lpszPrompt != NULL ? lpszPrompt : "";
    return IDOK;
}

void StartMenuCode() {
    if (g_started) return;
    autorun::platform::InstallHeadless();
    g_started = true;
}

LoadedPicture LoadPicture(const std::string& host_path, const std::string& unopened) {
    StartMenuCode();
    // Without this, a message left by an earlier picture could be given as the reason for this
    // one.
    g_message.clear();
    LoadedPicture result;
    auto bitmap = std::make_unique<CDIBitmap>();
    if (bitmap->Load(host_path.c_str())) {
        result.bitmap = std::move(bitmap);
        return result;
    }
    result.refusal = g_message.empty() ? unopened : g_message;
    return result;
}

}  // namespace autorun::picture_loader
