// The application object driven in-process: each test runs in a process of
// its own (one application object per process), starts the menu on a
// headless screen and pumps messages through the application's own filter.
#include <gtest/gtest.h>

#include <platform/headless.h>

#include "message_loop.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "autorunapp.h"
#include "autorundlg.h"
#include "menucanvas.h"
#include "roster.h"
#include "sprite.h"

extern CAutorunApp theApp;

namespace {

using autorun::platform::HeadlessBackend;

// What reached a window's procedure, in order.
struct Recorder {
    HWND hwnd = nullptr;
    WNDPROC previous = nullptr;
    std::vector<UINT> messages;
    std::vector<std::pair<WPARAM, LPARAM>> params;  // beside each of messages
};
std::vector<Recorder*> g_recorders;
std::vector<std::pair<HWND, UINT>> g_sequence;  // every recorded message, across windows

LRESULT CALLBACK RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    for (Recorder* r : g_recorders) {
        if (r->hwnd == hwnd) {
            r->messages.push_back(message);
            r->params.emplace_back(wParam, lParam);
            g_sequence.emplace_back(hwnd, message);
            return CallWindowProc(r->previous, hwnd, message, wParam, lParam);
        }
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

void Record(Recorder* recorder, HWND hwnd) {
    recorder->hwnd = hwnd;
    recorder->previous = (WNDPROC)SetWindowLongPtr(hwnd, GWLP_WNDPROC, (LONG_PTR)RecordingProc);
    g_recorders.push_back(recorder);
}

bool Saw(const Recorder& r, UINT message) {
    for (UINT m : r.messages) {
        if (m == message) return true;
    }
    return false;
}

class AutorunApp : public ::testing::Test {
protected:
    void SetUp() override {
        backend_ = autorun::platform::InstallHeadless();
        ASSERT_TRUE(theApp.AfxInit(GetModuleHandle(NULL), (LPSTR) "", SW_SHOWNORMAL));
        ASSERT_TRUE(theApp.InitInstance());
        ASSERT_NE(theApp.m_pMenuDlg, nullptr);
        dialog_ = theApp.m_pMenuDlg->GetSafeHwnd();
        ASSERT_NE(dialog_, nullptr);
        Pump();
    }
    void TearDown() override {
        g_recorders.clear();
        g_sequence.clear();
        if (theApp.m_pMenuDlg != NULL) {
            theApp.ExitInstance();
        }
    }

    // The framework's loop, one pass over what is queued now. True at WM_QUIT.
    bool Pump() {
        MSG msg;
        while (PeekMessage(&msg, NULL, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                quit_code_ = static_cast<int>(msg.wParam);
                return true;
            }
            if (!theApp.PreTranslateMessage(&msg)) {
                TranslateMessage(&msg);
                DispatchMessage(&msg);
            }
        }
        return false;
    }

    HeadlessBackend* backend_ = nullptr;
    HWND dialog_ = nullptr;
    int quit_code_ = -1;
};

struct FilterCase {
    const char* name;
    UINT message;
    WPARAM wParam;
    bool reaches_window;
};

TEST_F(AutorunApp, QueuedMessagesPassTheFilterAsItsTableSays) {
    const FilterCase cases[] = {
        {"F1 key-down", WM_KEYDOWN, VK_F1, false},
        {"Enter key-down", WM_KEYDOWN, VK_RETURN, false},
        {"posted cancel command", WM_COMMAND, IDCANCEL, false},
        {"posted help command", WM_COMMAND, ID_HELP, false},
        {"system command", WM_SYSCOMMAND, 0xF060, false},
        {"menu popup", WM_INITMENUPOPUP, 0, false},
        {"context menu", WM_CONTEXTMENU, 0, false},
        {"help", WM_HELP, 0, false},
        {"system F1 message", 0x004D, 0, false},
        {"other key-down", WM_KEYDOWN, 'A', true},
        {"F1 key-up", WM_KEYUP, VK_F1, true},
        {"a message of the program's own", WM_USER + 7, 0, true},
    };
    Recorder recorder;
    Record(&recorder, dialog_);
    for (const FilterCase& c : cases) {
        recorder.messages.clear();
        ASSERT_TRUE(PostMessage(dialog_, c.message, c.wParam, 0));
        ASSERT_FALSE(Pump());
        EXPECT_EQ(Saw(recorder, c.message), c.reaches_window) << c.name;
        EXPECT_EQ(theApp.m_bClosing, 0) << c.name;
        EXPECT_TRUE(IsWindow(dialog_)) << c.name;
    }
}

TEST_F(AutorunApp, EscPostedToTheDialogBecomesCancelAndStartsTheFarewell) {
    PostMessage(dialog_, WM_KEYDOWN, VK_ESCAPE, 1);
    Pump();
    EXPECT_EQ(theApp.m_bClosing, 1);
    EXPECT_STREQ(theApp.m_pMenuDlg->m_strScreen, "byebye");
}

// Key-downs queued for the canvas go to the dialog's own key handler: the
// canvas takes them before the dialog manager could turn Esc into a cancel.
TEST_F(AutorunApp, EscPostedToTheCanvasReachesTheDialogsKeyHandler) {
    HWND canvas = theApp.m_pMenuDlg->m_pCanvas->GetSafeHwnd();
    ASSERT_NE(canvas, nullptr);
    PostMessage(canvas, WM_KEYDOWN, 'A', 1);
    Pump();
    EXPECT_EQ(theApp.m_bClosing, 0);
    PostMessage(canvas, WM_KEYDOWN, VK_ESCAPE, 1);
    Pump();
    EXPECT_EQ(theApp.m_bClosing, 1);
    EXPECT_STREQ(theApp.m_pMenuDlg->m_strScreen, "byebye");
}

TEST_F(AutorunApp, ACommandSentStraightToTheDialogIsRouted) {
    SendMessage(dialog_, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
    EXPECT_EQ(theApp.m_bClosing, 1);
    EXPECT_STREQ(theApp.m_pMenuDlg->m_strScreen, "byebye");
    // The application's own stage declines the cancel command.
    EXPECT_FALSE(theApp.OnCmdMsg(IDCANCEL, CN_COMMAND, NULL, NULL));
}

// A second start of the disc's menu (in this process: the headless desktop
// is the process's own) brings the menu shown to the front and shows
// nothing; another disc's menu may start beside it, and once the menu has
// ended this disc's may start again.
TEST_F(AutorunApp, ASecondStartBringsTheShownMenuToTheFront) {
    const CString strDir = theApp.m_pMenuDlg->GetProgramDir();
    const HANDLE hFirst = theApp.m_hMenuMutex;
    ASSERT_NE(hFirst, nullptr);
    // Another dialog in front: its class is the menu's, its title is not.
    HWND other =
        CreateWindowEx(0, WC_DIALOG, "Other", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, NULL, NULL, NULL, NULL);
    ASSERT_NE(other, nullptr);
    SetForegroundWindow(other);
    ASSERT_EQ(GetActiveWindow(), other);

    EXPECT_FALSE(theApp.ClaimMenu(strDir));
    EXPECT_EQ(GetActiveWindow(), dialog_);
    EXPECT_TRUE(CloseHandle(theApp.m_hMenuMutex));

    EXPECT_TRUE(theApp.ClaimMenu(strDir + "Other disc\\"));
    EXPECT_TRUE(CloseHandle(theApp.m_hMenuMutex));
    theApp.m_hMenuMutex = hFirst;
    DestroyWindow(other);

    theApp.ExitInstance();
    EXPECT_EQ(theApp.m_hMenuMutex, nullptr);
    EXPECT_TRUE(theApp.ClaimMenu(strDir));
    EXPECT_TRUE(CloseHandle(theApp.m_hMenuMutex));
    theApp.m_hMenuMutex = NULL;
}

TEST_F(AutorunApp, MessageBoxesAreAnsweredAtOnceAndShowNothing) {
    EXPECT_EQ(AfxMessageBox("Error reading bitmap data"), IDOK);
    for (const std::string& line : backend_->log()) {
        EXPECT_EQ(line.find("msgbox"), std::string::npos) << line;
    }
    // A message box that is really shown is recorded, so the check above can fail.
    MessageBox(NULL, "shown", "caption", MB_OK);
    ASSERT_FALSE(backend_->log().empty());
    EXPECT_NE(backend_->log().back().find("msgbox shown"), std::string::npos);
}

TEST_F(AutorunApp, FarewellEndsOnTheHundredthTickWithExitCodeZero) {
    theApp.ExitMenu(TRUE);
    const uint64_t start = backend_->NowMs();
    bool quit = false;
    while (!quit && backend_->NowMs() < start + 20000) {
        quit = autorun::test::RunFor(50);
    }
    ASSERT_TRUE(quit);
    EXPECT_EQ(theApp.m_pMenuDlg->m_nFarewellTicks, 100);
    EXPECT_GE(backend_->NowMs() - start, 9900u);
    EXPECT_LE(backend_->NowMs() - start, 10100u);
    EXPECT_FALSE(IsWindowVisible(dialog_));
    EXPECT_EQ(theApp.ExitInstance(), 0);
}

TEST_F(AutorunApp, ShutdownDestroysTheCanvasWindowBeforeTheDialogWindow) {
    ASSERT_NE(theApp.m_pMenuDlg->m_pCanvas, nullptr);
    HWND canvas = theApp.m_pMenuDlg->m_pCanvas->GetSafeHwnd();
    ASSERT_NE(canvas, nullptr);
    Recorder dialog_recorder, canvas_recorder;
    Record(&dialog_recorder, dialog_);
    Record(&canvas_recorder, canvas);
    theApp.ExitInstance();
    EXPECT_EQ(theApp.m_pMenuDlg, nullptr);
    EXPECT_FALSE(IsWindow(canvas));
    EXPECT_FALSE(IsWindow(dialog_));
    std::vector<HWND> destroyed;
    for (const auto& [hwnd, message] : g_sequence) {
        if (message == WM_DESTROY) destroyed.push_back(hwnd);
    }
    EXPECT_EQ(destroyed, (std::vector<HWND>{canvas, dialog_}));
}

TEST_F(AutorunApp, ProgramDirectoryIsTheModuleDirectoryWithItsBackslash) {
    char module[MAX_PATH];
    ASSERT_GT(GetModuleFileName(NULL, module, MAX_PATH), 0u);
    std::string path = module;
    std::string dir = path.substr(0, path.rfind('\\') + 1);
    EXPECT_EQ(std::string(theApp.m_pMenuDlg->GetProgramDir()), dir);
    EXPECT_EQ(std::string(theApp.m_pMenuDlg->m_pCanvas->m_strBaseDir), dir);
    std::string help = theApp.m_pszHelpFilePath;
    EXPECT_EQ(help.substr(help.size() - 4), ".HLP");
}

// The dialog member that keeps each button of the roster, in creation
// order (the canvas's list order).
CSprite* CAutorunDlg::*const kMembers[] = {
    &CAutorunDlg::m_pProduct1, &CAutorunDlg::m_pProduct2, &CAutorunDlg::m_pProduct3,
    &CAutorunDlg::m_pProduct4, &CAutorunDlg::m_pProduct5, &CAutorunDlg::m_pProduct6,
    &CAutorunDlg::m_pProduct7, &CAutorunDlg::m_pPartner,  &CAutorunDlg::m_pExit,
    &CAutorunDlg::m_pInstall,  &CAutorunDlg::m_pMain,     &CAutorunDlg::m_pProductExit,
};

// Which rows each screen enables: the first nine, the last three, none.
TEST_F(AutorunApp, RosterAndScreensFollowTheirTables) {
    CAutorunDlg* dlg = theApp.m_pMenuDlg;
    CPtrList& list = dlg->m_pCanvas->m_SpriteList;
    ASSERT_EQ(list.GetCount(), 12);
    auto expectScreen = [&](const char* screen, int firstEnabled, int endEnabled) {
        EXPECT_STREQ(dlg->m_strScreen, screen);
        POSITION pos = list.GetHeadPosition();
        for (int i = 0; i < 12; ++i) {
            const autorun::test::RosterButton& r = autorun::test::Roster()[i];
            CSprite* sprite = static_cast<CSprite*>(list.GetNext(pos));
            EXPECT_EQ(sprite, dlg->*kMembers[i]) << r.name;
            EXPECT_STREQ(sprite->GetName(), r.name.c_str());
            EXPECT_EQ(sprite->m_nCellWidth, r.w) << r.name;
            EXPECT_EQ(sprite->m_nCellHeight, r.h) << r.name;
            EXPECT_EQ(sprite->m_nCellsAcross, 3) << r.name;
            EXPECT_EQ(sprite->m_nCellsDown, 1) << r.name;
            EXPECT_EQ(sprite->m_crKey, COLORREF(255)) << r.name;
            EXPECT_EQ(sprite->m_ptPosition.x, r.x) << r.name;
            EXPECT_EQ(sprite->m_ptPosition.y, r.y) << r.name;
            const BOOL enabled = i >= firstEnabled && i < endEnabled;
            EXPECT_EQ(sprite->m_bEnabled, enabled) << screen << ": " << r.name;
        }
    };
    expectScreen("", 0, 9);
    dlg->ShowProductScreen("TARNELWB");
    expectScreen("TARNELWB", 9, 12);
    dlg->ShowMainMenu();
    expectScreen("", 0, 9);
    dlg->ShowFarewell();
    expectScreen("byebye", 0, 0);
}

// Both of the window's icons, and the one shown while it is dragged
// minimised, are the application icon.
TEST_F(AutorunApp, TheWindowCarriesTheApplicationIconBigSmallAndForDragging) {
    const HICON icon = theApp.m_pMenuDlg->m_hIcon;
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon, LoadIcon(GetModuleHandle(NULL), MAKEINTRESOURCE(128)));
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessage(dialog_, WM_GETICON, ICON_BIG, 0)), icon);
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessage(dialog_, WM_GETICON, ICON_SMALL, 0)), icon);
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessage(dialog_, WM_QUERYDRAGICON, 0, 0)), icon);
}

// The screen as seen inside one window's client area, 0x00RRGGBB.
std::vector<uint32_t> ClientPixels(HeadlessBackend* backend, HWND hwnd) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    POINT origin = {0, 0};
    ClientToScreen(hwnd, &origin);
    std::vector<uint32_t> pixels;
    for (int y = 0; y < rc.bottom; ++y) {
        for (int x = 0; x < rc.right; ++x)
            pixels.push_back(backend->screen().PixelRGB(origin.x + x, origin.y + y));
    }
    return pixels;
}

// Paints the whole screen with a colour no window shows by itself.
void Scribble(HeadlessBackend* backend) {
    autorun::platform::Screen& screen = backend->screen();
    std::fill(screen.rgb.begin(), screen.rgb.end(), uint32_t{0x123456});
    ++screen.generation;  // written behind the window system's back
}

// Minimised, the dialog erases through WM_ICONERASEBKGND with its paint
// context and draws its icon centred, (client - icon + 1) / 2 each way.
TEST_F(AutorunApp, MinimisedTheDialogErasesAsAnIconAndCentresItsIcon) {
    ShowWindow(dialog_, SW_MINIMIZE);
    ASSERT_TRUE(IsIconic(dialog_));
    // An odd-sized client area larger than the icon, so that the rounding
    // and the centring both show.
    RECT frame;
    GetWindowRect(dialog_, &frame);
    MoveWindow(dialog_, frame.left, frame.top - 60, 103, 83, TRUE);
    RECT client;
    GetClientRect(dialog_, &client);
    ASSERT_EQ(client.right, 101);
    ASSERT_EQ(client.bottom, 81);
    ASSERT_TRUE(IsIconic(dialog_));
    const int cx = GetSystemMetrics(SM_CXICON), cy = GetSystemMetrics(SM_CYICON);
    ASSERT_LT(cx, client.right);
    const HICON icon = theApp.m_pMenuDlg->m_hIcon;
    Pump();

    // What the screen must show, drawn here through the same services.
    Scribble(backend_);
    HDC dc = GetDC(dialog_);
    SendMessage(dialog_, WM_ICONERASEBKGND, (WPARAM)dc, 0);
    DrawIcon(dc, (101 - cx + 1) / 2, (81 - cy + 1) / 2, icon);
    ReleaseDC(dialog_, dc);
    const std::vector<uint32_t> expected = ClientPixels(backend_, dialog_);
    ASSERT_EQ(std::count(expected.begin(), expected.end(), 0x123456u), 0) << "the erase covers it all";
    ASSERT_GT(std::count(expected.begin(), expected.end(), expected[0]), 0);
    ASSERT_LT(std::count(expected.begin(), expected.end(), expected[0]), long(expected.size()) - 100)
        << "the icon shows";

    Scribble(backend_);
    Recorder recorder;
    Record(&recorder, dialog_);
    InvalidateRect(dialog_, NULL, FALSE);  // no erase but the dialog's own
    UpdateWindow(dialog_);
    EXPECT_EQ(ClientPixels(backend_, dialog_), expected);
    int erases = 0;
    for (size_t i = 0; i < recorder.messages.size(); ++i) {
        if (recorder.messages[i] != WM_ICONERASEBKGND) continue;
        ++erases;
        EXPECT_NE(recorder.params[i].first, 0u);
        EXPECT_EQ(recorder.params[i].second, 0);
    }
    EXPECT_EQ(erases, 1);
}

// Not minimised, the dialog paints its client area white; the canvas covers
// it only as far as the canvas reaches.
TEST_F(AutorunApp, TheDialogPaintsWhereTheCanvasDoesNotReachWhite) {
    HWND canvas = theApp.m_pMenuDlg->m_pCanvas->GetSafeHwnd();
    MoveWindow(canvas, 0, 0, 100, 100, TRUE);
    Pump();
    Scribble(backend_);
    InvalidateRect(dialog_, NULL, FALSE);  // no erase: only the dialog's OnPaint draws
    UpdateWindow(dialog_);
    RECT client;
    GetClientRect(dialog_, &client);
    POINT origin = {0, 0};
    ClientToScreen(dialog_, &origin);
    for (const POINT pt :
         {POINT{100, 0}, POINT{0, 100}, POINT{320, 240}, POINT{client.right - 1, client.bottom - 1}}) {
        EXPECT_EQ(backend_->screen().PixelRGB(origin.x + pt.x, origin.y + pt.y), 0xFFFFFFu)
            << pt.x << ", " << pt.y;
    }
}

}  // namespace
