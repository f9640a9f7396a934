// The system the program runs on, for programs that choose between files
// made for each one (a disc's Windows and Linux installers).
#ifndef AUTORUN_FRAMEWORK_AFX_SYSTEM_H
#define AUTORUN_FRAMEWORK_AFX_SYSTEM_H

#include <windows.h>

// "Windows" on Windows (and Wine), "Linux" on our Win32 layer for Linux.
LPCTSTR AfxGetSystemName();

#endif
