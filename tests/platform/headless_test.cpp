// The headless backend itself: script parsing and running, options from the
// environment, the PNG writer.
#include <windowsx.h>

#include "test_support.h"

#include <png.h>

#include <cstdlib>

using namespace autorun::platform;
using namespace autorun::test;
using autorun::test::Log;

namespace {

// Parser and environment tests call their functions directly and compare the result, or the text
// of the error. The script tests go through a session: options() parses the script into
// HeadlessOptions, the test opens windows, and RunLoop pumps messages while the backend plays the
// steps. What the windows received is then read from the shared Log(). The installed backend, the
// log and the environment variables are process-wide, so tests reset or replace them before
// relying on them. The PNG test draws on the screen, writes it out and reads the file back with
// libpng.
TEST(Script, ParsesEveryStepKind) {
    std::vector<ScriptStep> steps;
    std::string error;
    ASSERT_TRUE(
        ParseScript("# a comment\n\nwait 250\nmove 10 -2\ndown\nup\ndblclick\nkey esc\nkey enter\n"
                    "key f1\nkey 65\nshot out.png\r\n",
                    &steps, &error))
        << error;
    // Twelve lines give ten steps, because the comment and the blank line produce none.
    ASSERT_EQ(steps.size(), 10u);
    EXPECT_EQ(steps[0].kind, ScriptStep::Kind::Wait);
    EXPECT_EQ(steps[0].ms, 250u);
    EXPECT_EQ(steps[0].line, 3);
    EXPECT_EQ(steps[1].x, 10);
    EXPECT_EQ(steps[1].y, -2);
    EXPECT_EQ(steps[4].kind, ScriptStep::Kind::DoubleClick);
    // Keys may be given by name or by decimal code. The four key lines are steps 5 to 8.
    const UINT keys[] = {VK_ESCAPE, VK_RETURN, VK_F1, 65};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(steps[5 + i].vk, keys[i]);
    // This line ends in CR LF, and the carriage return must not end up in the file name.
    EXPECT_EQ(steps[9].file, "out.png");
}

TEST(Script, ABadLineIsNamed) {
    const struct {
        const char* text;
        const char* where;
    } cases[] = {
        {"wait 10\njump 3\n", "line 2"}, {"wait\n", "line 1"},    {"wait -5\n", "line 1"},
        {"move 1\n", "line 1"},          {"key f13\n", "line 1"}, {"down now\n", "line 1"},
        {"\n\nshot\n", "line 3"},        {"key 300\n", "line 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<ScriptStep> steps;
        std::string error;
        EXPECT_FALSE(ParseScript(c.text, &steps, &error));
        // Just the line number is matched, so the rest of the message can be reworded freely.
        EXPECT_NE(error.find(c.where), std::string::npos) << error;
    }
}

TEST(Environment, ValuesAndBadValues) {
    const struct {
        const char* screen;
        const char* display;
        bool ok;
        int width;
        DisplayKind kind;
    } cases[] = {
        {nullptr, nullptr, true, 1024, DisplayKind::TrueColor},
        {"800x600", "palette", true, 800, DisplayKind::Palette},
        {"800x", nullptr, false, 0, DisplayKind::TrueColor},
        {"0x600", nullptr, false, 0, DisplayKind::TrueColor},
        {nullptr, "grey", false, 0, DisplayKind::TrueColor},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen ? c.screen : "-");
        // Both variables are set or cleared in every pass. Otherwise a value from the previous
        // row, or from the shell that started the tests, would decide a row that means "not set".
        c.screen ? setenv("AUTORUN_SCREEN", c.screen, 1) : unsetenv("AUTORUN_SCREEN");
        c.display ? setenv("AUTORUN_DISPLAY", c.display, 1) : unsetenv("AUTORUN_DISPLAY");
        // A fresh object per row keeps the 800 of one row from passing for the result of another.
        HeadlessOptions o;
        std::string error;
        EXPECT_EQ(HeadlessOptionsFromEnvironment(&o, &error), c.ok) << error;
        if (c.ok) {
            EXPECT_EQ(o.width, c.width);
            EXPECT_EQ(o.display, c.kind);
            EXPECT_TRUE(o.scripted);
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
    unsetenv("AUTORUN_SCREEN");
    unsetenv("AUTORUN_DISPLAY");
    // Screen and display are cleared first, so the unreadable script path is what makes the call
    // fail, and the message has to name that variable.
    setenv("AUTORUN_SCRIPT", "/nonexistent/script", 1);
    HeadlessOptions o;
    std::string error;
    EXPECT_FALSE(HeadlessOptionsFromEnvironment(&o, &error));
    EXPECT_NE(error.find("AUTORUN_SCRIPT"), std::string::npos);
    unsetenv("AUTORUN_SCRIPT");
}

// Records presses and quits on the release.
LRESULT CALLBACK QuitOnRelease(HWND h, UINT m, WPARAM w, LPARAM l) {
    autorun::test::RecordingProc(h, m, w, l);
    // The code 4 differs from the usual 0, so a loop that returns 4 shows that the release reached
    // this procedure.
    if (m == WM_LBUTTONUP) PostQuitMessage(4);
    return DefWindowProcA(h, m, w, l);
}

class Scripted : public autorun::test::Session {
protected:
    // The script member is read here, so a derived fixture must change it before calling this
    // method.
    HeadlessOptions options() override {
        HeadlessOptions o;
        o.scripted = true;
        std::string error;
        // ASSERT_TRUE would not compile here, since it leaves the function without a value.
        EXPECT_TRUE(ParseScript(script, &o.script, &error)) << error;
        return o;
    }
    int RunLoop() {
        MSG m;
        // GetMessageA returns 0 for WM_QUIT, and the code given to PostQuitMessage arrives in
        // wParam. With the queue empty it would block, which is when script steps get their turn.
        while (GetMessageA(&m, nullptr, 0, 0)) {
            TranslateMessage(&m);
            DispatchMessageA(&m);
        }
        return static_cast<int>(m.wParam);
    }
    std::string script = "wait 300\nmove 5 6\ndown\nwait 50\nup\n";
};

TEST_F(Scripted, StepsRunWhenTheProgramWouldWait) {
    autorun::test::RegisterTestClass("menu", 0, nullptr, QuitOnRelease);
    // The border moves the client area one pixel inwards, so client point (5, 6) is screen point
    // (106, 207). A move that ignored the border would be off by one.
    HWND h = Popup("menu", {100, 200, 400, 400}, WS_BORDER);
    SetTimer(h, 1, 100, nullptr);
    EXPECT_EQ(RunLoop(), 4);
    std::vector<std::pair<UINT, uint64_t>> seen;
    const autorun::test::Received* down = nullptr;
    for (const auto& r : Log()) {
        if (r.msg == WM_TIMER || r.msg == WM_LBUTTONDOWN || r.msg == WM_LBUTTONUP)
            seen.push_back({r.msg, r.time});
        if (r.msg == WM_LBUTTONDOWN) down = &r;
    }
    // Ticks keep coming during the waits; the press comes at 300, the release 50 ms later.
    const std::vector<std::pair<UINT, uint64_t>> expected = {
        {WM_TIMER, 100}, {WM_TIMER, 200}, {WM_TIMER, 300}, {WM_LBUTTONDOWN, 300}, {WM_LBUTTONUP, 350}};
    // The tick due at 300 comes before the press of the same moment. The tick due at 400 is
    // missing because the release at 350 ends the loop.
    EXPECT_EQ(seen, expected);
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(GET_X_LPARAM(down->lp), 5);  // the move step is in the menu's client coordinates
    EXPECT_EQ(GET_Y_LPARAM(down->lp), 6);
}

// The backend learns of windows only from what the window system tells it;
// the target of `move` still follows windows shown, hidden and destroyed.
TEST_F(Scripted, MoveIsRelativeToTheTopmostVisibleWindow) {
    enum Change { kNone, kHideUpper, kDestroyUpper, kShowHidden };
    const struct {
        const char* what;
        Change change;
        int receiver;  // 0 lower, 1 upper, 2 the one made hidden, last
    } cases[] = {
        {"both shown", kNone, 1},
        {"upper hidden", kHideUpper, 0},
        {"upper destroyed", kDestroyUpper, 0},
        {"hidden one shown", kShowHidden, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HeadlessOptions o;
        o.scripted = true;
        std::string error;
        ASSERT_TRUE(ParseScript("move 5 6\ndown\nup\n", &o.script, &error)) << error;
        // Each case starts a new session, so the backend pointer must be replaced and the window
        // class registered again. Clearing the log removes the previous case's press.
        backend = InstallHeadless(o);
        Log().clear();
        autorun::test::RegisterTestClass("menu", 0, nullptr, QuitOnRelease);
        // Creation order sets the stacking: the second popup lies above the first. The third lacks
        // WS_VISIBLE and so starts hidden.
        HWND w[3] = {
            Popup("menu", {100, 200, 400, 400}, WS_BORDER), Popup("menu", {500, 100, 700, 300}),
            CreateWindowExA(0, "menu", "", WS_POPUP, 20, 30, 120, 130, nullptr, nullptr, nullptr, nullptr)};
        if (c.change == kHideUpper) ShowWindow(w[1], SW_HIDE);
        if (c.change == kDestroyUpper) DestroyWindow(w[1]);
        if (c.change == kShowHidden) ShowWindow(w[2], SW_SHOW);
        EXPECT_EQ(RunLoop(), 4);
        const autorun::test::Received* down = nullptr;
        for (const auto& r : Log())
            if (r.msg == WM_LBUTTONDOWN) down = &r;
        ASSERT_NE(down, nullptr);
        EXPECT_EQ(down->hwnd, w[c.receiver]);
        // The client point is the same in every case although the windows lie apart. For the upper
        // one it is screen (505, 106), for the one made visible (25, 36).
        EXPECT_EQ(GET_X_LPARAM(down->lp), 5);
        EXPECT_EQ(GET_Y_LPARAM(down->lp), 6);
    }
}

class ScriptEnds : public Scripted {
protected:
    HeadlessOptions options() override {
        // This must precede the base call, which parses the member. The script has no press, so
        // nothing ends the loop with 4.
        script = "wait 10\n";
        return Scripted::options();
    }
};

TEST_F(ScriptEnds, AProgramStillRunningAMinuteAfterTheScriptEndsExitsWithThree) {
    autorun::test::RegisterTestClass("idle");
    HWND h = Popup("idle", {0, 0, 10, 10});
    // The repeating timer keeps giving the loop work, so the program is still running when the
    // minute has passed.
    SetTimer(h, 1, 1000, nullptr);
    // The statement runs in a child process, so its exit does not end the test run. The text is
    // matched against the child's stderr.
    EXPECT_EXIT(RunLoop(), ::testing::ExitedWithCode(3), "still running 60 s later");
}

TEST(Png, WritesAReadableImageOfTheScreen) {
    HeadlessOptions o;
    o.width = 40;
    o.height = 30;
    HeadlessBackend* b = InstallHeadless(o);
    PumpMessages();
    HDC dc = GetDC(nullptr);
    RECT r = {10, 5, 20, 15};
    // FillRect leaves out the right and bottom edges: white covers x 10 to 19 and y 5 to 14. Point
    // (15, 10) is inside it, (0, 0) outside.
    FillRect(dc, &r, GetStockObject(WHITE_BRUSH));
    ReleaseDC(nullptr, dc);
    const autorun::test::TempDir scratch("platform-headless");
    const std::filesystem::path path = scratch.File("screen.png");
    std::string error;
    ASSERT_TRUE(b->WritePng(path.string(), &error)) << error;

    // libpng requires a zeroed structure with the version set before reading begins.
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
    EXPECT_EQ(image.width, 40u);
    EXPECT_EQ(image.height, 30u);
    // The format must be chosen before the buffer is sized, as PNG_IMAGE_SIZE depends on it: 40 x
    // 30 x 3 is 3600 bytes.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
    auto at = [&](int x, int y) {
        // Row stride 0 means tightly packed rows, so (15, 10) starts at byte (10 * 40 + 15) * 3 =
        // 1245.
        const png_byte* p = &pixels[(y * 40 + x) * 3];
        return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
    };
    EXPECT_EQ(at(15, 10), 0xFFFFFFu);
    EXPECT_EQ(at(0, 0), b->screen().PixelRGB(0, 0));
    // Red and blue differ in this background colour, so swapped channels would show here, which
    // the white pixel cannot reveal.
    EXPECT_EQ(at(0, 0), 0x008080u);
    EXPECT_FALSE(b->WritePng("/nonexistent-dir/x.png", &error));
    UninstallBackend();
}

}  // namespace
