/*
 * Puts a simulated screen under the window system for the canvas tests and reads it back.
 * Constructing a Desktop installs the headless backend and destroying it uninstalls it, so the
 * pixel, index, scribble and PNG calls, which go through platform::CurrentBackend(), belong
 * between the two. The recording window logs a message first and then passes it on to CWnd.
 */
#include "desktop.h"

#include <platform/headless.h>
#include <platform/headless_shots.h>

#include <algorithm>

namespace autorun::test::canvas {

const char* DisplayName(Display display) {
    return display == Display::Palette ? "Palette" : "TrueColor";
}

Desktop::Desktop(Display display, int width, int height)
    : m_width(width), m_height(height), m_display(display) {
    platform::HeadlessOptions options;
    options.width = width;
    options.height = height;
    options.display =
        display == Display::Palette ? platform::DisplayKind::Palette : platform::DisplayKind::TrueColor;
    platform::InstallHeadless(options);
}

Desktop::~Desktop() {
    platform::UninstallBackend();
}

uint32_t Desktop::Pixel(int x, int y) const {
    return platform::CurrentBackend()->screen().PixelRGB(x, y);
}

uint8_t Desktop::Index(int x, int y) const {
    const platform::Screen& screen = platform::CurrentBackend()->screen();
    // Row-major: on a 640-wide screen (5, 2) is entry 2 * 640 + 5 = 1285. at() throws if the entry
    // lies beyond the buffer.
    return screen.index.at(static_cast<size_t>(y) * screen.width + x);
}

uint32_t Desktop::Scribble() {
    platform::Screen& screen = platform::CurrentBackend()->screen();
    if (m_display == Display::Palette) {
        std::fill(screen.index.begin(), screen.index.end(), uint8_t{3});  // a static colour
    } else {
        std::fill(screen.rgb.begin(), screen.rgb.end(), uint32_t{0x123456});
    }
    ++screen.generation;  // written behind the window system's back
    // Read back through the screen, so on a palette display the caller gets the colour that index
    // 3 shows at the moment, not the index.
    return screen.PixelRGB(0, 0);
}

bool Desktop::SavePng(const std::string& path) const {
    return platform::WriteScreenPng(platform::CurrentBackend()->screen(), path, nullptr);
}

BOOL CRecordingParent::CreatePopup(int width, int height) {
    return CreateEx(0, NULL, "Canvas test parent", WS_POPUP | WS_VISIBLE, 0, 0, width, height, NULL, NULL);
}

LRESULT CRecordingParent::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Recorded before dispatch, so a message sent from inside a handler is listed after the one
    // that caused it.
    m_received.push_back({message, wParam, lParam});
    return CWnd::WindowProc(message, wParam, lParam);
}

}  // namespace autorun::test::canvas
