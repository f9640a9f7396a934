#include "kit_menus.h"

#include <filesystem>

#include "disc_files.h"

namespace autorun::disc {

namespace fs = std::filesystem;

std::string KitShareDir(std::string* error) {
    std::error_code ec;
    const fs::path self = fs::canonical("/proc/self/exe", ec);
    if (ec) {
        *error = "cannot tell where this program lies: " + ec.message();
        return "";
    }
    const fs::path share = (self.parent_path().parent_path() / "share" / "autorun").lexically_normal();
    if (!IsDirectory(share.string())) {
        *error = "the kit's menus are not beside this program (no " + share.string() +
                 "); use the autorun-disc of an installed or unpacked kit";
        return "";
    }
    return share.string();
}

KitMenu KitMenuFor(const std::string& share_dir, MenuSystem system) {
    if (system == MenuSystem::Linux)
        return {system, JoinPath(share_dir, "linux"), "autorun-menu", "Linux menu"};
    return {system, JoinPath(share_dir, "windows"), "AUTORUN.EXE", "Windows menu"};
}

bool ParseSystems(const std::string& text, std::vector<MenuSystem>* systems) {
    if (text == "linux")
        *systems = {MenuSystem::Linux};
    else if (text == "windows")
        *systems = {MenuSystem::Windows};
    else if (text == "both")
        *systems = {MenuSystem::Linux, MenuSystem::Windows};
    else
        return false;
    return true;
}

}  // namespace autorun::disc
