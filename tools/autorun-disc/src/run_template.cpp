// autorun-disc template OUT_DIR [--disc DISC_DIR [--language LANG]]
#include <cstdio>

#include "arguments.h"
#include "commands.h"
#include "template.h"

namespace autorun::disc {

// Writes the templates for a menu's pictures, either for the built-in layout or for the one a
// given disc describes. The disc is only a source of settings here; the output goes to OUT_DIR.
int RunTemplate(const std::vector<std::string>& args) {
    const Command& command = FindCommand("template");
    Arguments parsed;
    std::string error;
    if (!ParseArguments(args, {"--disc", "--language"}, {"--force"}, &parsed, &error))
        return UsageError(command, error);
    if (parsed.help) {
        PrintHelp(command);
        return kExitOk;
    }
    if (parsed.positional.size() != 1) return UsageError(command, "expected one OUT_DIR");
    // A disc's menu.ini may change the pictures, their sizes and places,
    // and so may a language's.
    const std::string language = parsed.Get("--language");
    // A language's settings belong to a disc, so --language without --disc has nothing to refer
    // to. One message covers that and a bad name.
    if (parsed.Has("--language") && (!IsLanguageName(language) || !parsed.Has("--disc")))
        return UsageError(command, "--language takes a language folder's name (de, pt-br) and needs --disc");
    // Without --disc the default MenuLayout is used. The null pointer means that ignored settings
    // are not collected here, unlike in check and master.
    const DiscLayout layout =
        parsed.Has("--disc") ? LayoutOfDisc(parsed.Get("--disc"), nullptr, language) : MenuLayout();
    if (!WriteTemplates(parsed.positional[0], layout, parsed.Has("--force"), &error)) {
        std::fprintf(stderr, "autorun-disc template: %s\n", error.c_str());
        return kExitProblems;
    }
    std::printf("%s: templates written\n", parsed.positional[0].c_str());
    return kExitOk;
}

}  // namespace autorun::disc
