// autorun-disc new DIR --title TEXT [--system windows|linux|both]
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "add_menu.h"
#include "arguments.h"
#include "commands.h"
#include "disc_files.h"
#include "new_disc.h"

namespace autorun::disc {

namespace fs = std::filesystem;

// Makes a disc folder in a fixed order: validate everything, find the kit's menus, write menu.ini,
// then add the menus. DIR must be absent or an empty folder, and the clean-up at the end relies on
// that.
int RunNew(const std::vector<std::string>& args) {
    const Command& command = FindCommand("new");
    Arguments parsed;
    std::string error;
    if (!ParseArguments(args, {"--title", "--system"}, {}, &parsed, &error))
        return UsageError(command, error);
    if (parsed.help) {
        PrintHelp(command);
        return kExitOk;
    }
    if (parsed.positional.size() != 1) return UsageError(command, "expected one DIR");
    if (!parsed.Has("--title")) return UsageError(command, "--title TEXT is needed");
    const std::string title = parsed.Get("--title");
    if (const std::string problem = TitleProblem(title); !problem.empty())
        return UsageError(command, problem);
    std::vector<MenuSystem> systems;
    if (!ParseSystems(parsed.Get("--system", "both"), &systems))
        return UsageError(command,
                          "--system is windows, linux or both, not '" + parsed.Get("--system") + "'");
    const std::string& dir = parsed.positional[0];
    std::error_code ec;
    // symlink_status looks at the link itself, so a dangling link at DIR counts as being there.
    // is_empty gives false when it fails, so a folder that cannot be listed is refused as well.
    if (fs::exists(fs::symlink_status(dir, ec)) && !(IsDirectory(dir) && fs::is_empty(dir, ec))) {
        std::fprintf(stderr, "autorun-disc new: %s is there already and not an empty folder\n", dir.c_str());
        return kExitProblems;
    }
    // The kit's menus first, so that nothing is made without them.
    const std::string share = KitShareDir(&error);
    if (share.empty()) {
        std::fprintf(stderr, "autorun-disc new: %s\n", error.c_str());
        return kExitProblems;
    }
    // Creates DIR and autorun on the way to bmps. The error code is looked at only after the write
    // below, so one message covers both steps.
    fs::create_directories(JoinPath(dir, "autorun/bmps"), ec);
    const std::string ini = JoinPath(dir, "autorun/menu.ini");
    std::ofstream out(ini, std::ios::binary | std::ios::trunc);
    out << NewMenuIni(title);
    // Closing flushes the buffered text, so a full disk shows up in the test of out that follows.
    out.close();
    if (ec || !out) {
        std::fprintf(stderr, "autorun-disc new: cannot write %s\n", ini.c_str());
        return kExitProblems;
    }
    // On failure everything inside DIR is removed, which is right only because it was found empty
    // or absent above. DIR itself stays. The loop reports through ec, so the message in error
    // survives until it is printed.
    if (!AddMenus(dir, share, systems, &error)) {
        // The folder was empty: leave no half-made disc in it.
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
            fs::remove_all(*it, ec);
        std::fprintf(stderr, "autorun-disc new: %s\n", error.c_str());
        return kExitProblems;
    }
    std::printf("%s: a new disc; next: autorun-disc template --disc %s ART_DIR\n", dir.c_str(), dir.c_str());
    return kExitOk;
}

}  // namespace autorun::disc
