// The headless desktop a canvas test draws on, and the parent window that
// stands in for the menu dialog.
#ifndef AUTORUN_TESTS_CANVAS_DESKTOP_H
#define AUTORUN_TESTS_CANVAS_DESKTOP_H

#include <afxwin.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

// Rectangles compared and printed in test expectations.
inline bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline void PrintTo(const RECT& r, std::ostream* os) {
    *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

namespace autorun::test::canvas {

enum class Display { TrueColor, Palette };
const char* DisplayName(Display display);

// Installs a fresh headless backend (a clean window system) for its
// lifetime.
class Desktop {
public:
    Desktop(Display display, int width, int height);
    ~Desktop();
    uint32_t Pixel(int x, int y) const;  // what a person sees, 0x00RRGGBB
    // The system palette index at (x, y); a palette display only.
    uint8_t Index(int x, int y) const;
    // Paints the whole screen with one colour a scene never shows there and
    // returns it as Pixel will read it.
    uint32_t Scribble();
    bool SavePng(const std::string& path) const;
    int width() const { return m_width; }
    int height() const { return m_height; }

private:
    int m_width, m_height;
    Display m_display;
};

// A borderless popup at the screen's top-left corner that records the
// messages it receives.
class CRecordingParent : public CWnd {
public:
    struct Received {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    BOOL CreatePopup(int width, int height);
    std::vector<Received> m_received;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

}  // namespace autorun::test::canvas

#endif
