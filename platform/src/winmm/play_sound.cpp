// PlaySound. Sounds always play asynchronously on the backend and a new
// request cuts off the one playing, so PlaySound returns at once whatever
// the flags say.
#include "shared/session.h"
#include "shared/win32_path.h"

using namespace autorun::platform;

BOOL WINAPI PlaySoundA(LPCSTR name, HMODULE, DWORD flags) {
    Backend* b = CurrentBackend();
    if (!b) return FALSE;
    if (!name) {
        b->StopSound();
        return TRUE;
    }
    // Names are file names here: there are no sound aliases or resources.
    const ResolvedPath p = ResolveWin32Path(name);
    if (const Wave* wave = p.exists ? Waves().Load(p.host) : nullptr) {
        b->PlayWave(p.host, *wave);
        return TRUE;
    }
    if (!(flags & SND_NODEFAULT)) b->PlayDefaultSound();
    return FALSE;
}
