// autorun-disc: the tools for making a disc of one's own: check, preview,
// import, template, master, and putting the menus on a disc.
#include <afxwin.h>

#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "commands.h"
#include "kit_menus.h"
#include "menu_code.h"

namespace {

// The imaging code reports through message boxes; check reads them.
autorun::picture_loader::LoaderApp theApp("autorun-disc");

void PrintOverview(std::FILE* out) {
    std::fprintf(out,
                 "usage: autorun-disc COMMAND ARGS... (autorun-disc COMMAND --help for more)\n"
                 "       autorun-disc --version\n\n");
    for (const auto& c : autorun::disc::Commands())
        std::fprintf(out, "  %-9s %s\n            %s %s\n", c.name, c.summary, c.name, c.usage);
}

}  // namespace

int main(int argc, char** argv) {
    // Stored before a command runs, since the search for the kit's folder may need it.
    if (argc > 0) autorun::disc::SetProgramName(argv[0]);
    if (argc < 2) {
        // A missing command is an error, so the list goes to stderr with kExitUsage; when asked
        // for, it goes to stdout with kExitOk.
        PrintOverview(stderr);
        return autorun::disc::kExitUsage;
    }
    const std::string name = argv[1];
    if (name == "--version") {
        std::printf("autorun-disc %s\n", AUTORUN_VERSION);
        return autorun::disc::kExitOk;
    }
    if (name == "--help" || name == "-h" || name == "help") {
        PrintOverview(stdout);
        return autorun::disc::kExitOk;
    }
    for (const auto& c : autorun::disc::Commands()) {
        // The command gets what follows its name; argc is at least 2 here, so with no further
        // arguments the range is empty, not out of bounds.
        if (name == c.name)
            return autorun::disc::RunCommand(c, std::vector<std::string>(argv + 2, argv + argc));
    }
    std::fprintf(stderr, "autorun-disc: unknown command '%s'\n", name.c_str());
    PrintOverview(stderr);
    return autorun::disc::kExitUsage;
}
