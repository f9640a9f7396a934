// autorun-disc check DISC_DIR
#include <cstdio>

#include "arguments.h"
#include "check.h"
#include "check_languages.h"
#include "commands.h"
#include "disc_files.h"

namespace autorun::disc {

// Gathers the findings about the disc and its languages in one report on stdout; complaints about
// the call itself go to stderr.
int RunCheck(const std::vector<std::string>& args) {
    const Command& command = FindCommand("check");
    Arguments parsed;
    std::string error;
    if (!ParseArguments(args, {}, {}, &parsed, &error)) return UsageError(command, error);
    if (parsed.help) {
        PrintHelp(command);
        return kExitOk;
    }
    if (parsed.positional.size() != 1) return UsageError(command, "expected one DISC_DIR");
    const std::string disc = parsed.positional[0];
    if (!IsDirectory(disc)) {
        std::fprintf(stderr, "autorun-disc check: %s is not a directory\n", disc.c_str());
        return kExitUsage;
    }
    std::vector<IgnoredSetting> ignored;
    // The layout comes first because reading it also collects the ignored settings, which
    // CheckDisc takes as input.
    const DiscLayout layout = LayoutOfDisc(disc, &ignored);
    Findings findings = CheckDisc(disc, layout, ignored);
    // Adds to the same findings, so an error in a language counts towards the exit status below.
    CheckLanguages(disc, &findings);
    findings.Print(stdout, disc, FindPrograms(disc, layout).Describe());
    return findings.errors() > 0 ? kExitProblems : kExitOk;
}

}  // namespace autorun::disc
