// autorun-disc preview DISC_DIR OUT.png [--display palette] [--states DIR] [--program FILE]
//                      [--language LANG]
#include <cstdio>

#include "arguments.h"
#include "commands.h"
#include "disc_files.h"
#include "preview.h"

namespace autorun::disc {

// Turns the command line into PreviewOptions and leaves the drawing to Preview. An unknown
// display, a missing disc folder and a bad language name are all refused before that call.
int RunPreview(const std::vector<std::string>& args) {
    const Command& command = FindCommand("preview");
    Arguments parsed;
    std::string error;
    if (!ParseArguments(args, {"--display", "--states", "--program", "--language"}, {}, &parsed, &error))
        return UsageError(command, error);
    if (parsed.help) {
        PrintHelp(command);
        return kExitOk;
    }
    if (parsed.positional.size() != 2) return UsageError(command, "expected DISC_DIR and OUT.png");
    // The default goes through the same test as a given value, so past that test the display is
    // one of two words and a single bool can carry the choice.
    const std::string display = parsed.Get("--display", "truecolor");
    if (display != "palette" && display != "truecolor")
        return UsageError(command, "--display takes palette or truecolor, not " + display);
    PreviewOptions options;
    options.disc = parsed.positional[0];
    options.sheet = parsed.positional[1];
    // Both stay empty when not given.
    options.states_dir = parsed.Get("--states");
    options.program = parsed.Get("--program");
    options.palette_display = display == "palette";
    if (!IsDirectory(options.disc)) {
        std::fprintf(stderr, "autorun-disc preview: %s is not a directory\n", options.disc.c_str());
        return kExitUsage;
    }
    // One language, or the disc's own menu followed by every language's.
    if (parsed.Has("--language")) {
        const std::string language = parsed.Get("--language");
        if (!IsLanguageName(language))
            return UsageError(command,
                              "--language takes a language folder's name (de, pt-br), not " + language);
        // The list holds just this one name, so the disc's other languages are not passed on.
        options.languages = {language};
    } else {
        // On a disc without languages the list stays empty, which leaves the disc's own menu
        // alone.
        for (const std::string& language : LanguagesOfDisc(options.disc))
            options.languages.push_back(language);
    }
    // The one step that can fail for reasons other than the arguments, hence kExitProblems rather
    // than a usage error.
    if (!Preview(options, &error)) {
        std::fprintf(stderr, "autorun-disc preview: %s\n", error.c_str());
        return kExitProblems;
    }
    return kExitOk;
}

}  // namespace autorun::disc
