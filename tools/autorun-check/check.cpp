/*
 * Loads one bitmap and turns the outcome into a one-line verdict, taking the reason for a refusal
 * from a shared string that is filled during the load.
 */
#include "check.h"

#include <dibitmap.h>

namespace autorun::check {

namespace {
std::string g_lastMessage;
}

std::string TakeLastMessage() {
    std::string text;
    text.swap(g_lastMessage);
    return text;
}

void SetLastMessage(const std::string& text) {
    g_lastMessage = text;
}

Verdict CheckBitmap(const std::string& path) {
    // Drops a message left by an earlier load, which would otherwise be given as this file's
    // reason.
    TakeLastMessage();
    CDIBitmap bmp;
    Verdict v;
    if (bmp.Load(path.c_str())) {
        v.ok = true;
        v.text = "OK " + std::to_string(bmp.GetWidth()) + "x" + std::to_string(bmp.GetHeight()) + " " +
                 std::to_string(bmp.GetNumColors()) + " colours";
        return v;
    }
    // Load is silent only when the file cannot be opened.
    std::string message = TakeLastMessage();
    v.text = "REFUSED " + (message.empty() ? std::string("cannot open file") : message);
    return v;
}

}  // namespace autorun::check
