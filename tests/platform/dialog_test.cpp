// Dialogs from templates, DefDlgProc, IsDialogMessage; the program's resources.
#include <platform/resources.h>

#include "user32/icons.h"
#include "test_support.h"

#include "resource.h"

#include <algorithm>
#include <vector>

using namespace autorun::platform;
using namespace autorun::test;

namespace {

// Runs dialogs built from templates through a procedure that records every message it gets, then
// checks those records along with window geometry, pixels and icons. RecordingDlgProc appends to
// the global dlg_events, and the Dialog fixture empties that list and registers the test templates
// before a test creates a window. The tests then look messages up with Find. The last test stands
// apart from the fixture: it parses the icon file from disk, whole and cut short.
struct DlgEvent {
    UINT msg;
    WPARAM wp;
    LPARAM lp;
    bool visible;
    HWND focus;
};
std::vector<DlgEvent> dlg_events;

// Visibility and focus are sampled during the call, since both may differ once creation has
// finished. TRUE for WM_INITDIALOG asks the dialog manager to set the default focus; FALSE for
// everything else leaves the message to default processing, which the close test relies on.
INT_PTR CALLBACK RecordingDlgProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    dlg_events.push_back({m, w, l, IsWindowVisible(h) != FALSE, GetFocus()});
    return m == WM_INITDIALOG ? TRUE : FALSE;
}

// Template 901 is visible and bordered, while 902 has neither style, so the pair shows what
// WS_VISIBLE changes.
const DialogTemplateResource kDialogs[] = {
    {901, nullptr, WS_POPUP | WS_VISIBLE | WS_BORDER | DS_SETFONT, 0, 10, 20, 100, 40, "", nullptr, 8,
     "MS Sans Serif"},
    {902, nullptr, WS_POPUP, 0, 0, 0, 8, 8, "", nullptr, 8, "MS Sans Serif"},
};
// The count is written by hand and must match kDialogs when a template is added.
const ResourceTable kTable = {kDialogs, 2, nullptr, 0};

class Dialog : public autorun::test::Session {
protected:
    void SetUp() override {
        Session::SetUp();
        RegisterResources(&kTable);
        // The list is global and outlives each fixture, so messages of an earlier test would
        // otherwise satisfy Find here.
        dlg_events.clear();
    }
    void TearDown() override {
        UnregisterResources(&kTable);
        Session::TearDown();
    }
    std::vector<UINT> Seen() {
        std::vector<UINT> out;
        for (const auto& e : dlg_events) out.push_back(e.msg);
        return out;
    }
    // Gives the first match, or null if the message never came. The pointer goes into dlg_events,
    // so a further recorded message or a clear can invalidate it.
    const DlgEvent* Find(UINT msg) {
        for (const auto& e : dlg_events)
            if (e.msg == msg) return &e;
        return nullptr;
    }
};

TEST_F(Dialog, TemplateUnitsBecomePixelsWithSixByThirteenBaseUnits) {
    HWND d = CreateDialogParamA(nullptr, MAKEINTRESOURCE(901), nullptr, RecordingDlgProc, 0);
    ASSERT_NE(d, nullptr);
    RECT w, c;
    GetWindowRect(d, &w);
    GetClientRect(d, &c);
    // x 10 * 6 / 4 = 15, y 20 * 13 / 8 = 32.5 -> 33; client 150 x 65 plus the frame.
    EXPECT_EQ(w.left, 15);
    EXPECT_EQ(w.top, 33);
    EXPECT_EQ(c.right, 150);
    EXPECT_EQ(c.bottom, 65);
    // The 150 pixel client plus a one-pixel border on each side.
    EXPECT_EQ(w.right - w.left, 152);
    EXPECT_EQ(GetDialogBaseUnits(), MAKELONG(6, 13));
}

TEST_F(Dialog, InitDialogGetsTheParamThenTheDialogIsShownWithFocus) {
    HWND d = CreateDialogParamA(nullptr, MAKEINTRESOURCE(901), nullptr, RecordingDlgProc, 4242);
    ASSERT_NE(d, nullptr);
    const DlgEvent* init = Find(WM_INITDIALOG);
    ASSERT_NE(init, nullptr);
    EXPECT_EQ(init->lp, 4242);
    EXPECT_FALSE(init->visible);  // WS_VISIBLE takes effect after WM_INITDIALOG
    EXPECT_TRUE(IsWindowVisible(d));
    EXPECT_EQ(GetFocus(), d);
    EXPECT_EQ(GetActiveWindow(), d);
    EXPECT_EQ(GetWindowLongPtrA(d, DWLP_DLGPROC), reinterpret_cast<LONG_PTR>(RecordingDlgProc));
    // Without WS_VISIBLE in its template, creation leaves the dialog hidden.
    HWND hidden = CreateDialogParamA(nullptr, MAKEINTRESOURCE(902), nullptr, RecordingDlgProc, 0);
    EXPECT_FALSE(IsWindowVisible(hidden));
    // No registered template has id 999; the error is read straight after the failure, before
    // another call can replace it.
    EXPECT_EQ(CreateDialogParamA(nullptr, MAKEINTRESOURCE(999), nullptr, RecordingDlgProc, 0), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NOT_FOUND));
}

TEST_F(Dialog, DialogClassBackgroundIsWhite) {
    HWND d = CreateDialogParamA(nullptr, MAKEINTRESOURCE(901), nullptr, RecordingDlgProc, 0);
    PumpMessages();
    POINT p = {5, 5};
    ClientToScreen(d, &p);
    // The window starts at (15, 33) and its client area at (16, 34), so client (5, 5) is screen
    // (21, 39). Taking 6 off each gives (15, 33), the corner of the border.
    EXPECT_EQ(Pixel(p.x, p.y), 0xFFFFFFu);
    EXPECT_EQ(Pixel(p.x - 6, p.y - 6), 0x000000u);  // the frame
}

TEST_F(Dialog, IsDialogMessageTurnsEscAndEnterIntoCommands) {
    HWND d = CreateDialogParamA(nullptr, MAKEINTRESOURCE(901), nullptr, RecordingDlgProc, 0);
    autorun::test::RegisterTestClass("elsewhere");
    HWND other = Popup("elsewhere", {500, 500, 520, 520});
    struct Case {
        HWND target;
        UINT msg;
        WPARAM vk;
        BOOL handled;
        int command;  // -1: none
    } cases[] = {
        {d, WM_KEYDOWN, VK_ESCAPE, TRUE, IDCANCEL},
        {d, WM_KEYDOWN, VK_RETURN, TRUE, IDOK},
        {d, WM_KEYDOWN, 'X', TRUE, -1},
        {other, WM_KEYDOWN, VK_ESCAPE, FALSE, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vk);
        // Drops the creation messages and those of the previous case, so a WM_COMMAND found below
        // belongs to this key.
        dlg_events.clear();
        MSG m = {};
        m.hwnd = c.target;
        m.message = c.msg;
        m.wParam = c.vk;
        m.lParam = 1;
        // TRUE means the message was consumed, not that it became a command: 'X' is consumed by
        // being dispatched to the dialog. A message for a window outside the dialog is left to the
        // caller.
        EXPECT_EQ(IsDialogMessageA(d, &m), c.handled);
        const DlgEvent* cmd = Find(WM_COMMAND);
        if (c.command < 0) {
            EXPECT_EQ(cmd, nullptr);
        } else {
            ASSERT_NE(cmd, nullptr);
            EXPECT_EQ(cmd->wp, static_cast<WPARAM>(MAKEWPARAM(c.command, 0)));
        }
        if (c.target == d && c.command < 0) {
            EXPECT_NE(Find(WM_KEYDOWN), nullptr);  // dispatched
        }
    }
}

TEST_F(Dialog, CloseBecomesCancelAndDoesNotDestroy) {
    HWND d = CreateDialogParamA(nullptr, MAKEINTRESOURCE(901), nullptr, RecordingDlgProc, 0);
    backend->InjectClose();
    PumpMessages();
    EXPECT_TRUE(IsWindow(d));
    const DlgEvent* cmd = Find(WM_COMMAND);
    ASSERT_NE(cmd, nullptr);
    EXPECT_EQ(LOWORD(cmd->wp), IDCANCEL);
    // EndDialog only hides this modeless dialog, so the window still exists for DestroyWindow to
    // remove.
    EXPECT_TRUE(EndDialog(d, 5));
    EXPECT_FALSE(IsWindowVisible(d));
    EXPECT_TRUE(DestroyWindow(d));
}

TEST_F(Dialog, TheProgramsDialogTemplateAndIcon) {
    HWND d = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCE(IDD_AUTORUN_DIALOG), nullptr,
                                RecordingDlgProc, 0);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(d, GWL_STYLE)) & (WS_POPUP | WS_BORDER | WS_VISIBLE),
              static_cast<DWORD>(WS_POPUP | WS_BORDER | WS_VISIBLE));
    RECT w;
    GetWindowRect(d, &w);
    // 332 units give 498 pixels, and the two borders make 500.
    EXPECT_EQ(w.right - w.left, 332 * 6 / 4 + 2);
    // Adding 4 before dividing by 8 rounds to nearest: 2279 / 8 is 284, and the borders make 286.
    EXPECT_EQ(w.bottom - w.top, (175 * 13 + 4) / 8 + 2);
    char text[8] = "x";
    EXPECT_EQ(GetWindowTextA(d, text, sizeof text), 0);

    HICON icon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCE(IDR_MAINFRAME));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCE(IDR_MAINFRAME)), icon);  // shared
    const IconImage* big = IconImageFromHandle(icon, 32);
    const IconImage* small = IconImageFromHandle(icon, 16);
    ASSERT_NE(big, nullptr);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(big->width, 32);
    EXPECT_EQ(small->width, 16);
    // Pixels are stored row by row with alpha in the top byte, so the index is y * 32 + x; the
    // centre pixel (16, 16) is element 528.
    EXPECT_EQ(big->argb[0] >> 24, 0u);               // a corner is transparent
    EXPECT_EQ(big->argb[16 * 32 + 16] >> 24, 0u);    // so is the hole
    EXPECT_EQ(big->argb[4 * 32 + 16] >> 24, 0xFFu);  // the disc is opaque
    // On a true-colour screen the window shows the 32-bit images, whose
    // edges are soft.
    for (const IconImage* image : {big, small})
        EXPECT_TRUE(std::any_of(image->argb.begin(), image->argb.end(),
                                [](uint32_t p) { return (p >> 24) != 0 && (p >> 24) != 0xFF; }));

    HICON previous =
        reinterpret_cast<HICON>(SendMessageA(d, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon)));
    EXPECT_EQ(previous, nullptr);
    // Calling back() on an empty list is undefined, so the test stops here if no change was
    // reported.
    ASSERT_FALSE(backend->top_level_changes().empty());
    // Compares pointers: the backend must receive the very image the handle yields for size 32.
    EXPECT_EQ(backend->top_level_changes().back().big_icon, big);
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessageA(d, WM_GETICON, ICON_BIG, 0)), icon);
    EXPECT_NE(LoadIconA(nullptr, IDI_APPLICATION), nullptr);
    EXPECT_EQ(LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCE(4)), nullptr);
}

}  // namespace

#include "user32/ico_file.h"

#include <fstream>
#include <sstream>

namespace {

// The program's icon: 32-bit images of 32, 16, 24 and 48 px (and one of
// 256 px as PNG, which the window has no use for), then 16-colour ones of 32
// and 16 px.
TEST(IcoFile, ReadsEveryBitmapImageDeepestColourFirstAndSurvivesTruncation) {
    std::ifstream in(std::string(AUTORUN_SOURCE_DIR) + "/res/autorun.ico", std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    const std::string ico = s.str();
    // A file that failed to open leaves the string empty, and this stops the test before the
    // truncation loop could pass without running.
    ASSERT_GT(ico.size(), 100u);
    auto parse = [&](size_t n) { return ParseIcoFile(reinterpret_cast<const uint8_t*>(ico.data()), n); };
    const auto all = parse(ico.size());
    std::vector<int> sizes;
    std::vector<bool> soft;  // has pixels neither opaque nor transparent: 32-bit colour
    for (const auto& img : all) {
        EXPECT_EQ(img.width, img.height);
        sizes.push_back(img.width);
        soft.push_back(std::any_of(img.argb.begin(), img.argb.end(),
                                   [](uint32_t p) { return (p >> 24) != 0 && (p >> 24) != 0xFF; }));
    }
    EXPECT_EQ(sizes, (std::vector<int>{32, 16, 24, 48, 32, 16}));
    EXPECT_EQ(soft, (std::vector<bool>{true, true, true, true, false, false}));
    // Cut anywhere, it reads what is complete and nothing else.
    for (size_t n = 0; n < ico.size(); n += 7) {
        // The longest cut ends one to seven bytes before the end of the file, and even that must
        // cost at least one image.
        const auto some = parse(n);
        EXPECT_LT(some.size(), all.size()) << n;
        // An image cut off midway must be left out, not returned with too few pixels.
        for (const auto& img : some) EXPECT_EQ(img.argb.size(), static_cast<size_t>(img.width * img.height));
    }
}

}  // namespace
