// Shared pieces of the platform tests: a fresh headless session per test, a
// window procedure that records what it receives, and a scratch directory
// (the test support's TempDir).
#ifndef AUTORUN_TESTS_PLATFORM_TEST_SUPPORT_H
#define AUTORUN_TESTS_PLATFORM_TEST_SUPPORT_H

#include <windows.h>

#include <platform/headless.h>

#include "message_loop.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace autorun::test {

// Gives the platform tests a backend, windows and a record of window messages. Session installs a
// headless backend before each test and removes it afterwards; classes registered through
// RegisterTestClass use RecordingProc by default, which appends every call to the one Log() and
// then lets DefWindowProcA act. Tests read that log directly or through MessagesTo. The log is
// global and outlives sessions, so SetUp empties it.
struct Received {
    HWND hwnd;
    UINT msg;
    WPARAM wp;
    LPARAM lp;
    uint64_t time;
};

inline std::vector<Received>& Log() {
    static std::vector<Received> log;
    return log;
}

inline std::vector<UINT> MessagesTo(HWND hwnd, const std::vector<UINT>& only) {
    std::vector<UINT> out;
    // The result keeps the order of the log, not the order of the filter list.
    for (const Received& r : Log())
        if (r.hwnd == hwnd)
            for (UINT m : only)
                if (r.msg == m) out.push_back(r.msg);
    return out;
}

inline LRESULT CALLBACK RecordingProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    // The time is 0 if a message arrives while no backend is installed.
    uint64_t now = autorun::platform::CurrentBackend() ? autorun::platform::CurrentBackend()->NowMs() : 0;
    // Recorded before the default handling, so messages which that handling sends in turn appear
    // after the one that caused them.
    Log().push_back({h, m, w, l, now});
    return DefWindowProcA(h, m, w, l);
}

inline void RegisterTestClass(const char* name, UINT style = 0, HBRUSH brush = nullptr,
                              WNDPROC proc = RecordingProc) {
    WNDCLASSA wc = {};
    wc.style = style;
    wc.lpfnWndProc = proc;
    wc.hbrBackground = brush;
    wc.lpszClassName = name;
    // A failed assertion leaves only this function; the calling test goes on.
    ASSERT_NE(RegisterClassA(&wc), 0);
}

class Session : public ::testing::Test {
protected:
    void SetUp() override {
        backend = autorun::platform::InstallHeadless(options());
        Log().clear();
    }
    void TearDown() override { autorun::platform::UninstallBackend(); }
    virtual autorun::platform::HeadlessOptions options() { return {}; }

    HWND Popup(const char* cls, RECT r, DWORD extra_style = 0) {
        // The rectangle holds edges while the call wants a size: {10, 10, 110, 110} becomes 100 by
        // 100 at 10, 10.
        return CreateWindowExA(0, cls, "", WS_POPUP | WS_VISIBLE | extra_style, r.left, r.top,
                               r.right - r.left, r.bottom - r.top, nullptr, nullptr, nullptr, nullptr);
    }
    HWND Child(const char* cls, HWND parent, RECT r, DWORD extra_style = 0) {
        return CreateWindowExA(0, cls, "", WS_CHILD | WS_VISIBLE | extra_style, r.left, r.top,
                               r.right - r.left, r.bottom - r.top, parent, nullptr, nullptr, nullptr);
    }
    uint32_t Pixel(int x, int y) { return backend->screen().PixelRGB(x, y); }

    // Set by SetUp. A test that installs another backend must store the new pointer here, because
    // Pixel reads through it.
    autorun::platform::HeadlessBackend* backend = nullptr;
};

// A directory of its own for each test.
using autorun::test::TempDir;

inline void WriteBytes(const std::filesystem::path& p, const std::string& bytes) {
    std::filesystem::create_directories(p.parent_path());
    FILE* f = std::fopen(p.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// Only the separators change and no drive letter is added: /tmp/a becomes \tmp\a.
inline std::string Win32(const std::filesystem::path& p) {
    std::string s = p.string();
    for (char& c : s)
        if (c == '/') c = '\\';
    return s;
}

}  // namespace autorun::test

#endif
