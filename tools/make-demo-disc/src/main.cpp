// make-demo-disc OUTDIR [--font BOLD.ttf] [--font-regular REGULAR.ttf]
// Writes the demo disc's pictures, sound, menu.ini and stand-in installers.
#include <cstdio>
#include <cstring>
#include <string>

#include "disc.h"

// Exit status is 0 for success or help, 1 when building the disc fails and 2 for wrong usage.
int main(int argc, char** argv) {
    autorun::demodisc::DiscOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option takes the next argument as it stands, even one starting with a dash. As the
        // last argument it has no value and falls through to the error branch.
        if ((arg == "--font" || arg == "--font-regular") && i + 1 < argc) {
            (arg == "--font" ? options.boldFont : options.regularFont) = argv[++i];
        } else if (arg == "-h" || arg == "--help") {
            std::printf("usage: %s OUTDIR [--font BOLD.ttf] [--font-regular REGULAR.ttf]\n", argv[0]);
            return 0;
        } else if (!arg.empty() && arg[0] != '-' && options.outDir.empty()) {
            // Only the first plain argument becomes the output directory; a second one is reported
            // as unexpected.
            options.outDir = arg;
        } else {
            std::fprintf(stderr, "make-demo-disc: unexpected argument '%s'\n", argv[i]);
            return 2;
        }
    }
    if (options.outDir.empty()) {
        std::fprintf(stderr, "usage: %s OUTDIR [--font BOLD.ttf] [--font-regular REGULAR.ttf]\n", argv[0]);
        return 2;
    }
    const autorun::demodisc::DiscResult r = autorun::demodisc::BuildDisc(options);
    if (!r.ok) {
        std::fprintf(stderr, "make-demo-disc: %s\n", r.error.c_str());
        return 1;
    }
    return 0;
}
