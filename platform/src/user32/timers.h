// Timers as the queue sees them (timers.cpp).
#ifndef AUTORUN_PLATFORM_USER32_TIMERS_H
#define AUTORUN_PLATFORM_USER32_TIMERS_H

#include <windows.h>

#include "user32/window_system.h"

namespace autorun::platform::win {

// Earliest due time of any timer; UINT64_MAX when there is none.
uint64_t NextTimerDue();
void KillWindowTimers(HWND hwnd);
// Finds a due timer matching the filter; with remove, re-arms it.
bool TakeTimerMessage(HWND filter, bool remove, MSG* msg);
bool IsLiveTimerProc(HWND hwnd, UINT_PTR id, TIMERPROC proc);

}  // namespace autorun::platform::win

#endif
