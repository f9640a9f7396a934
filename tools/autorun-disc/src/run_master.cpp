// autorun-disc master DISC_DIR OUT.iso [--label NAME] [--icon FILE.ico] [--sign CERT --key KEY]
#include <cstdio>

#include "arguments.h"
#include "check.h"
#include "commands.h"
#include "disc_files.h"
#include "master.h"
#include "output_files.h"
#include "start_files.h"

namespace autorun::disc {

// Goes from cheap checks to costly work: the options, then the two paths, then the check of the
// disc, and only then the image. An error at any stage returns before the next one starts.
int RunMaster(const std::vector<std::string>& args) {
    const Command& command = FindCommand("master");
    Arguments parsed;
    std::string error;
    if (!ParseArguments(args, {"--label", "--icon", "--sign", "--key", "--key-pass-file", "--key-pass-env"},
                        {}, &parsed, &error))
        return UsageError(command, error);
    if (parsed.help) {
        PrintHelp(command);
        return kExitOk;
    }
    if (parsed.positional.size() != 2) return UsageError(command, "expected DISC_DIR and OUT.iso");
    // Filled in before the options are validated, so the checks below can use its fields. The
    // label is provisional: without --label it is replaced by one made from the disc's title.
    MasterOptions options{parsed.positional[0], parsed.positional[1], parsed.Get("--label", kDefaultLabel),
                          parsed.Get("--icon"),
                          SignOptions{parsed.Get("--sign"), parsed.Get("--key"),
                                      parsed.Get("--key-pass-file"), parsed.Get("--key-pass-env")}};
    // True when exactly one of the two is given; both or neither is fine.
    if (parsed.Has("--sign") != parsed.Has("--key"))
        return UsageError(command, "--sign CERT and --key KEY go together");
    if ((parsed.Has("--key-pass-file") || parsed.Has("--key-pass-env")) && !parsed.Has("--sign"))
        return UsageError(command, "a key's passphrase is for --sign");
    if (parsed.Has("--key-pass-file") && parsed.Has("--key-pass-env"))
        return UsageError(command, "give the passphrase in a file or in the environment, not both");
    // Only a label from the command line is tested here. The one derived from the title is set
    // further down and does not pass through this test.
    if (parsed.Has("--label") && !ValidLabel(options.label))
        return UsageError(command,
                          "the label must be 1 to 32 of A-Z a-z 0-9 _ -, not '" + options.label + "'");
    if (!IsDirectory(options.disc)) {
        std::fprintf(stderr, "autorun-disc master: %s is not a directory\n", options.disc.c_str());
        return kExitUsage;
    }
    // An image inside the folder would become part of the content it is made from.
    if (InsideDirectory(options.iso, options.disc))
        return UsageError(command, "write the image outside the disc's folder, not into " + options.disc);
    // A device, FIFO, directory or link at OUT stays as it is.
    const std::string problem = OutputProblem(options.iso);
    if (!problem.empty()) return UsageError(command, options.iso + " " + problem);
    // Comes after the last usage error, so a mistyped command returns before this step touches
    // anything at the output path.
    if (!ClearPartial(options.iso, &error)) {
        std::fprintf(stderr, "autorun-disc master: %s\n", error.c_str());
        return kExitProblems;
    }
    std::vector<IgnoredSetting> ignored;
    const DiscLayout layout = LayoutOfDisc(options.disc, &ignored);
    if (!parsed.Has("--label")) {
        options.label = LabelFromTitle(layout.title);
        std::fprintf(
            stderr,
            "autorun-disc master: the volume label is %s, from the title (--label NAME gives another)\n",
            options.label.c_str());
    }
    std::fprintf(stderr, "autorun-disc master: checking %s\n", options.disc.c_str());
    // The disc is checked on each run, with no option to skip it. The report is printed only when
    // there are errors; otherwise the findings are dropped and the work goes on.
    const Findings findings = CheckDisc(options.disc, layout, ignored);
    if (findings.errors() > 0) {
        findings.Print(stdout, options.disc, FindPrograms(options.disc, layout).Describe());
        std::fprintf(stderr, "autorun-disc master: refused: check found %d errors in %s\n", findings.errors(),
                     options.disc.c_str());
        return kExitProblems;
    }
    // Works from the layout that was just checked, rather than reading the settings a second time.
    if (!Master(options, layout, &error)) {
        std::fprintf(stderr, "autorun-disc master: %s\n", error.c_str());
        return kExitProblems;
    }
    return kExitOk;
}

}  // namespace autorun::disc
