// autorun-check FILE.bmp...: tells for each picture whether the menu can
// load it, and if not, why. Exit status 0 when all load, 1 otherwise, 2 for
// a usage error. Runs without any display.
#include "check.h"

#include <afxwin.h>

#include <picture_loader.h>

#include <cstdio>

namespace {
autorun::picture_loader::LoaderApp theApp("autorun-check");
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: autorun-check FILE.bmp...\n");
        return 2;
    }
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        autorun::check::Verdict v = autorun::check::CheckBitmap(argv[i]);
        std::printf("%s: %s\n", argv[i], v.text.c_str());
        if (!v.ok) status = 1;
    }
    return status;
}
