// MessageBox and MessageBeep: the backend shows the box and plays the beep.
#include "user32/window_system.h"

using namespace autorun::platform;
using namespace autorun::platform::win;

int WINAPI MessageBoxA(HWND, LPCSTR text, LPCSTR caption, UINT type) {
    if (InstalledBackend())
        InstalledBackend()->MessageBoxShown(text ? text : "", caption ? caption : "Error");
    // There is no one to ask: the affirmative answer of the box's buttons.
    return (type & 0xF) == MB_YESNO ? IDYES : IDOK;
}

BOOL WINAPI MessageBeep(UINT) {
    if (!InstalledBackend()) return FALSE;
    InstalledBackend()->PlayDefaultSound();
    return TRUE;
}
