/*
 * Finds the kit's menu folder from the place of the running program, and describes the menu for a
 * given system. KitShareDir asks ProgramFile for the resolved path, which falls back on the name
 * stored by SetProgramName, so that call has to come first. KitMenuFor merely joins names; it does
 * not look whether the folder or program exists.
 */
#include "kit_menus.h"

#include <cstdlib>
#include <filesystem>

#include "disc_files.h"

namespace autorun::disc {

namespace fs = std::filesystem;

namespace {

std::string g_program_name;

// This program's file: as the system tells it, else from argv[0] (a path,
// or a name searched on PATH).
fs::path ProgramFile(std::error_code& ec) {
    fs::path self = fs::canonical("/proc/self/exe", ec);
    // With no stored name the failure stays in ec, and KitShareDir turns it into its message.
    if (!ec || g_program_name.empty()) return self;
    if (g_program_name.find('/') != std::string::npos) return fs::canonical(g_program_name, ec);
    const char* path = std::getenv("PATH");
    std::string dirs = path != nullptr ? path : "";
    // The bound is <= so that empty entries count as the current folder: "/usr/bin:" has size 9,
    // and start = 9 still gets its turn.
    for (size_t start = 0; start <= dirs.size();) {
        const size_t colon = dirs.find(':', start);
        const std::string dir =
            dirs.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
        const std::string candidate = JoinPath(dir.empty() ? "." : dir, g_program_name);
        if (IsExecutable(candidate)) return fs::canonical(candidate, ec);
        if (colon == std::string::npos) break;
        start = colon + 1;
    }
    // Nothing on PATH matched: ec still holds the /proc failure, so the caller does not take the
    // empty path for a result.
    return self;
}

}  // namespace

void SetProgramName(const std::string& argv0) {
    g_program_name = argv0;
}

std::string KitShareDir(std::string* error) {
    std::error_code ec;
    const fs::path self = ProgramFile(ec);
    if (ec) {
        *error = "cannot tell where this program lies: " + ec.message();
        return "";
    }
    // Two steps up drop the file name and its folder: /opt/kit/bin/autorun-disc gives
    // /opt/kit/share/autorun.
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

// On false *systems is left as it was.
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
