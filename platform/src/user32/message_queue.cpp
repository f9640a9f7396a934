// The one thread's message queue: posted messages, input turned into
// messages, the quit request, WM_PAINT and WM_TIMER, in Win32's order.
#include "user32/message_queue.h"

#include "shared/session.h"
#include "user32/paint.h"
#include "user32/timers.h"
#include "user32/window_create.h"
#include "user32/window_geometry.h"
#include "user32/window_system.h"

#include <cstdio>
#include <cstdlib>

namespace autorun::platform::win {

// Declared ahead because ConvertInput calls it before its definition.
void ConvertEvent(const InputEvent& ev);

namespace {

constexpr uint64_t kDoubleClickMs = 500;

// A range of 0 to 0 means no filter, as in Win32; otherwise both ends are included.
bool InRange(UINT msg, UINT lo, UINT hi) {
    return (lo == 0 && hi == 0) || (msg >= lo && msg <= hi);
}

// A filter of -1 takes only messages without a window, and a null filter takes everything. Any
// other filter takes that window and its descendants.
bool HwndMatches(HWND target, HWND filter) {
    if (filter == reinterpret_cast<HWND>(-1)) return target == nullptr;
    return !filter || target == filter || IsChild(filter, target);
}

bool Matches(const MSG& m, HWND filter, UINT lo, UINT hi) {
    return HwndMatches(m.hwnd, filter) && InRange(m.message, lo, hi);
}

// Stamps the time and pointer position of the moment the message is made, not of the moment it is
// fetched. MouseEvent therefore updates cursor_pos before it calls this.
MSG Make(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    MSG m = {};
    m.hwnd = hwnd;
    m.message = msg;
    m.wParam = wp;
    m.lParam = lp;
    m.time = static_cast<DWORD>(Now());
    m.pt = WindowSystem().cursor_pos;
    return m;
}

WPARAM KeyFlags() {
    State& s = WindowSystem();
    return s.buttons;
}

// Moves everything the backend has into raw_input without interpreting it; ConvertInput does that
// later, event by event.
void DrainBackend() {
    if (!CurrentBackend()) return;
    InputEvent ev;
    while (CurrentBackend()->PollEvent(&ev)) QueueInputEvent(ev);
}

// Searches depth first, a parent before its children, and skips the whole subtree of a hidden
// window. It changes nothing, so the same window is found again until its update region and
// internal_paint are cleared.
bool FindPaint(Window* w, HWND filter, MSG* out) {
    if (!w || !(w->style & WS_VISIBLE)) return false;
    if (NeedsPaint(w) && HwndMatches(w->hwnd, filter)) {
        *out = Make(w->hwnd, WM_PAINT, 0, 0);
        return true;
    }
    // A minimised window shows none of its children. The desktop, which has no parent, is exempt.
    if (w->parent && (w->style & WS_MINIMIZE)) return false;
    for (HWND c : w->children)
        if (FindPaint(FindWindowByHandle(c), filter, out)) return true;
    return false;
}

// Updates the pointer and button state first, so both stay right even when no window receives the
// event. Then it picks the target, activates its top-level window on a press, sends WM_SETCURSOR
// and finally queues the message in client coordinates.
void MouseEvent(const InputEvent& ev) {
    State& s = WindowSystem();
    s.cursor_pos = ev.pt;
    static const WPARAM kButtonFlag[3] = {MK_LBUTTON, MK_RBUTTON, MK_MBUTTON};
    static const UINT kDown[3] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
    static const UINT kUp[3] = {WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP};
    static const UINT kDbl[3] = {WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK, WM_MBUTTONDBLCLK};
    const int button = ev.button >= 0 && ev.button < 3 ? ev.button : 0;
    UINT msg = WM_MOUSEMOVE;
    if (ev.type == InputEvent::Type::ButtonDown) {
        s.buttons |= kButtonFlag[button];
        msg = kDown[button];
    } else if (ev.type == InputEvent::Type::ButtonUp) {
        s.buttons &= ~kButtonFlag[button];
        msg = kUp[button];
    }
    // A capturing window gets all mouse input wherever the pointer is, and its hit code stays
    // HTCLIENT.
    HWND target = s.capture ? s.capture : WindowAtScreenPoint(ev.pt);
    Window* w = FindWindowByHandle(target);
    if (!w) return;
    LRESULT hit = HTCLIENT;
    if (!s.capture) {
        RECT client = ClientScreenRect(w);
        hit = PtInRect(&client, ev.pt) ? HTCLIENT : HTBORDER;
        if (msg != WM_MOUSEMOVE && ev.type == InputEvent::Type::ButtonDown) {
            HWND top = TopLevelOf(target);
            if (top && top != s.active) SetActiveWindow(top);
        }
    }
    // SetActiveWindow can run window procedures that destroy the target, so the handle is looked
    // up again before it is used.
    if (!FindWindowByHandle(target)) return;
    SendMessageA(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target), MAKELPARAM(hit, msg));
    // WM_SETCURSOR may have destroyed the window too, hence the fresh lookup. Outside the client
    // area the event ends here, with no mouse message queued.
    if (!(w = FindWindowByHandle(target)) || hit != HTCLIENT) return;
    if (ev.type == InputEvent::Type::ButtonDown) {
        const bool dbl_class = w->cls && (w->cls->wc.style & CS_DBLCLKS);
        const int half_x = GetSystemMetrics(SM_CXDOUBLECLK) / 2,
                  half_y = GetSystemMetrics(SM_CYDOUBLECLK) / 2;
        const uint64_t now = Now();
        // A double click needs the same window and button, a class with CS_DBLCLKS, at most 500 ms
        // and at most 2 pixels of movement on each axis.
        if (s.last_click_valid && s.last_click_hwnd == target && dbl_class &&
            now - s.last_click_time <= kDoubleClickMs && std::abs(ev.pt.x - s.last_click_pt.x) <= half_x &&
            std::abs(ev.pt.y - s.last_click_pt.y) <= half_y && s.last_click_button == button) {
            msg = kDbl[button];
            // Forgetting the click makes the next press a plain one: presses at 0, 200 and 400 ms
            // give down, double click, down.
            s.last_click_valid = false;
        } else {
            s.last_click_valid = true;
            s.last_click_hwnd = target;
            s.last_click_time = now;
            s.last_click_pt = ev.pt;
            s.last_click_button = button;
        }
    }
    POINT pt = ev.pt;
    ScreenToClient(target, &pt);
    WPARAM flags = KeyFlags() | (s.shift_down ? MK_SHIFT : 0) | (s.control_down ? MK_CONTROL : 0);
    s.input.push_back(Make(target, msg, flags, MAKELPARAM(pt.x, pt.y)));
}

// Shift and Control are recorded before the target is checked, so their state stays right even
// when no window can take the key. The key goes to the focus window, or to the active one when
// there is no focus.
void KeyEvent(const InputEvent& ev) {
    State& s = WindowSystem();
    const bool down = ev.type == InputEvent::Type::KeyDown;
    if (ev.vk == VK_SHIFT) s.shift_down = down;
    if (ev.vk == VK_CONTROL) s.control_down = down;
    HWND target = s.focus ? s.focus : s.active;
    if (!FindWindowByHandle(target)) return;
    const bool sys = ev.vk == VK_MENU || ev.vk == VK_F10;
    UINT msg = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
    // Repeat count 1; a release also carries the previous-state and transition bits.
    LPARAM lp = down ? 1 : static_cast<LPARAM>(0xC0000001u);
    s.input.push_back(Make(target, msg, ev.vk, lp));
}

}  // namespace

// Does not check the handle; PostMessageA does that for its callers.
void PostInternal(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    WindowSystem().posted.push_back(Make(hwnd, msg, wp, lp));
}

void QueueInputEvent(const InputEvent& ev) {
    WindowSystem().raw_input.push_back(ev);
}

// Turns raw input into messages until one is queued: the target window,
// WM_SETCURSOR and double clicks are decided when the event is reached.
void ConvertInput() {
    // Each event is copied and popped before it is converted, because the window procedures run by
    // ConvertEvent may peek at messages and come back here. An event that queues no input, such as
    // a close or a move over no window, lets the loop go on to the next.
    State& s = WindowSystem();
    while (s.input.empty() && !s.raw_input.empty()) {
        InputEvent ev = s.raw_input.front();
        s.raw_input.pop_front();
        ConvertEvent(ev);
    }
}

void ConvertEvent(const InputEvent& ev) {
    switch (ev.type) {
    case InputEvent::Type::MouseMove:
    case InputEvent::Type::ButtonDown:
    case InputEvent::Type::ButtonUp:
        MouseEvent(ev);
        break;
    case InputEvent::Type::KeyDown:
    case InputEvent::Type::KeyUp:
        KeyEvent(ev);
        break;
    case InputEvent::Type::Close:
    case InputEvent::Type::Quit: {
        // WM_CLOSE goes into the posted queue, which PeekInternal searches before the quit flag. A
        // window thus sees the close before WM_QUIT ends its loop.
        HWND target = WindowSystem().active ? WindowSystem().active : FirstVisibleTopLevel();
        if (FindWindowByHandle(target)) PostInternal(target, WM_CLOSE, 0, 0);
        // A window may ignore the close (the menu does, to show its
        // farewell); the host's request to end is not ignored.
        if (ev.type == InputEvent::Type::Quit) PostQuitMessage(0);
        break;
    }
    }
}

void WaitForInput(uint64_t deadline) {
    if (!CurrentBackend()) return;
    InputEvent ev;
    if (CurrentBackend()->WaitForEvent(deadline, &ev)) QueueInputEvent(ev);
}

// Tries the sources in a fixed order and returns the first match: posted messages, input, quit,
// paint, timers. Paint and timer messages are not stored but made on the spot, so they come up
// only when nothing ahead of them matches.
bool PeekInternal(MSG* out, HWND filter, UINT lo, UINT hi, bool remove) {
    State& s = WindowSystem();
    DrainBackend();
    ConvertInput();
    for (std::deque<MSG>* q : {&s.posted, &s.input}) {
        for (auto it = q->begin(); it != q->end(); ++it) {
            if (!Matches(*it, filter, lo, hi)) continue;
            *out = *it;
            if (remove) q->erase(it);
            return true;
        }
    }
    // Quit obeys the message range but not the window filter, since it belongs to no window.
    if (s.quit && InRange(WM_QUIT, lo, hi)) {
        *out = Make(nullptr, WM_QUIT, static_cast<WPARAM>(s.quit_code), 0);
        if (remove) s.quit = false;
        return true;
    }
    // The remove flag plays no part here: WM_PAINT goes away only when the window is painted or
    // validated.
    if (InRange(WM_PAINT, lo, hi) && FindPaint(Desktop(), filter, out)) return true;
    if (InRange(WM_TIMER, lo, hi) && TakeTimerMessage(filter, remove, out)) return true;
    return false;
}

// Removes no message, but the peek still drains the backend and may run window procedures while it
// converts input.
bool AnythingFor(HWND filter, UINT lo, UINT hi) {
    MSG m;
    return PeekInternal(&m, filter, lo, hi, false);
}

}  // namespace autorun::platform::win

using namespace autorun::platform;
using namespace autorun::platform::win;

// The caller's msg is written only on success. The time and position for GetMessageTime and
// GetMessagePos are recorded even when the message is left in the queue.
BOOL WINAPI PeekMessageA(LPMSG msg, HWND hwnd, UINT lo, UINT hi, UINT flags) {
    MSG m;
    if (!msg || !PeekInternal(&m, hwnd, lo, hi, (flags & PM_REMOVE) != 0)) return FALSE;
    *msg = m;
    WindowSystem().last_message_time = static_cast<LONG>(m.time);
    WindowSystem().last_message_pos = static_cast<DWORD>(MAKELONG(m.pt.x, m.pt.y));
    return TRUE;
}

// Alternates between peeking and waiting until a message fits the filter. Without a backend
// nothing could ever arrive, so it reports WM_QUIT and lets the caller's loop end.
BOOL WINAPI GetMessageA(LPMSG msg, HWND hwnd, UINT lo, UINT hi) {
    if (!msg) return -1;
    for (;;) {
        if (!CurrentBackend()) {
            *msg = MSG{};
            msg->message = WM_QUIT;
            return FALSE;
        }
        if (PeekMessageA(msg, hwnd, lo, hi, PM_REMOVE)) return msg->message == WM_QUIT ? FALSE : TRUE;
        // A timer limits the wait only if its message could be returned. Otherwise an overdue
        // timer would end each wait at once and the loop would spin.
        const uint64_t due = InRange(WM_TIMER, lo, hi) ? NextTimerDue() : UINT64_MAX;
        WaitForInput(due);
    }
}

// Waits only if nothing is pending, and at most until the next timer is due. The wait may also end
// without a message, so callers must peek again.
BOOL WINAPI WaitMessage(void) {
    if (!CurrentBackend()) return FALSE;
    if (!AnythingFor(nullptr, 0, 0)) WaitForInput(NextTimerDue());
    return TRUE;
}

// Waits for messages only: passing any handles fails with ERROR_INVALID_PARAMETER.
DWORD WINAPI MsgWaitForMultipleObjects(DWORD count, const HANDLE*, BOOL, DWORD ms, DWORD wake_mask) {
    if (count != 0 || !CurrentBackend()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return WAIT_FAILED;
    }
    if (AnythingFor(nullptr, 0, 0)) return WAIT_OBJECT_0;
    const uint64_t now = Now();
    uint64_t deadline = ms == INFINITE ? UINT64_MAX : now + ms;
    // At time 1000 with ms = 100 the deadline is 1100; a timer due at 1050 brings it down to 1050.
    // One already overdue at 990 is raised to 1000 below, so the deadline never lies in the past.
    if ((wake_mask & QS_TIMER) && NextTimerDue() < deadline) deadline = NextTimerDue();
    WaitForInput(deadline > now ? deadline : now);
    // Looks again because the wait may have ended on an event that makes no message.
    return AnythingFor(nullptr, 0, 0) ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
}

BOOL WINAPI PostMessageA(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (hwnd && !FindWindowByHandle(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    PostInternal(hwnd, msg, wp, lp);
    return TRUE;
}

// Calls the window procedure directly, past the queue. The procedure may destroy the window, so
// callers must look up any Window pointer again afterwards.
LRESULT WINAPI SendMessageA(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    Window* w = FindWindowByHandle(hwnd);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    WNDPROC proc = w->proc;
    return proc ? proc(hwnd, msg, wp, lp) : 0;
}

// Sets a flag instead of queueing a message, so posted messages and input still come first. A
// second call before the quit is fetched replaces the code.
void WINAPI PostQuitMessage(int code) {
    State& s = WindowSystem();
    s.quit = true;
    s.quit_code = code;
    if (CurrentBackend()) CurrentBackend()->QuitPosted(code);
}

// Posts WM_CHAR for letters, digits and a few control keys. The posted queue is searched before
// input, so the character arrives ahead of the next key. Without Shift, key 65 becomes 65 - 65 +
// 97 = 97, a lower-case a.
BOOL WINAPI TranslateMessage(const MSG* msg) {
    if (!msg) return FALSE;
    if (msg->message == WM_KEYUP || msg->message == WM_SYSKEYUP || msg->message == WM_SYSKEYDOWN) return TRUE;
    if (msg->message != WM_KEYDOWN) return FALSE;
    const UINT vk = static_cast<UINT>(msg->wParam);
    int ch = -1;
    if (vk >= 'A' && vk <= 'Z')
        ch = WindowSystem().shift_down ? static_cast<int>(vk) : static_cast<int>(vk - 'A' + 'a');
    else if (vk >= '0' && vk <= '9')
        ch = static_cast<int>(vk);
    else if (vk == VK_SPACE || vk == VK_RETURN || vk == VK_ESCAPE || vk == VK_BACK || vk == VK_TAB)
        ch = static_cast<int>(vk);
    if (ch >= 0) PostInternal(msg->hwnd, WM_CHAR, static_cast<WPARAM>(ch), msg->lParam);
    return TRUE;
}

LRESULT WINAPI DispatchMessageA(const MSG* msg) {
    if (!msg) return 0;
    // A timer message that carries a procedure never reaches the window procedure.
    if (msg->message == WM_TIMER && msg->lParam) {
        auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
        // Only a procedure of a live timer is called, never an arbitrary lParam.
        if (IsLiveTimerProc(msg->hwnd, msg->wParam, proc))
            proc(msg->hwnd, WM_TIMER, msg->wParam, static_cast<DWORD>(Now()));
        return 0;
    }
    // The window may have gone since the message was queued. Checking here drops the message
    // without the error code SendMessageA would set.
    if (!FindWindowByHandle(msg->hwnd)) return 0;
    return SendMessageA(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

LONG WINAPI GetMessageTime(void) {
    return WindowSystem().last_message_time;
}

DWORD WINAPI GetMessagePos(void) {
    return WindowSystem().last_message_pos;
}
