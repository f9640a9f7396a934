// autorun-disc import ART_DIR DISC_DIR [--no-dither] [--language LANG]
#include <cstdio>

#include "arguments.h"
#include "commands.h"
#include "disc_files.h"
#include "import.h"

namespace autorun::disc {

// Reads all the artwork before writing any picture, so that a problem in one file does not leave
// the disc with a half-imported set.
int RunImport(const std::vector<std::string>& args) {
    const Command& command = FindCommand("import");
    Arguments parsed;
    std::string error;
    if (!ParseArguments(args, {"--language"}, {"--dither", "--no-dither"}, &parsed, &error))
        return UsageError(command, error);
    if (parsed.help) {
        PrintHelp(command);
        return kExitOk;
    }
    if (parsed.positional.size() != 2) return UsageError(command, "expected ART_DIR and DISC_DIR");
    if (parsed.Has("--dither") && parsed.Has("--no-dither"))
        return UsageError(command, "--dither or --no-dither, not both");
    // An explicit option wins over kDitherByDefault: --dither turns it on, --no-dither turns it
    // off, and with neither the default decides. The two together were refused above.
    const bool dither = parsed.Has("--dither") || (kDitherByDefault && !parsed.Has("--no-dither"));
    const std::string& art_dir = parsed.positional[0];
    const std::string& disc = parsed.positional[1];
    if (!IsDirectory(art_dir)) {
        std::fprintf(stderr, "autorun-disc import: %s is not a directory\n", art_dir.c_str());
        return kExitUsage;
    }
    const std::string language = parsed.Get("--language");
    // Has is asked rather than whether the value is empty, so a name given as an empty string is
    // judged as well.
    if (parsed.Has("--language") && !IsLanguageName(language))
        return UsageError(command, "--language takes a language folder's name (de, pt-br), not " + language);
    // The pictures the disc's menu.ini names, if it has one already (and
    // the language's, for a language).
    const DiscLayout layout = LayoutOfDisc(disc, nullptr, language);
    std::vector<std::string> problems;
    // Without --language this imports the disc's own pictures. For a language the reader also gets
    // the disc, next to the artwork and the layout.
    const std::vector<Artwork> art = language.empty() ? ReadArtwork(art_dir, layout, &problems)
                                                      : ReadLanguageArtwork(art_dir, disc, layout, &problems);
    if (!problems.empty()) {
        // Every problem is listed, one to a line, so the artwork can be put right in one go rather
        // than one run for each fault.
        for (const std::string& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
        std::fprintf(stderr, "autorun-disc import: %zu problems with the artwork; nothing written\n",
                     problems.size());
        return kExitProblems;
    }
    // Gets the same layout the artwork was read with, so the pictures read and the pictures
    // written follow one description.
    const ImportResult result = WritePictures(art, layout, disc, dither);
    if (!result.ok) {
        std::fprintf(stderr, "autorun-disc import: %s\n", result.error.c_str());
        return kExitProblems;
    }
    std::printf("%s: %zu pictures on one colour table of %d colours (quantiser's mean square error %.2f)\n",
                disc.c_str(), art.size(), result.colours, result.quantise_error);
    return kExitOk;
}

}  // namespace autorun::disc
