// PlaySound. Sounds always play asynchronously on the backend and a new
// request cuts off the one playing, so PlaySound returns at once whatever
// the flags say.
#include "shared/session.h"
#include "shared/win32_path.h"
#include "user32/window_system.h"

using namespace autorun::platform;
using namespace autorun::platform::win;

BOOL WINAPI PlaySoundA(LPCSTR name, HMODULE, DWORD flags) {
    Backend* b = InstalledBackend();
    if (!b) return FALSE;
    if (!name) {
        b->StopSound();
        return TRUE;
    }
    // Names are file names here: there are no sound aliases or resources.
    const ResolvedPath p = ResolveWin32Path(name);
    if (const Wave* wave = p.exists ? CurrentSession().waves.Load(p.host) : nullptr) {
        b->PlayWave(p.host, *wave);
        return TRUE;
    }
    if (!(flags & SND_NODEFAULT)) b->PlayDefaultSound();
    return FALSE;
}
