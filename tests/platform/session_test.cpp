// A session: installing a backend replaces everything the Win32 layer
// keeps, and only the handle sequence carries on.
#include "test_support.h"

#include <filesystem>
#include <set>

using namespace autorun::platform;

namespace {

// Checks what survives when InstallHeadless is called again in the middle of a test. The first
// session comes from the fixture's SetUp; a test then fills it with windows, handles, timers and
// messages, installs another backend and looks for leftovers through ordinary Win32 calls. Handles
// are compared as plain integers, which lets one set hold every kind. The backend pointer must be
// reassigned at each install, since the earlier backend has been replaced.
class NewSession : public autorun::test::Session {};

size_t OpenDescriptors() {
    size_t n = 0;
    // The descriptor opened to read this directory is itself listed, so only differences between
    // two counts mean anything.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
    return n;
}

// One handle of every kind a session hands out.
std::vector<uintptr_t> OneOfEach(const std::string& file) {
    autorun::test::RegisterTestClass("kind");
    HWND hwnd = CreateWindowExA(0, "kind", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    HDC dc = CreateCompatibleDC(nullptr);
    HICON icon = LoadIconA(nullptr, IDI_APPLICATION);
    HANDLE h = CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    EXPECT_NE(hwnd, nullptr);
    EXPECT_NE(brush, nullptr);
    EXPECT_NE(dc, nullptr);
    EXPECT_NE(icon, nullptr);
    EXPECT_NE(h, INVALID_HANDLE_VALUE);
    // Callers pick handles by position: window, brush, device context, file, icon.
    return {reinterpret_cast<uintptr_t>(hwnd), reinterpret_cast<uintptr_t>(brush),
            reinterpret_cast<uintptr_t>(dc), reinterpret_cast<uintptr_t>(h),
            reinterpret_cast<uintptr_t>(icon)};
}

TEST_F(NewSession, HandlesNeverRepeatAcrossKindsOrSessions) {
    const autorun::test::TempDir scratch("platform-session");
    const std::filesystem::path dir = scratch.Path();
    std::set<uintptr_t> seen;
    for (int session = 0; session < 3; ++session) {
        SCOPED_TRACE(session);
        if (session > 0) backend = InstallHeadless();
        // The set outlives the sessions, so 3 sessions of 5 handles must give 15 different values.
        for (uintptr_t h : OneOfEach(autorun::test::Win32(dir) + "\\f" + std::to_string(session)))
            EXPECT_TRUE(seen.insert(h).second) << std::hex << h << " handed out twice";
    }
}

TEST_F(NewSession, HandlesOfTheLastSessionAreUnknownAndItsFilesClosed) {
    const autorun::test::TempDir scratch("platform-session");
    const std::filesystem::path dir = scratch.Path();
    const size_t before = OpenDescriptors();
    const std::vector<uintptr_t> old = OneOfEach(autorun::test::Win32(dir) + "\\old");
    // Of the five handles only the file costs a descriptor. It is left open on purpose, so that
    // the new install has something to close.
    ASSERT_EQ(OpenDescriptors(), before + 1);
    backend = InstallHeadless();
    EXPECT_EQ(OpenDescriptors(), before);
    EXPECT_FALSE(IsWindow(reinterpret_cast<HWND>(old[0])));
    EXPECT_FALSE(DeleteObject(reinterpret_cast<HGDIOBJ>(old[1])));
    EXPECT_FALSE(DeleteDC(reinterpret_cast<HDC>(old[2])));
    EXPECT_FALSE(CloseHandle(reinterpret_cast<HANDLE>(old[3])));
    // Belongs to the CloseHandle just above; another Win32 call in between could replace the
    // error.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST_F(NewSession, StartsFromTheDefaultsWhateverTheLastOneChanged) {
    autorun::test::RegisterTestClass("kind");
    HWND h = Popup("kind", {0, 0, 50, 50});
    SetFocus(h);
    SetCapture(h);
    SetTimer(h, 1, 10, nullptr);
    PostMessageA(h, WM_USER, 0, 0);
    PostQuitMessage(3);
    backend = InstallHeadless();
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(GetActiveWindow(), nullptr);
    MSG m;
    // Each kind is asked for by its own number, so an unrelated message in the new session, such
    // as a paint, cannot affect the answer.
    EXPECT_FALSE(PeekMessageA(&m, nullptr, WM_USER, WM_USER, PM_REMOVE));
    EXPECT_FALSE(PeekMessageA(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_FALSE(PeekMessageA(&m, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));
    // The class went with the session that registered it.
    EXPECT_EQ(CreateWindowExA(0, "kind", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
              nullptr);
}

}  // namespace
