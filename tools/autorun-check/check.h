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

// Loads one picture as the menu would (CDIBitmap::Load). The reader's
// message boxes must reach LastMessage (see main.cpp's application).
Verdict CheckBitmap(const std::string& path);

// The text of the last message box since the previous call, then cleared.
std::string TakeLastMessage();
void SetLastMessage(const std::string& text);

}  // namespace autorun::check

#endif
