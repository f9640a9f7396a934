// The Win32 subset that autorun and its framework use, for hosts without Win32.
//
// Names, types, values and behaviour follow the documented Win32 API (ANSI
// character set, 64-bit data model as on Win64). On Windows the real system
// header is used instead and this directory is not on the include path, so
// nothing may be added here that Win32 itself does not have. As the real
// windows.h, this one only brings in the headers that declare the API.
#ifndef AUTORUN_PLATFORM_WINDOWS_H
#define AUTORUN_PLATFORM_WINDOWS_H

#include <windef.h>
#include <winbase.h>
#include <wingdi.h>
#include <winuser.h>
#include <winnls.h>
// Sound and shell come along unless the including file asks for the lean set.
#ifndef WIN32_LEAN_AND_MEAN
#include <mmsystem.h>
#include <shellapi.h>
#endif

#endif
