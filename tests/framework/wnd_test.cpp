// CWnd and CWinApp on the headless desktop: creation, routing of sent and
// posted messages, pre-translation along the parent chain, Default(),
// exceptions in handlers and the message loop.
#include "case_name.h"
#include "fw_fixture.h"

#include <ostream>

#include <stdexcept>

namespace autorun::test::framework {
namespace {

using Strings = std::vector<std::string>;

// Logs what reaches it; PreTranslateMessage takes the messages it is told to.
class CProbeWnd : public CWnd {
public:
    explicit CProbeWnd(const char* name) : m_name(name) {}

    BOOL PreTranslateMessage(MSG* pMsg) override {
        if (pMsg->message == WM_KEYDOWN || pMsg->message == WM_COMMAND) {
            Log(m_name + " pre " + std::to_string(pMsg->wParam));
        }
        // True means the message is taken and not dispatched. The default of 0 matches none of the
        // messages these tests post.
        return pMsg->message == m_nConsume;
    }

    afx_msg void OnKeyDown(UINT nChar, UINT, UINT) {
        Log(m_name + " keydown " + std::to_string(nChar));
        // 'F' throws a framework exception and 'S' a standard one, both after logging, so a test
        // can tell that the handler was reached.
        if (nChar == 'F')
            AfxThrowFileException(CFileException::fileNotFound, ERROR_FILE_NOT_FOUND, "gone.bmp");
        if (nChar == 'S') throw std::runtime_error("handler failed");
    }
    afx_msg void OnTimer(UINT_PTR nIDEvent) {
        ++m_nTicks;
        Log(m_name + " timer " + std::to_string(nIDEvent));
        // Ticks count up from 1, so the default of -1 lets the timer run without ending the loop.
        if (m_nTicks == m_nQuitAfter) ::PostQuitMessage(7);
    }
    void OnCommandHello() { Log(m_name + " hello"); }

    std::string m_name;
    UINT m_nConsume = 0;
    int m_nTicks = 0;
    int m_nQuitAfter = -1;

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CProbeWnd, CWnd)
ON_WM_KEYDOWN()
ON_WM_TIMER()
ON_COMMAND(300, OnCommandHello)
END_MESSAGE_MAP()

// A top-level popup with a child, the child with a grandchild.
struct Tree {
    // Declared from parent to child so that destruction runs the other way: the grandchild object
    // goes first, and no parent is gone before its child.
    CProbeWnd top{"top"};
    CProbeWnd child{"child"};
    CProbeWnd grandchild{"grandchild"};

    Tree() {
        // EXPECT, because an ASSERT returns from the function and cannot be used in a constructor.
        EXPECT_TRUE(top.CreateEx(0, NULL, "top", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, NULL, NULL));
        EXPECT_TRUE(child.Create(NULL, "child", WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 110), &top, 1));
        EXPECT_TRUE(
            grandchild.Create(NULL, "grandchild", WS_CHILD | WS_VISIBLE, CRect(5, 5, 25, 25), &child, 2));
    }
};

using WndTest = WindowTest;

TEST_F(WndTest, FrameworkClassIsRegisteredAsDocumented) {
    CProbeWnd wnd("w");
    // A null class name selects the framework's own class, which must be registered by the time
    // GetClassInfo asks for it below.
    ASSERT_TRUE(wnd.CreateEx(0, NULL, "w", WS_POPUP, 0, 0, 10, 10, NULL, NULL));
    WNDCLASS wc = {};
    ASSERT_TRUE(::GetClassInfo(AfxGetInstanceHandle(), "AfxWnd", &wc));
    EXPECT_EQ(wc.style, UINT(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW));
    EXPECT_EQ(wc.hCursor, ::LoadCursor(NULL, IDC_ARROW));
    // With no background brush, default erasing does not fill the window.
    EXPECT_EQ(wc.hbrBackground, nullptr);
    EXPECT_EQ(wc.lpfnWndProc, &CWnd::AfxWndProc);
    EXPECT_EQ(CWnd::FromHandlePermanent(wnd.m_hWnd), &wnd);
    EXPECT_EQ(CWnd::FromHandle(wnd.m_hWnd), &wnd);
}

// Records the first messages and whether the object was attached by then.
class CCreationProbe : public CWnd {
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // WM_NCCREATE arrives before creation returns a handle to the caller, so the object has to
        // be attached during creation for its handlers to see it at all.
        if (message == WM_NCCREATE || message == WM_CREATE) {
            Log(std::string(message == WM_NCCREATE ? "nccreate" : "create") +
                (CWnd::FromHandlePermanent(m_hWnd) == this ? " attached" : " detached"));
        }
        // The result must be passed on: a 0 returned for WM_NCCREATE would stop the creation.
        return CWnd::WindowProc(message, wParam, lParam);
    }
    void PostNcDestroy() override { Log("post nc destroy"); }
};

TEST_F(WndTest, ObjectIsAttachedBeforeCreationMessagesAndDetachedAtTheEnd) {
    CCreationProbe wnd;
    ASSERT_TRUE(wnd.CreateEx(0, NULL, "probe", WS_POPUP, 0, 0, 10, 10, NULL, NULL));
    // Kept aside because m_hWnd is cleared when the window is destroyed.
    HWND hWnd = wnd.m_hWnd;
    EXPECT_EQ(Events(), (Strings{"nccreate attached", "create attached"}));
    EXPECT_TRUE(wnd.DestroyWindow());
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
    EXPECT_FALSE(::IsWindow(hWnd));
    // PostNcDestroy is the last thing logged, the point after which the object has no window.
    EXPECT_EQ(Events().back(), "post nc destroy");
}

TEST_F(WndTest, SentMessageIsRoutedWithoutPreTranslation) {
    CTestApp app;
    Tree tree;
    app.m_pMainWnd = &tree.top;
    // A sent message goes straight to the window procedure, so no "pre" entry appears. 'A' is 65.
    tree.child.SendMessage(WM_KEYDOWN, 'A');
    EXPECT_EQ(Events(), (Strings{"child keydown 65"}));

    Events().clear();
    tree.child.PostMessage(WM_KEYDOWN, 'B');
    EXPECT_EQ(RunQueued(app), 0);
    // The posted message goes through the loop: the target is asked first, then its parent, and as
    // nobody takes it the child's handler runs. The grandchild lies below the target and is not
    // asked.
    EXPECT_EQ(Events(), (Strings{"child pre 66", "top pre 66", "child keydown 66"}));
}

struct WalkCase {
    const char* name;
    int mainWnd;   // 0 top, 1 child, 2 grandchild, -1 none
    int consumer;  // the window whose PreTranslateMessage takes WM_KEYDOWN, -1 none
    Strings events;
};

void PrintTo(const WalkCase& c, std::ostream* os) {
    *os << c.name;
}

class PreTranslateWalk : public WindowTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(PreTranslateWalk, VisitsTargetThenParentsUpToTheMainWindow) {
    const WalkCase& c = GetParam();
    CTestApp app;
    Tree tree;
    // Indexed by mainWnd and consumer of the case, so the order has to match the numbers given
    // there.
    CProbeWnd* windows[] = {&tree.top, &tree.child, &tree.grandchild};
    // The main window is where the walk ends; with none set it goes on to the top of the parent
    // chain.
    app.m_pMainWnd = c.mainWnd >= 0 ? windows[c.mainWnd] : NULL;
    if (c.consumer >= 0) windows[c.consumer]->m_nConsume = WM_KEYDOWN;
    tree.grandchild.PostMessage(WM_KEYDOWN, 'K');
    RunQueued(app);
    EXPECT_EQ(Events(), c.events);
}

// 'K' is 75. The walk ends at the first window that takes the key, and then there is no keydown
// entry. In "StopsAtTheMainWindow" the top window would take it, but the main window is the child,
// so the top is not asked and the grandchild gets the key.
INSTANTIATE_TEST_SUITE_P(
    Cases, PreTranslateWalk,
    ::testing::Values(WalkCase{"NobodyTakesIt",
                               0,
                               -1,
                               {"grandchild pre 75", "child pre 75", "top pre 75", "grandchild keydown 75"}},
                      WalkCase{"TargetTakesIt", 0, 2, {"grandchild pre 75"}},
                      WalkCase{"ParentTakesIt", 0, 1, {"grandchild pre 75", "child pre 75"}},
                      WalkCase{"TopTakesIt", 0, 0, {"grandchild pre 75", "child pre 75", "top pre 75"}},
                      WalkCase{"StopsAtTheMainWindow",
                               1,
                               0,
                               {"grandchild pre 75", "child pre 75", "grandchild keydown 75"}},
                      WalkCase{"NoMainWindowWalksToTheTop",
                               -1,
                               -1,
                               {"grandchild pre 75", "child pre 75", "top pre 75", "grandchild keydown 75"}}),
    [](const ::testing::TestParamInfo<WalkCase>& info) { return std::string(info.param.name); });

TEST_F(WndTest, CommandsReachTheMapThroughWmCommand) {
    CTestApp app;
    Tree tree;
    EXPECT_EQ(tree.top.SendMessage(WM_COMMAND, MAKEWPARAM(300, 0)), 1);
    // A high word of 1 marks an accelerator. It runs the same handler as the menu's 0 and is not
    // treated as a different notification code.
    EXPECT_EQ(tree.top.SendMessage(WM_COMMAND, MAKEWPARAM(300, 1)), 1);  // accelerator
    EXPECT_EQ(tree.top.SendMessage(WM_COMMAND, MAKEWPARAM(301, 0)), 0);
    EXPECT_EQ(Events(), (Strings{"top hello", "top hello"}));
}

struct ThrowCase {
    UINT key;
    const char* reportContains;
};

class HandlerExceptions : public WindowTest, public ::testing::WithParamInterface<ThrowCase> {};

// The first key makes the handler throw and the second checks that the loop is still running: 'Z'
// is logged as 90, and Run still returns the exit code of 4.
TEST_P(HandlerExceptions, AreReportedAndTheLoopGoesOn) {
    CTestApp app;
    Tree tree;
    app.m_pMainWnd = &tree.top;
    tree.top.PostMessage(WM_KEYDOWN, GetParam().key);
    tree.top.PostMessage(WM_KEYDOWN, 'Z');
    EXPECT_EQ(RunQueued(app, 4), 4);
    // ASSERT, as the next line reads boxes[0].
    ASSERT_EQ(app.boxes.size(), 1u);
    EXPECT_NE(app.boxes[0].find(GetParam().reportContains), std::string::npos) << app.boxes[0];
    EXPECT_EQ(Events().back(), "top keydown 90");
}

INSTANTIATE_TEST_SUITE_P(Cases, HandlerExceptions,
                         ::testing::Values(ThrowCase{'F', "gone.bmp"}, ThrowCase{'S', "handler failed"}),
                         [](const ::testing::TestParamInfo<ThrowCase>& info) {
                             return autorun::test::CaseName({info.param.reportContains});
                         });

TEST_F(WndTest, ExceptionInASentMessageIsCaughtToo) {
    CTestApp app;
    Tree tree;
    // The exception does not reach the sender: it is caught in the window procedure, which returns
    // 0, and its text goes to the application's message box.
    EXPECT_EQ(tree.child.SendMessage(WM_KEYDOWN, 'S'), 0);
    EXPECT_EQ(app.boxes, (Strings{"handler failed"}));
}

TEST_F(WndTest, TimerTicksRunOnTheVirtualClockUntilQuit) {
    CTestApp app;
    CProbeWnd wnd("w");
    ASSERT_TRUE(wnd.CreateEx(0, NULL, "w", WS_POPUP, 0, 0, 10, 10, NULL, NULL));
    wnd.m_nQuitAfter = 3;
    // The timer's id comes back as the result. Nothing else is queued, so the loop has to wait for
    // ticks.
    EXPECT_EQ(wnd.SetTimer(555, 100, NULL), 555u);
    // Run ends by the handler's own quit: the third tick posts 7, which becomes the return value.
    EXPECT_EQ(app.Run(), 7);
    EXPECT_EQ(wnd.m_nTicks, 3);
    EXPECT_EQ(Events(), (Strings{"w timer 555", "w timer 555", "w timer 555"}));
    // Three ticks of 100 ms need at least 300 ms on the backend's clock.
    EXPECT_GE(backend->NowMs(), 300u);
    // The timer is still set after the loop ends, so removing it succeeds.
    EXPECT_TRUE(wnd.KillTimer(555));
}

// A window class of plain Win32 whose procedure records what reaches it.
LRESULT CALLBACK PlainProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_KEYDOWN || message == WM_CHAR || message == WM_LBUTTONDOWN) {
        Log("plain " + std::to_string(message) + " " + std::to_string(wParam));
    }
    // A distinctive result, so that a test can see the old procedure's return value come through
    // the framework unchanged.
    if (message == WM_USER + 1) return 1234;
    return ::DefWindowProc(hWnd, message, wParam, lParam);
}

// Stands in front of a plain Win32 procedure. Two handlers pass the message on with Default() and
// the mouse handler does not, so the log tells which messages reached the old procedure.
class CSubclassed : public CWnd {
public:
    afx_msg void OnKeyDown(UINT nChar, UINT, UINT) {
        Log("mapped keydown " + std::to_string(nChar));
        // The inner message replaces the current one while it is handled; the outer one must be
        // restored before Default() runs.
        SendMessage(WM_CHAR, 'x');  // nested: Default() below must still mean WM_KEYDOWN
        Default();
    }
    afx_msg void OnChar(UINT nChar, UINT, UINT) {
        Log("mapped char " + std::to_string(nChar));
        Default();
    }
    afx_msg void OnLButtonDown(UINT, CPoint) { Log("mapped lbuttondown"); }
    WNDPROC Super() const { return m_pfnSuper; }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSubclassed, CWnd)
ON_WM_KEYDOWN()
ON_WM_CHAR()
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

TEST_F(WndTest, DefaultReachesThePreviousProcedureAfterSubclassing) {
    WNDCLASS wc = {};
    wc.lpfnWndProc = PlainProc;
    wc.hInstance = AfxGetInstanceHandle();
    wc.lpszClassName = "FwPlain";
    ASSERT_NE(::RegisterClass(&wc), 0);

    CSubclassed wnd;
    ASSERT_TRUE(wnd.CreateEx(0, "FwPlain", "plain", WS_POPUP, 0, 0, 10, 10, NULL, NULL));
    // Creating a window of a class not its own makes the framework replace the procedure and keep
    // the former one for default handling.
    EXPECT_EQ(wnd.Super(), &PlainProc);
    EXPECT_EQ(reinterpret_cast<WNDPROC>(::GetWindowLongPtr(wnd.m_hWnd, GWLP_WNDPROC)), &CWnd::AfxWndProc);

    wnd.SendMessage(WM_KEYDOWN, 'Q');
    // WM_KEYDOWN is 256 and WM_CHAR 258. The inner WM_CHAR is finished first, down to the plain
    // procedure, and then the outer Default() passes on 256 with 'Q' (81), not the character 'x'
    // (120).
    EXPECT_EQ(Events(), (Strings{"mapped keydown 81", "mapped char 120", "plain 258 120", "plain 256 81"}));
    Events().clear();
    wnd.SendMessage(WM_LBUTTONDOWN,
                    MK_LBUTTON);  // handled without Default(): the old procedure never sees it
    EXPECT_EQ(Events(), (Strings{"mapped lbuttondown"}));
    EXPECT_EQ(wnd.SendMessage(WM_USER + 1), 1234);  // no entry: straight to the old procedure
    // The window has to go first, since a class cannot be unregistered while a window of it
    // exists.
    wnd.DestroyWindow();
    ::UnregisterClass("FwPlain", AfxGetInstanceHandle());
}

struct CenterCase {
    const char* name;
    bool child;
    RECT start;
    POINT expected;  // top-left after centring, in the parent's client coordinates or on the screen
};

void PrintTo(const CenterCase& c, std::ostream* os) {
    *os << c.name;
}

class CenterWindow : public WindowTest, public ::testing::WithParamInterface<CenterCase> {};

TEST_P(CenterWindow, CentresOnParentOrScreen) {
    const CenterCase& c = GetParam();
    CProbeWnd parent("parent");
    // A borderless popup of 300 by 201, so its client area has the same size; the odd height fits
    // the odd height of the child.
    ASSERT_TRUE(parent.CreateEx(0, NULL, "parent", WS_POPUP | WS_VISIBLE, 100, 50, 300, 201, NULL, NULL));
    CProbeWnd wnd("w");
    if (c.child) {
        ASSERT_TRUE(wnd.Create(NULL, "w", WS_CHILD | WS_VISIBLE, c.start, &parent, 1));
    } else {
        // Created without an owner, which makes the screen the area to centre on even though
        // another popup is showing.
        ASSERT_TRUE(wnd.CreateEx(0, NULL, "w", WS_POPUP, c.start.left, c.start.top,
                                 c.start.right - c.start.left, c.start.bottom - c.start.top, NULL, NULL));
    }
    wnd.CenterWindow();
    RECT rc;
    wnd.GetWindowRect(&rc);
    POINT topLeft = {rc.left, rc.top};
    // GetWindowRect gives screen coordinates, while a child's expected point is relative to its
    // parent.
    if (c.child) ::ScreenToClient(parent.m_hWnd, &topLeft);
    EXPECT_EQ(topLeft.x, c.expected.x);
    EXPECT_EQ(topLeft.y, c.expected.y);
    // Centring moves the window and keeps its size.
    EXPECT_EQ(rc.right - rc.left, c.start.right - c.start.left);
    EXPECT_EQ(rc.bottom - rc.top, c.start.bottom - c.start.top);
}

// The screen is 1024 by 768: (1024 - 640) / 2 = 192 and (768 - 480) / 2 = 144. A window of 1 by 3
// gives 511.5 and 382.5, cut to 511 and 382. The 1030 wide one starts at -3 and is not pushed back
// to 0. In the parent, (300 - 40) / 2 = 130 and (201 - 21) / 2 = 90.
INSTANTIATE_TEST_SUITE_P(
    Cases, CenterWindow,
    ::testing::Values(CenterCase{"MenuOnScreen", false, {0, 0, 640, 480}, {192, 144}},
                      CenterCase{"OddOnScreen", false, {5, 5, 6, 8}, {511, 382}},
                      CenterCase{"WiderThanTheScreen", false, {0, 0, 1030, 10}, {-3, 379}},
                      CenterCase{"ChildInParent", true, {0, 0, 40, 21}, {130, 90}}),
    [](const ::testing::TestParamInfo<CenterCase>& info) { return std::string(info.param.name); });

TEST_F(WndTest, GetParentWrapsWindowsTheFrameworkDoesNotOwn) {
    Tree tree;
    EXPECT_EQ(tree.grandchild.GetParent(), &tree.child);
    // A top-level window without an owner has no parent, and this gives null, not an empty
    // wrapper.
    EXPECT_EQ(tree.top.GetParent(), nullptr);

    // Made by Win32 directly, so no CWnd is attached to it. The class name is known because the
    // tree above was created first.
    HWND foreign = ::CreateWindowEx(0, "AfxWnd", "foreign", WS_POPUP, 0, 0, 10, 10, NULL, NULL,
                                    AfxGetInstanceHandle(), NULL);
    ASSERT_NE(foreign, nullptr);
    CWnd* wrapper = CWnd::FromHandle(foreign);
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(wrapper->m_hWnd, foreign);
    EXPECT_EQ(CWnd::FromHandle(foreign), wrapper);  // lasting
    // The wrapper serves lookups through FromHandle but does not count as an object the program
    // attached.
    EXPECT_EQ(CWnd::FromHandlePermanent(foreign), nullptr);
    ::DestroyWindow(foreign);
    // Destroying the foreign window must not disturb the windows of the tree.
    EXPECT_TRUE(::IsWindow(tree.top.m_hWnd));
}

}  // namespace
}  // namespace autorun::test::framework
