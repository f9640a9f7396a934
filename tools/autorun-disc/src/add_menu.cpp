#include "add_menu.h"

#include <strings.h>

#include <cstdio>
#include <filesystem>

#include "disc_files.h"
#include "layout.h"
#include "start_files.h"

namespace autorun::disc {

namespace fs = std::filesystem;

namespace {

// Copies one entry of the kit's folder to the disc, replacing what is
// there under that name in any case (a folder wholly, so that nothing of
// an older kit stays in it). The disc's autorun folder holds the
// publisher's pictures and menu.ini: what the kit carries there (the Linux
// menu's libraries) goes into it, entry by entry, and nothing else of it
// is touched.
bool PutEntry(const fs::path& from, const std::string& disc, std::string* error) {
    const std::string name = from.filename().string();
    std::error_code ec;
    if (strcasecmp(name.c_str(), "autorun") == 0 && fs::is_directory(from, ec)) {
        DiscFile data = FindOnDisc(disc, name);
        if (data.found && !IsDirectory(data.host_path)) {
            *error = data.host_path + " is not a folder: the disc's pictures belong in it";
            return false;
        }
        const std::string inside = data.found ? data.host_path : JoinPath(disc, name);
        fs::create_directories(inside, ec);
        for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec))
            if (!PutEntry(it->path(), inside, error)) return false;
        if (ec) {
            *error = "cannot list " + from.string() + ": " + ec.message();
            return false;
        }
        return true;
    }
    for (DiscFile old = FindOnDisc(disc, name); old.found; old = FindOnDisc(disc, name)) {
        fs::remove_all(old.host_path, ec);
        if (ec) {
            *error = "cannot replace " + old.host_path + ": " + ec.message();
            return false;
        }
    }
    const std::string to = JoinPath(disc, name);
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
    if (ec) {
        *error = "cannot copy " + from.string() + " to " + to + ": " + ec.message();
        return false;
    }
    std::fprintf(stderr, "autorun-disc add-menu: put %s\n", to.c_str());
    return true;
}

bool PutStartFile(const std::string& disc, const StartFile& file, std::string* error) {
    const DiscFile there = FindOnDisc(disc, file.name);
    if (there.found && !IsKitStartFile(there.host_path, file)) {
        std::fprintf(stderr, "autorun-disc add-menu: keeping the disc's own %s\n", there.host_path.c_str());
        return true;
    }
    std::error_code ec;
    if (there.found) fs::remove(there.host_path, ec);
    if (!WriteStartFile(JoinPath(disc, file.name), file, error)) return false;
    std::fprintf(stderr, "autorun-disc add-menu: put %s\n", JoinPath(disc, file.name).c_str());
    return true;
}

}  // namespace

bool AddMenus(const std::string& disc, const std::string& share_dir, const std::vector<MenuSystem>& systems,
              std::string* error) {
    // Every menu asked for must be in the kit before anything is touched.
    std::vector<KitMenu> menus;
    for (MenuSystem system : systems) {
        const KitMenu menu = KitMenuFor(share_dir, system);
        if (!IsRegularFile(JoinPath(menu.folder, menu.program))) {
            *error = "the kit has no " + std::string(menu.describe) + " (" +
                     JoinPath(menu.folder, menu.program) + ")";
            return false;
        }
        menus.push_back(menu);
    }
    const DiscLayout layout = LayoutOfDisc(disc);
    std::error_code ec;
    for (const KitMenu& menu : menus) {
        for (fs::directory_iterator it(menu.folder, ec), end; !ec && it != end; it.increment(ec))
            if (!PutEntry(it->path(), disc, error)) return false;
        if (ec) {
            *error = "cannot list " + menu.folder + ": " + ec.message();
            return false;
        }
        const StartFile start = menu.system == MenuSystem::Linux
                                    ? AutostartFile(layout)
                                    : AutorunInfFile(layout.windows_program, kDefaultLabel, "");
        if (!PutStartFile(disc, start, error)) return false;
    }
    return true;
}

}  // namespace autorun::disc
