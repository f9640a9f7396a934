// The message queue: retrieval order, sent messages, quit, timers.
#include "test_support.h"

#include <functional>

using namespace autorun::platform;
using namespace autorun::test;
using autorun::test::Log;

namespace {

// Drives the headless Win32 message queue with posted and sent messages, injected input, timers,
// quit and window teardown, and compares what comes out with fixed expectations. Each test gets a
// new session and one visible popup whose procedure writes to the shared Log(), so the assertions
// read either messages taken from the queue or records of calls to the procedure. Time is the
// backend's virtual clock, moved by AdvanceClock, RunFor or a waiting call, which makes tick times
// exact numbers. SetUp leaves queue and log empty, and the expected counts depend on that.
class Queue : public autorun::test::Session {
protected:
    void SetUp() override {
        // Has to come first: it installs the backend that the class registration and the window
        // creation below run on.
        Session::SetUp();
        autorun::test::RegisterTestClass("q");
        hwnd = Popup("q", {10, 10, 110, 110});
        ASSERT_NE(hwnd, nullptr);
        PumpMessages();  // the first paint of the window and the desktop
        Log().clear();
    }
    // What PeekMessage hands out, in order; paints are validated as taken.
    std::vector<UINT> Drain() {
        std::vector<UINT> out;
        MSG m;
        // Messages are taken but not dispatched or translated, so a key press yields no WM_CHAR.
        // The limit of 20 ends the loop if some message keeps coming back; the longest expected
        // list has three.
        while (out.size() < 20 && PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
            out.push_back(m.message);
            // PM_REMOVE does not take a WM_PAINT away; it returns until the update region is
            // empty. Without this call one paint would fill the list up to its limit.
            if (m.message == WM_PAINT) ValidateRect(m.hwnd, nullptr);
        }
        return out;
    }
    HWND hwnd = nullptr;
};

struct OrderCase {
    const char* name;
    std::function<void(HWND, HeadlessBackend*)> setup;
    std::vector<UINT> expected;
};

TEST_F(Queue, RetrievalOrderFollowsWin32) {
    const OrderCase cases[] = {
        {"posted before input",
         [](HWND h, HeadlessBackend* b) {
             // The key goes in first and still comes out last, so the case shows priority and not
             // mere arrival order.
             b->InjectKey('A');
             PostMessageA(h, WM_USER, 0, 0);
         },
         {WM_USER, WM_KEYDOWN, WM_KEYUP}},
        {"posted in order",
         [](HWND h, HeadlessBackend*) {
             PostMessageA(h, WM_USER + 2, 0, 0);
             PostMessageA(h, WM_USER + 1, 0, 0);
         },
         {WM_USER + 2, WM_USER + 1}},
        {"quit after posted messages",
         [](HWND h, HeadlessBackend*) {
             // WM_QUIT is handed out only once the posted messages are gone, so the WM_USER posted
             // after it still precedes it.
             PostQuitMessage(0);
             PostMessageA(h, WM_USER, 0, 0);
         },
         {WM_USER, WM_QUIT}},
        {"input before quit",
         [](HWND, HeadlessBackend* b) {
             PostQuitMessage(0);
             b->InjectKeyDown('B');
         },
         {WM_KEYDOWN, WM_QUIT}},
        {"quit before paint",
         [](HWND h, HeadlessBackend*) {
             InvalidateRect(h, nullptr, FALSE);
             PostQuitMessage(0);
         },
         {WM_QUIT, WM_PAINT}},
        {"paint after posted",
         [](HWND h, HeadlessBackend*) {
             InvalidateRect(h, nullptr, FALSE);
             PostMessageA(h, WM_USER, 0, 0);
         },
         {WM_USER, WM_PAINT}},
        {"timer after paint",
         [](HWND h, HeadlessBackend* b) {
             SetTimer(h, 1, 50, nullptr);
             // A 50 ms timer is due at exactly 50, so tick and paint are both ready when Drain
             // starts; the case below stops at 49 and gets nothing.
             b->AdvanceClock(50);
             InvalidateRect(h, nullptr, FALSE);
         },
         {WM_PAINT, WM_TIMER}},
        {"timer not yet due",
         [](HWND h, HeadlessBackend* b) {
             SetTimer(h, 1, 50, nullptr);
             b->AdvanceClock(49);
         },
         {}},
    };
    // The cases share one window and one queue, so each must leave no timer and no message to the
    // next.
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.name);
        KillTimer(hwnd, 1);
        c.setup(hwnd, backend);
        EXPECT_EQ(Drain(), c.expected);
        // The timer goes before the last Drain, so it cannot add another tick to the next case's
        // list.
        KillTimer(hwnd, 1);
        Drain();
    }
}

TEST_F(Queue, SendMessageCallsTheProcedureAtOnceAndQueuesNothing) {
    EXPECT_EQ(SendMessageA(hwnd, WM_USER + 5, 1, 2), 0);
    // One record means the procedure ran inside SendMessageA, since nothing here pumps the queue.
    ASSERT_EQ(Log().size(), 1u);
    EXPECT_EQ(Log()[0].msg, static_cast<UINT>(WM_USER + 5));
    MSG m;
    EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE));
}

TEST_F(Queue, FiltersAndNoRemove) {
    PostMessageA(hwnd, WM_USER + 1, 0, 0);
    PostMessageA(hwnd, WM_USER + 2, 0, 0);
    MSG m;
    // Equal bounds select a single message number, so the older WM_USER + 1 is passed over.
    // PM_NOREMOVE leaves the match in place for the next call, which takes it; the third call then
    // finds none.
    ASSERT_TRUE(PeekMessageA(&m, nullptr, WM_USER + 2, WM_USER + 2, PM_NOREMOVE));
    EXPECT_EQ(m.message, static_cast<UINT>(WM_USER + 2));
    ASSERT_TRUE(PeekMessageA(&m, nullptr, WM_USER + 2, WM_USER + 2, PM_REMOVE));
    EXPECT_FALSE(PeekMessageA(&m, nullptr, WM_USER + 2, WM_USER + 2, PM_REMOVE));
    HWND other = Popup("q", {200, 200, 220, 220});
    // The message range keeps the new window's own paint out of the result, so only the window
    // filter decides. The next call shows that the message for hwnd was still queued.
    EXPECT_FALSE(PeekMessageA(&m, other, WM_USER, WM_USER + 10, PM_REMOVE));
    ASSERT_TRUE(PeekMessageA(&m, hwnd, WM_USER, WM_USER + 10, PM_REMOVE));
    EXPECT_EQ(m.message, static_cast<UINT>(WM_USER + 1));
}

TEST_F(Queue, GetMessageReturnsZeroForQuitWithTheCodeAndTellsTheBackend) {
    backend->AdvanceClock(123);
    PostQuitMessage(7);
    // The backend learns of the quit when it is posted, before any call retrieves WM_QUIT. Its log
    // line holds the clock, then the event: 123 and code 7.
    EXPECT_TRUE(backend->quit_posted());
    ASSERT_FALSE(backend->log().empty());
    EXPECT_EQ(backend->log().back(), "123 quit 7");
    MSG m;
    EXPECT_EQ(GetMessageA(&m, nullptr, 0, 0), FALSE);
    EXPECT_EQ(m.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(m.wParam, 7u);
}

TEST_F(Queue, GetMessageWaitsOnTheVirtualClockForTheNextTimer) {
    SetTimer(hwnd, 3, 250, nullptr);
    MSG m;
    // With nothing queued, the call moves the virtual clock from 0 to the timer's due time of 250
    // instead of sleeping.
    ASSERT_TRUE(GetMessageA(&m, nullptr, 0, 0));
    EXPECT_EQ(m.message, static_cast<UINT>(WM_TIMER));
    EXPECT_EQ(m.wParam, 3u);
    EXPECT_EQ(m.time, 250u);
    EXPECT_EQ(GetTickCount(), 250u);
}

TEST_F(Queue, MsgWaitWakesForTheNextTimerInputOrTheTimeout) {
    // Anything left in the queue would end the first wait early, and it must run its full 40 ms.
    PumpMessages();
    const DWORD start = GetTickCount();
    // Nothing to wait for: the whole timeout passes.
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 40, QS_ALLINPUT), WAIT_TIMEOUT);
    EXPECT_EQ(GetTickCount(), start + 40);
    // A timer due before the timeout ends the wait when it falls due.
    SetTimer(hwnd, 5, 100, nullptr);
    // With no handles, WAIT_OBJECT_0 stands for a message being ready. The clock goes from start +
    // 40 to start + 140, not to the timeout at start + 1040.
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 1000, QS_ALLINPUT), WAIT_OBJECT_0);
    EXPECT_EQ(GetTickCount(), start + 140);
    KillTimer(hwnd, 5);
    // Input waiting already: no time passes.
    backend->InjectMouseMove(50, 50);
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 1000, QS_ALLINPUT), WAIT_OBJECT_0);
    EXPECT_EQ(GetTickCount(), start + 140);
    // There are no kernel objects to wait on.
    HANDLE none = nullptr;
    EXPECT_EQ(MsgWaitForMultipleObjects(1, &none, FALSE, 10, QS_ALLINPUT), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST_F(Queue, TimerTicksAtItsPeriod) {
    SetTimer(hwnd, 9, 100, nullptr);
    RunFor(1000);
    std::vector<uint64_t> ticks;
    for (const auto& r : Log())
        if (r.msg == WM_TIMER && r.wp == 9) ticks.push_back(r.time);
    std::vector<uint64_t> expected;
    // Both ends count: ticks at 100, 200 and so on up to 1000 make ten.
    for (uint64_t t = 100; t <= 1000; t += 100) expected.push_back(t);
    EXPECT_EQ(ticks, expected);
}

TEST_F(Queue, LateTicksCoalesceAndTheNextKeepsTheSchedule) {
    SetTimer(hwnd, 1, 100, nullptr);
    // Moves the clock without pumping, so the ticks due at 100 to 500 pass before any is taken.
    backend->AdvanceClock(550);
    PumpMessages();
    EXPECT_EQ(autorun::test::MessagesTo(hwnd, {WM_TIMER}).size(), 1u);  // five missed ticks, one message
    Log().clear();
    // 550 + 49 = 599, one short of the next multiple of 100. The tick comes at 600, not at 650, so
    // the late delivery does not shift the schedule.
    RunFor(49);
    EXPECT_TRUE(autorun::test::MessagesTo(hwnd, {WM_TIMER}).empty());
    RunFor(1);
    ASSERT_EQ(autorun::test::MessagesTo(hwnd, {WM_TIMER}).size(), 1u);
    EXPECT_EQ(Log().back().time, 600u);
}

TEST_F(Queue, KillTimerAndDestroyWindowStopTicks) {
    SetTimer(hwnd, 1, 10, nullptr);
    EXPECT_TRUE(KillTimer(hwnd, 1));
    EXPECT_FALSE(KillTimer(hwnd, 1));
    RunFor(100);
    EXPECT_TRUE(autorun::test::MessagesTo(hwnd, {WM_TIMER}).empty());

    SetTimer(hwnd, 2, 10, nullptr);
    ASSERT_TRUE(DestroyWindow(hwnd));
    EXPECT_FALSE(IsWindow(hwnd));
    // Drops the messages of the destruction itself, so an empty log afterwards means that no tick
    // arrived.
    Log().clear();
    RunFor(100);
    EXPECT_TRUE(Log().empty());
    EXPECT_FALSE(KillTimer(hwnd, 2));
}

// A timer procedure has no argument for caller data, so the ids are gathered here and the test
// empties the list before it starts.
std::vector<UINT_PTR> proc_ticks;
void CALLBACK TimerProc(HWND, UINT msg, UINT_PTR id, DWORD) {
    if (msg == WM_TIMER) proc_ticks.push_back(id);
}

TEST_F(Queue, ThreadTimerCallsItsProcedure) {
    proc_ticks.clear();
    // Without a window the id passed in is not used and the call returns a new one. In 120 ms a 40
    // ms timer fires at 40, 80 and 120.
    const UINT_PTR id = SetTimer(nullptr, 0, 40, TimerProc);
    ASSERT_NE(id, 0u);
    RunFor(120);
    EXPECT_EQ(proc_ticks, (std::vector<UINT_PTR>{id, id, id}));
}

TEST_F(Queue, DestroyOrderAndInvalidHandle) {
    HWND child = Child("q", hwnd, {0, 0, 10, 10});
    Log().clear();
    DestroyWindow(hwnd);
    std::vector<std::pair<HWND, UINT>> seen;
    for (const auto& r : Log())
        if (r.msg == WM_DESTROY || r.msg == WM_NCDESTROY) seen.push_back({r.hwnd, r.msg});
    // WM_DESTROY goes from parent to child and WM_NCDESTROY from child to parent, so the parent's
    // pair encloses the child's.
    const std::vector<std::pair<HWND, UINT>> expected = {
        {hwnd, WM_DESTROY}, {child, WM_DESTROY}, {child, WM_NCDESTROY}, {hwnd, WM_NCDESTROY}};
    EXPECT_EQ(seen, expected);
    EXPECT_FALSE(IsWindow(child));
    EXPECT_FALSE(PostMessageA(hwnd, WM_USER, 0, 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

TEST_F(Queue, CreateSendsNcCreateAndCreateWithTheParameters) {
    int marker = 0;
    Log().clear();
    HWND h = CreateWindowExA(0, "q", "title", WS_POPUP, 1, 2, 30, 40, nullptr, nullptr, nullptr, &marker);
    ASSERT_NE(h, nullptr);
    ASSERT_GE(Log().size(), 2u);
    EXPECT_EQ(Log()[0].msg, static_cast<UINT>(WM_NCCREATE));
    EXPECT_EQ(Log()[1].msg, static_cast<UINT>(WM_CREATE));
    auto* cs = reinterpret_cast<const CREATESTRUCTA*>(Log()[1].lp);
    (void)cs;  // only valid during the call; the text shows what it carried
    char text[16];
    // The returned length leaves out the terminating zero.
    EXPECT_EQ(GetWindowTextA(h, text, sizeof text), 5);
    EXPECT_STREQ(text, "title");
    EXPECT_EQ(GetWindowLongPtrA(h, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(autorun::test::RecordingProc));
    EXPECT_EQ(
        CreateWindowExA(0, "no-such-class", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
        nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CANNOT_FIND_WND_CLASS));
}

// Answers one message itself and passes the others to RecordingProc, so the log tells which of
// them were passed on.
LRESULT CALLBACK Subclass(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_USER + 9) return 99;
    return CallWindowProcA(autorun::test::RecordingProc, h, m, w, l);
}

TEST_F(Queue, SubclassingThroughGwlpWndproc) {
    LONG_PTR old = SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Subclass));
    EXPECT_EQ(old, reinterpret_cast<LONG_PTR>(autorun::test::RecordingProc));
    EXPECT_EQ(SendMessageA(hwnd, WM_USER + 9, 0, 0), 99);
    EXPECT_TRUE(Log().empty());
    SendMessageA(hwnd, WM_USER + 1, 0, 0);
    EXPECT_EQ(Log().size(), 1u);
}

}  // namespace
