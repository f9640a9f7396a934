// FindWindow, and the windows of other processes it can return: those the
// backend finds on a desktop shared with them, which SetForegroundWindow
// can bring to the front and nothing else knows.
#include "user32/window_find.h"

#include "user32/window_class.h"
#include "user32/window_create.h"
#include "user32/window_system.h"

#include "shared/handle_sequence.h"
#include "shared/session.h"

#include <cctype>

using namespace autorun::platform;
using namespace autorun::platform::win;

namespace {

bool SameText(const std::string& a, const char* b) {
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return i == a.size() && b[i] == '\0';
}

// The handle standing for another process's window, the same at every find.
HWND DesktopWindowHandle(uint64_t id) {
    auto& known = WindowSystem().desktop_windows;
    for (const auto& [handle, known_id] : known)
        if (known_id == id) return reinterpret_cast<HWND>(handle);
    const uintptr_t h = NextHandleValue();
    known[h] = id;
    return reinterpret_cast<HWND>(h);
}

}  // namespace

namespace autorun::platform::win {

bool RaiseDesktopWindow(HWND hwnd) {
    const auto& known = WindowSystem().desktop_windows;
    auto it = known.find(reinterpret_cast<uintptr_t>(hwnd));
    return it != known.end() && CurrentBackend() && CurrentBackend()->RaiseDesktopWindow(it->second);
}

}  // namespace autorun::platform::win

HWND WINAPI FindWindowA(LPCSTR class_name, LPCSTR window_name) {
    if (!CurrentBackend()) return nullptr;
    // The class by name: a registered class's own, or "#NNNNN" for an atom
    // (the system's classes are named so).
    const WindowClass* cls = class_name ? FindClass(class_name) : nullptr;
    std::string name;
    if (class_name) {
        name = cls                          ? cls->name
               : IS_INTRESOURCE(class_name) ? "#" + std::to_string(LOWORD(class_name))
                                            : std::string(class_name);
    }
    if (!class_name || cls) {
        const Window* desktop = Desktop();
        // From the top of the z-order down.
        for (auto it = desktop->children.rbegin(); it != desktop->children.rend(); ++it) {
            const Window* w = FindWindowByHandle(*it);
            if (w && (!cls || w->cls == cls) && (!window_name || SameText(w->text, window_name))) return *it;
        }
    }
    const std::string title = window_name ? window_name : "";
    const uint64_t id = CurrentBackend()->FindDesktopWindow(name, window_name ? &title : nullptr);
    return id ? DesktopWindowHandle(id) : nullptr;
}
