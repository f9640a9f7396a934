// The part of the Win32 shell header (shellapi.h, SHELL32) that autorun
// uses: ShellExecute. windows.h includes it, as the real one does.
#ifndef AUTORUN_PLATFORM_SHELLAPI_H
#define AUTORUN_PLATFORM_SHELLAPI_H

#include <windef.h>

// ShellExecute returns a value above 32 when it started the file; these are
// some of its failure values.
#define SE_ERR_FNF 2
#define SE_ERR_PNF 3
#define SE_ERR_ACCESSDENIED 5
#define SE_ERR_OOM 8
#define SE_ERR_NOASSOC 31
HINSTANCE WINAPI ShellExecuteA(HWND hwnd, LPCSTR lpOperation, LPCSTR lpFile, LPCSTR lpParameters,
                               LPCSTR lpDirectory, INT nShowCmd);
#define ShellExecute ShellExecuteA

#endif
