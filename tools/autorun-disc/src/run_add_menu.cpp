// autorun-disc add-menu DISC_DIR [--system windows|linux|both]
#include <cstdio>

#include "add_menu.h"
#include "arguments.h"
#include "commands.h"
#include "disc_files.h"

namespace autorun::disc {

// Turns the command line into a call of AddMenus. Mistakes in the arguments end in UsageError or
// kExitUsage, failures of the work itself in kExitProblems.
int RunAddMenu(const std::vector<std::string>& args) {
    const Command& command = FindCommand("add-menu");
    Arguments parsed;
    std::string error;
    if (!ParseArguments(args, {"--system"}, {}, &parsed, &error)) return UsageError(command, error);
    // Help comes before the count of positional arguments, so asking for it needs no DISC_DIR.
    if (parsed.help) {
        PrintHelp(command);
        return kExitOk;
    }
    if (parsed.positional.size() != 1) return UsageError(command, "expected one DISC_DIR");
    std::vector<MenuSystem> systems;
    if (!ParseSystems(parsed.Get("--system", "both"), &systems))
        return UsageError(command,
                          "--system is windows, linux or both, not '" + parsed.Get("--system") + "'");
    const std::string& disc = parsed.positional[0];
    if (!IsDirectory(disc)) {
        std::fprintf(stderr, "autorun-disc add-menu: %s is not a directory\n", disc.c_str());
        return kExitUsage;
    }
    const std::string share = KitShareDir(&error);
    // AddMenus is not called without a share directory. Both calls report through the same error
    // string, so one message serves either failure.
    if (share.empty() || !AddMenus(disc, share, systems, &error)) {
        std::fprintf(stderr, "autorun-disc add-menu: %s\n", error.c_str());
        return kExitProblems;
    }
    return kExitOk;
}

}  // namespace autorun::disc
