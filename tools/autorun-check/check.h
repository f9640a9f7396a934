// The checks of autorun-check, one file at a time, so that a check of a
// whole disc can reuse them.
#ifndef AUTORUN_TOOLS_AUTORUN_CHECK_CHECK_H
#define AUTORUN_TOOLS_AUTORUN_CHECK_CHECK_H

#include <string>

namespace autorun::check {

struct Verdict {
    bool ok = false;
    std::string text;  // "OK 640x480 256 colours" or "REFUSED <why>"
};

// Loads one picture as the menu would (CDIBitmap::Load); the tool's
// application object is a picture_loader::LoaderApp.
Verdict CheckBitmap(const std::string& path);

}  // namespace autorun::check

#endif
