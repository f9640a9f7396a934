// The part of the Win32 multimedia header (mmsystem.h, WINMM) that autorun
// uses: PlaySound. windows.h includes it, as the real one does.
#ifndef AUTORUN_PLATFORM_MMSYSTEM_H
#define AUTORUN_PLATFORM_MMSYSTEM_H

#include <windef.h>

#define SND_SYNC 0x0000
#define SND_ASYNC 0x0001
#define SND_NODEFAULT 0x0002
#define SND_MEMORY 0x0004
#define SND_LOOP 0x0008
#define SND_NOSTOP 0x0010
#define SND_PURGE 0x0040
#define SND_FILENAME 0x00020000L
BOOL WINAPI PlaySoundA(LPCSTR pszSound, HMODULE hmod, DWORD fdwSound);
#define PlaySound PlaySoundA

#endif
