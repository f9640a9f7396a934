#include "message_loop.h"

#include <windows.h>

#include <platform/backend.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace autorun::test {

bool PumpMessages() {
    MSG msg;
    // A window that never validates its update region would keep this busy forever.
    for (int guard = 0; guard < 1000000; ++guard) {
        if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) return false;
        if (msg.message == WM_QUIT) return true;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    std::fprintf(stderr, "PumpMessages: the queue never empties (a WM_PAINT nobody validates?)\n");
    std::abort();
}

bool RunFor(uint64_t ms) {
    platform::Backend* b = platform::CurrentBackend();
    if (!b) return false;
    const uint64_t end = b->NowMs() + ms;
    for (;;) {
        if (PumpMessages()) return true;
        const uint64_t now = b->NowMs();
        if (now >= end) return false;
        // Wakes for input or the next timer, whichever comes first.
        const uint64_t wait = std::min<uint64_t>(end - now, INFINITE - 1);
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(wait), QS_ALLINPUT);
    }
}

}  // namespace autorun::test
