// National language support: the user's language and what a locale is
// called. windows.h brings it in, as the real header does.
#ifndef AUTORUN_PLATFORM_WINNLS_H
#define AUTORUN_PLATFORM_WINNLS_H

#include <windef.h>

typedef DWORD LCTYPE;

#define LOCALE_SISO639LANGNAME 0x00000059
#define LOCALE_SISO3166CTRYNAME 0x0000005A

// The language of the user's interface. On this platform it is read as
// desktop programs read it: LANGUAGE (its first entry), then LC_ALL,
// LC_MESSAGES and LANG; the C and POSIX locales, or none, give the
// invariant locale's language.
LANGID WINAPI GetUserDefaultUILanguage(void);
// Only LOCALE_SISO639LANGNAME and LOCALE_SISO3166CTRYNAME. The number of
// characters written with the terminating null, or needed when cchData
// is 0; 0 with the last error set when the locale or type is unknown or
// the buffer too small.
int WINAPI GetLocaleInfoA(LCID Locale, LCTYPE LCType, LPSTR lpLCData, int cchData);
#define GetLocaleInfo GetLocaleInfoA

#endif
