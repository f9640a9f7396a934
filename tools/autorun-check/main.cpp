// autorun-check FILE.bmp...: tells for each picture whether the menu can
// load it, and if not, why. Exit status 0 when all load, 1 otherwise, 2 for
// a usage error. Runs without any display.
#include "check.h"

#include <afxwin.h>

#include <platform/headless.h>

#include <cstdio>

namespace {

// The reader reports through message boxes; here they become the verdict.
class CheckApp : public CWinApp {
public:
    CheckApp() : CWinApp("autorun-check") {}
    int DoMessageBox(LPCTSTR lpszPrompt, UINT, UINT) override {
        autorun::check::SetLastMessage(lpszPrompt != NULL ? lpszPrompt : "");
        return IDOK;
    }
};
CheckApp theApp;

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: autorun-check FILE.bmp...\n");
        return 2;
    }
    // Palettes need a Win32 session; an in-memory screen is all it takes.
    autorun::platform::InstallHeadless();
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        autorun::check::Verdict v = autorun::check::CheckBitmap(argv[i]);
        std::printf("%s: %s\n", argv[i], v.text.c_str());
        if (!v.ok) status = 1;
    }
    return status;
}
