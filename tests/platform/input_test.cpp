// Pointer and key input turned into messages.
#include <windowsx.h>

#include "test_support.h"

using namespace autorun::platform;
using namespace autorun::test;
using autorun::test::Log;

namespace {

// Input is injected into the backend as a user would make it, and it reaches window procedures as
// messages once PumpMessages runs. The fixture registers two classes that differ in CS_DBLCLKS,
// and their windows record what they receive in the shared Log(). A typical test shows a window,
// pumps, clears the log, injects, pumps again and then inspects the log. The helpers return
// pointers into that log, so these must not be used after it is cleared or grows.
class Input : public autorun::test::Session {
protected:
    void SetUp() override {
        Session::SetUp();
        autorun::test::RegisterTestClass("dbl", CS_DBLCLKS);
        autorun::test::RegisterTestClass("single");
    }
    const autorun::test::Received* LastMove() {
        // The search runs from the end so that the newest move is found; null means none was
        // logged.
        for (auto it = Log().rbegin(); it != Log().rend(); ++it)
            if (it->msg == WM_MOUSEMOVE) return &*it;
        return nullptr;
    }
    std::vector<const autorun::test::Received*> Mouse(HWND h) {
        std::vector<const autorun::test::Received*> out;
        // Moves are left out so that tests can count button messages exactly. WM_SETCURSOR lies
        // outside the mouse range and drops out as well.
        for (const auto& r : Log())
            if (r.hwnd == h && r.msg >= WM_MOUSEFIRST && r.msg <= WM_MOUSELAST && r.msg != WM_MOUSEMOVE)
                out.push_back(&r);
        return out;
    }
};

TEST_F(Input, DoubleClickNeedsTheClassStyleTimeAndPlace) {
    // The rows sit on both sides of the limits: 500 ms and 2 pixels still make a double click, 501
    // ms or 3 pixels do not. The last row is well within both but lacks the class style.
    struct Case {
        const char* cls;
        uint64_t gap_ms;
        int dx;
        UINT second;
    } cases[] = {
        {"dbl", 100, 0, WM_LBUTTONDBLCLK},  {"dbl", 500, 2, WM_LBUTTONDBLCLK},
        {"dbl", 501, 0, WM_LBUTTONDOWN},    {"dbl", 100, 3, WM_LBUTTONDOWN},
        {"single", 100, 0, WM_LBUTTONDOWN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + " " + std::to_string(c.gap_ms) + " " + std::to_string(c.dx));
        HWND h = Popup(c.cls, {0, 0, 200, 200});
        PumpMessages();
        // Showing the window has already logged messages, which must not be counted.
        Log().clear();
        backend->InjectMouseMove(50, 50);
        backend->InjectClick();
        PumpMessages();
        // The backend's own clock is moved, so the test does not really wait.
        backend->AdvanceClock(c.gap_ms);
        backend->InjectMouseMove(50 + c.dx, 50);
        backend->InjectClick();
        PumpMessages();
        auto m = Mouse(h);
        // A double click replaces the second press and adds nothing, so both outcomes give press,
        // release, press, release.
        ASSERT_EQ(m.size(), 4u);
        EXPECT_EQ(m[0]->msg, static_cast<UINT>(WM_LBUTTONDOWN));
        EXPECT_EQ(m[2]->msg, c.second);
        EXPECT_EQ(m[3]->msg, static_cast<UINT>(WM_LBUTTONUP));
        DestroyWindow(h);
        // The next row clicks at the same place. Without this second its first click could pair
        // with the last click of this row.
        backend->AdvanceClock(1000);
    }
}

TEST_F(Input, MouseGoesToTheDeepestEnabledChildInClientCoordinates) {
    HWND parent = Popup("single", {100, 100, 300, 300}, WS_BORDER);
    HWND child = Child("single", parent, {10, 20, 60, 70});
    PumpMessages();
    Log().clear();
    // The sum is parent origin, border, child offset and point in the child: screen (116, 128) is
    // (5, 7) in the child.
    backend->InjectMouseMove(100 + 1 + 10 + 5, 100 + 1 + 20 + 7);
    backend->InjectButton(true);
    PumpMessages();
    std::vector<UINT> seen;
    const autorun::test::Received* down = nullptr;
    for (const auto& r : Log()) {
        if (r.hwnd != child) continue;
        if (r.msg == WM_SETCURSOR || r.msg == WM_MOUSEMOVE || r.msg == WM_LBUTTONDOWN) seen.push_back(r.msg);
        if (r.msg == WM_LBUTTONDOWN) down = &r;
    }
    // The move and the press are each preceded by a WM_SETCURSOR.
    EXPECT_EQ(seen, (std::vector<UINT>{WM_SETCURSOR, WM_MOUSEMOVE, WM_SETCURSOR, WM_LBUTTONDOWN}));
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(GET_X_LPARAM(down->lp), 5);
    EXPECT_EQ(GET_Y_LPARAM(down->lp), 7);
    EXPECT_EQ(down->wp & MK_LBUTTON, static_cast<WPARAM>(MK_LBUTTON));

    // Disabled, the child lets the parent have it; with capture, the captor gets everything.
    EnableWindow(child, FALSE);
    Log().clear();
    backend->InjectButton(false);
    PumpMessages();
    EXPECT_EQ(Mouse(parent).size(), 1u);
    EXPECT_TRUE(Mouse(child).empty());
    SetCapture(child);
    Log().clear();
    // This point is outside both windows, so capture alone can bring the press to the child.
    backend->InjectMouseMove(900, 700);
    backend->InjectButton(true);
    PumpMessages();
    ASSERT_EQ(Mouse(child).size(), 1u);
    POINT expected = {900, 700};
    // The child's client origin is at screen (111, 121), so the expected x is 900 - 111 = 789.
    ScreenToClient(child, &expected);
    EXPECT_EQ(GET_X_LPARAM(Mouse(child)[0]->lp), expected.x);
    ReleaseCapture();
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(Input, KeysGoToTheFocusWindowAndTranslateToChars) {
    HWND a = Popup("single", {0, 0, 10, 10});
    HWND b = Popup("single", {20, 0, 30, 10});
    EXPECT_EQ(GetFocus(), b);  // the last one shown was activated
    SetFocus(a);
    // Moving the focus to another top-level window activates that window too.
    EXPECT_EQ(GetActiveWindow(), a);
    Log().clear();
    backend->InjectKey('Q');
    PumpMessages();
    // One injected key gives a press and a release, and the character must arrive between them.
    EXPECT_EQ(autorun::test::MessagesTo(a, {WM_KEYDOWN, WM_CHAR, WM_KEYUP}),
              (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_KEYUP}));
    EXPECT_TRUE(autorun::test::MessagesTo(b, {WM_KEYDOWN}).empty());
    for (const auto& r : Log()) {
        if (r.msg == WM_KEYDOWN) {
            // The low 16 bits of lParam hold the repeat count.
            EXPECT_EQ(r.lp & 0xFFFF, 1);
        }
        if (r.msg == WM_CHAR) {
            // The key code is the capital letter, but with no shift held the character is lower
            // case.
            EXPECT_EQ(r.wp, static_cast<WPARAM>('q'));
        }
    }
}

TEST_F(Input, CloseEventClosesTheActiveWindow) {
    HWND h = Popup("single", {0, 0, 10, 10});
    backend->InjectClose();
    PumpMessages();
    EXPECT_FALSE(IsWindow(h));  // DefWindowProc destroys on WM_CLOSE
}

// Records what it receives and keeps itself open, as the menu does.
LRESULT CALLBACK IgnoresClose(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m != WM_CLOSE) return autorun::test::RecordingProc(h, m, w, l);
    // WM_CLOSE is logged by hand and answered here, because DefWindowProcA would destroy the
    // window.
    Log().push_back({h, m, w, l, 0});
    return 0;
}

TEST_F(Input, QuitEventAsksTheWindowToCloseThenQuitsEvenWhenItStaysOpen) {
    autorun::test::RegisterTestClass("stays", 0, nullptr, IgnoresClose);
    HWND h = Popup("stays", {0, 0, 10, 10});
    PumpMessages();
    Log().clear();
    InputEvent quit;
    quit.type = InputEvent::Type::Quit;
    backend->Inject(quit);
    MSG m = {};
    std::vector<UINT> seen;
    // PeekMessageA does not block and returns true even for WM_QUIT, so the loop has to recognise
    // the message itself.
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
        seen.push_back(m.message);
        if (m.message == WM_QUIT) break;
        DispatchMessageA(&m);
    }
    // The window is asked first. Its refusal does not hold back the quit that follows.
    EXPECT_EQ(seen, (std::vector<UINT>{WM_CLOSE, WM_QUIT}));
    EXPECT_EQ(m.wParam, 0u);
    EXPECT_EQ(autorun::test::MessagesTo(h, {WM_CLOSE}).size(), 1u);
    EXPECT_TRUE(IsWindow(h));
    EXPECT_TRUE(backend->quit_posted());
    EXPECT_EQ(backend->quit_code(), 0);
}

TEST_F(Input, CursorFollowsTheClassCursorAndSetCursor) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    // DefWindowProcA answers WM_SETCURSOR with the class cursor, so moving the pointer over the
    // window is enough to show it.
    wc.hCursor = LoadCursorA(nullptr, IDC_WAIT);
    wc.lpszClassName = "waiting";
    RegisterClassA(&wc);
    Popup("waiting", {0, 0, 100, 100});
    backend->InjectMouseMove(50, 50);
    PumpMessages();
    EXPECT_EQ(backend->cursor(), CursorShape::Wait);
    // This takes effect at once, with no message pumped.
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    EXPECT_EQ(backend->cursor(), CursorShape::Arrow);
    POINT p;
    GetCursorPos(&p);
    EXPECT_EQ(p.x, 50);
}

TEST_F(Input, WindowFromPointAndChildWindowFromPoint) {
    HWND parent = Popup("single", {100, 100, 300, 300});
    HWND child = Child("single", parent, {10, 10, 50, 50});
    EXPECT_EQ(WindowFromPoint({120, 120}), child);
    EXPECT_EQ(WindowFromPoint({250, 250}), parent);
    EXPECT_EQ(WindowFromPoint({5, 5}), GetDesktopWindow());
    EXPECT_EQ(ChildWindowFromPoint(parent, {20, 20}), child);
    // Inside the parent but over no child the parent itself is returned; outside its client area
    // the result is null.
    EXPECT_EQ(ChildWindowFromPoint(parent, {100, 100}), parent);
    EXPECT_EQ(ChildWindowFromPoint(parent, {-1, 5}), nullptr);
    EXPECT_EQ(GetParent(child), parent);
    EXPECT_TRUE(IsChild(parent, child));
    POINT pts[1] = {{0, 0}};
    // A null target means screen coordinates: 100 for the parent plus 10 for the child gives 110.
    MapWindowPoints(child, nullptr, pts, 1);
    EXPECT_EQ(pts[0].x, 110);
}

// Everything the window system keeps between calls belongs to one session:
// keys and buttons held in the last one are not held in a new one.
TEST_F(Input, ANewSessionForgetsKeysAndButtonsHeldInTheLastOne) {
    const struct {
        const char* held;
        UINT vk;       // key held down, or 0
        int button;    // button held down, or -1
        WPARAM stale;  // the flag it must not leave behind
    } cases[] = {
        {"shift", VK_SHIFT, -1, MK_SHIFT},
        {"control", VK_CONTROL, -1, MK_CONTROL},
        {"left button", 0, 0, MK_LBUTTON},
        {"right button", 0, 1, MK_RBUTTON},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.held);
        HWND h = Popup("single", {0, 0, 100, 100});
        SetFocus(h);
        backend->InjectMouseMove(10, 10);
        // No release is injected, so the key or button is still down when the session is replaced.
        if (c.vk) backend->InjectKeyDown(c.vk);
        if (c.button >= 0) backend->InjectButton(true, c.button);
        backend->InjectMouseMove(20, 20);
        PumpMessages();
        ASSERT_NE(LastMove(), nullptr);
        // This proves the flag was really set; without it the final check could pass for a state
        // that was never held.
        ASSERT_TRUE(LastMove()->wp & c.stale) << "the flag is set while held";

        // The old session's classes and windows are not carried over, so both are made anew.
        backend = InstallHeadless();
        Log().clear();
        autorun::test::RegisterTestClass("single");
        h = Popup("single", {0, 0, 100, 100});
        backend->InjectMouseMove(30, 30);
        PumpMessages();
        ASSERT_NE(LastMove(), nullptr);
        // Comparing with zero catches any leftover flag, not just the one of this row.
        EXPECT_EQ(LastMove()->wp, 0u);
    }
}

}  // namespace
