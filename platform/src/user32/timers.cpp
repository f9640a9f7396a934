// Window timers on the backend's clock. A timer has at most one pending
// tick: WM_TIMER is made when it is due and nothing else is waiting. The
// ticks keep to the timer's own schedule: the next is due one period after
// this one fell due, and ticks missed while the thread was busy collapse
// into the one taken.
#include "user32/timers.h"

#include "shared/session.h"
#include "user32/window_create.h"
#include "user32/window_system.h"

#include <algorithm>

namespace autorun::platform::win {

void KillWindowTimers(HWND hwnd) {
    auto& t = WindowSystem().timers;
    t.erase(std::remove_if(t.begin(), t.end(), [&](const Timer& x) { return x.hwnd == hwnd; }), t.end());
}

uint64_t NextTimerDue() {
    uint64_t due = UINT64_MAX;
    for (const Timer& t : WindowSystem().timers) due = std::min(due, t.due);
    return due;
}

bool TakeTimerMessage(HWND filter, bool remove, MSG* msg) {
    const uint64_t now = Now();
    Timer* best = nullptr;
    for (Timer& t : WindowSystem().timers) {
        if (t.due > now) continue;
        if (filter == reinterpret_cast<HWND>(-1) ? t.hwnd != nullptr
                                                 : (filter && t.hwnd != filter && !IsChild(filter, t.hwnd)))
            continue;
        if (!best || t.due < best->due) best = &t;
    }
    if (!best) return false;
    *msg = MSG{};
    msg->hwnd = best->hwnd;
    msg->message = WM_TIMER;
    msg->wParam = best->id;
    msg->lParam = reinterpret_cast<LPARAM>(best->proc);
    msg->time = static_cast<DWORD>(now);
    msg->pt = WindowSystem().cursor_pos;
    if (remove) {
        const uint64_t period = std::max<uint64_t>(best->period, 1);
        best->due += period;
        if (best->due <= now) best->due += ((now - best->due) / period + 1) * period;
    }
    return true;
}

bool IsLiveTimerProc(HWND hwnd, UINT_PTR id, TIMERPROC proc) {
    for (const Timer& t : WindowSystem().timers)
        if (t.hwnd == hwnd && t.id == id && t.proc == proc) return true;
    return false;
}

}  // namespace autorun::platform::win

using namespace autorun::platform;
using namespace autorun::platform::win;

UINT_PTR WINAPI SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
    State& s = WindowSystem();
    if (!CurrentBackend() || (hwnd && !FindWindowByHandle(hwnd))) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    elapse = std::clamp<UINT>(elapse, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
    if (!hwnd) {
        // Thread timers get a fresh identifier unless an existing one is named.
        bool known = false;
        for (const Timer& t : s.timers) known |= (t.hwnd == nullptr && t.id == id);
        if (!known) id = s.next_thread_timer++;
    }
    for (Timer& t : s.timers) {
        if (t.hwnd == hwnd && t.id == id) {
            t.period = elapse;
            t.proc = proc;
            t.due = Now() + elapse;
            return hwnd ? (id ? id : 1) : id;
        }
    }
    Timer t;
    t.hwnd = hwnd;
    t.id = id;
    t.period = elapse;
    t.proc = proc;
    t.due = Now() + elapse;
    s.timers.push_back(t);
    return hwnd ? (id ? id : 1) : id;
}

BOOL WINAPI KillTimer(HWND hwnd, UINT_PTR id) {
    auto& t = WindowSystem().timers;
    auto it = std::find_if(t.begin(), t.end(), [&](const Timer& x) { return x.hwnd == hwnd && x.id == id; });
    if (it == t.end()) return FALSE;
    t.erase(it);
    return TRUE;
}
