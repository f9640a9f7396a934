// MessageBox and MessageBeep: the backend shows the box and plays the beep.
#include <windows.h>

#include <platform/backend.h>

using namespace autorun::platform;

int WINAPI MessageBoxA(HWND, LPCSTR text, LPCSTR caption, UINT type) {
    if (CurrentBackend()) CurrentBackend()->MessageBoxShown(text ? text : "", caption ? caption : "Error");
    // There is no one to ask: the affirmative answer of the box's buttons.
    return (type & 0xF) == MB_YESNO ? IDYES : IDOK;
}

BOOL WINAPI MessageBeep(UINT) {
    if (!CurrentBackend()) return FALSE;
    CurrentBackend()->PlayDefaultSound();
    return TRUE;
}
