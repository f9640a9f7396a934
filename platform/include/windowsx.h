// Message crackers of the Win32 API's windowsx.h: the signed pointer
// coordinates packed into a mouse message's lParam.
#ifndef AUTORUN_PLATFORM_WINDOWSX_H
#define AUTORUN_PLATFORM_WINDOWSX_H

#include <windows.h>

#define GET_X_LPARAM(lp) ((int)(short)LOWORD(lp))
#define GET_Y_LPARAM(lp) ((int)(short)HIWORD(lp))

#endif
