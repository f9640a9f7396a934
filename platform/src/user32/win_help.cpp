// WinHelp, which fails whatever it is asked: no help viewer exists on this
// platform.
#include <windows.h>

BOOL WINAPI WinHelpA(HWND, LPCSTR, UINT, ULONG_PTR) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
}
