// The GDI half under the real windowing half: DCs from GetDC and BeginPaint
// clip a BitBlt to the window, its parent and the update region; DrawIcon
// draws an icon's opaque pixels only.
#include "message_loop.h"

#include "gdi_fixture.h"
#include "user32/icons.h"

using namespace autorun::test::gdi;

namespace {

// Draws through window DCs and compares the screen, pixel by pixel, with what it showed before.
// SetUp starts an 80 by 60 display, puts up a parent and a child window and fills a memory DC with
// a two-colour section. Each test then takes a Snapshot, draws, and checks that the expected
// pixels changed and their neighbours did not. The snapshot has to come after the windows are up
// and before the drawing, since it is the reference for untouched pixels. The suite runs once for
// each display kind.
class WindowDcTest : public GdiTest, public ::testing::WithParamInterface<DisplayKind> {
protected:
    void SetUp() override {
        Start(GetParam(), 80, 60);
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = "GdiTestWindow";
        ASSERT_NE(RegisterClassA(&wc), 0);
        // The child runs past the parent's right edge.
        parent_ = CreateWindowExA(0, "GdiTestWindow", "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 10, 10, 40,
                                  30, nullptr, nullptr, nullptr, nullptr);
        // The popup has no border, so child position (20, 5) is (30, 15) on the screen. A width of
        // 30 takes the child to x = 60, ten columns past the parent's edge at 50.
        child_ = CreateWindowExA(0, "GdiTestWindow", "", WS_CHILD | WS_VISIBLE, 20, 5, 30, 20, parent_,
                                 nullptr, nullptr, nullptr);
        ASSERT_TRUE(parent_ && child_);
        // Messages from creating and showing the windows are handled here, before a test takes its
        // snapshot.
        autorun::test::PumpMessages();
        MakeSection();
    }
    void TearDown() override {
        // The DC goes first, because a bitmap cannot be deleted while it is selected into a DC.
        DeleteDC(mem_);
        DeleteObject(section_);
        GdiTest::TearDown();
    }
    void MakeSection() {
        SectionInfo info(40, -40);  // top-down: pixel (x, y) holds x + y
        // Odd entries are red and even ones blue, so a pixel's colour depends only on whether x +
        // y is odd.
        for (int i = 0; i < 256; ++i) info.SetRgb(i, i % 2 ? RGB(255, 0, 0) : RGB(0, 0, 255));
        void* bits = nullptr;
        section_ = CreateDIBSection(nullptr, info.info(), DIB_RGB_COLORS, &bits, nullptr, 0);
        ASSERT_NE(section_, nullptr);
        auto* px = static_cast<uint8_t*>(bits);
        // A row of 40 bytes is already a multiple of four, so i % 40 is x and i / 40 is y. The
        // largest value is 39 + 39 = 78.
        for (int i = 0; i < 40 * 40; ++i) px[i] = uint8_t(i % 40 + i / 40);
        mem_ = CreateCompatibleDC(nullptr);
        SelectObject(mem_, section_);
    }
    std::vector<uint32_t> Snapshot() const {
        std::vector<uint32_t> out;
        for (int y = 0; y < screen_->height; ++y)
            for (int x = 0; x < screen_->width; ++x) out.push_back(screen_->PixelRGB(x, y));
        return out;
    }
    // Every pixel inside `shown` (screen coordinates) shows the section as
    // blitted at the child's client origin (30, 15); every other is as before.
    void ExpectOnly(const RECT& shown, const std::vector<uint32_t>& before) {
        for (int y = 0; y < screen_->height; ++y) {
            for (int x = 0; x < screen_->width; ++x) {
                uint32_t got = screen_->PixelRGB(x, y);
                if (x >= shown.left && x < shown.right && y >= shown.top && y < shown.bottom) {
                    // Back to section coordinates: screen (30, 15) is (0, 0), an even sum and
                    // blue; (31, 15) is red.
                    int sx = x - 30, sy = y - 15;
                    ASSERT_EQ(got, (sx + sy) % 2 ? 0xFF0000u : 0x0000FFu) << x << "," << y;
                } else {
                    ASSERT_EQ(got, before[size_t(y) * screen_->width + x]) << x << "," << y;
                }
            }
        }
    }
    HWND parent_ = nullptr, child_ = nullptr;
    HDC mem_ = nullptr;
    HBITMAP section_ = nullptr;
};

TEST_P(WindowDcTest, GetDcClipsToTheWindowAndItsParent) {
    auto before = Snapshot();
    HDC dc = GetDC(child_);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(WindowFromDC(dc), child_);
    // The blit is 40 by 40 and the child 30 by 20, so the clip has to cut it on the right and at
    // the bottom.
    ASSERT_TRUE(BitBlt(dc, 0, 0, 40, 40, mem_, 0, 0, SRCCOPY));
    ReleaseDC(child_, dc);
    // The child covers (30, 15)-(60, 35) on the screen; the parent ends at x = 50.
    ExpectOnly({30, 15, 50, 35}, before);
}

TEST_P(WindowDcTest, PaintDcClipsToTheUpdateRegion) {
    // In client coordinates; adding the child's origin (30, 15) gives the (35, 19)-(42, 24)
    // expected below.
    RECT part{5, 4, 12, 9};
    InvalidateRect(child_, &part, FALSE);
    auto before = Snapshot();
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(child_, &ps);
    ASSERT_NE(dc, nullptr);
    ASSERT_TRUE(BitBlt(dc, 0, 0, 40, 40, mem_, 0, 0, SRCCOPY));
    EndPaint(child_, &ps);
    ExpectOnly({35, 19, 42, 24}, before);
}

TEST_P(WindowDcTest, DrawIconDrawsOpaquePixelsOnly) {
    HICON icon = LoadIconA(nullptr, IDI_APPLICATION);
    const autorun::platform::IconImage* image = autorun::platform::IconImageFromHandle(icon, 32);
    ASSERT_TRUE(icon && image);
    auto before = Snapshot();
    HDC dc = GetDC(parent_);
    ASSERT_TRUE(DrawIcon(dc, 2, 1, icon));
    EXPECT_FALSE(DrawIcon(dc, 0, 0, nullptr));
    ReleaseDC(parent_, dc);
    int opaque = 0, clear = 0;
    // Icon position (2, 1) in a parent at (10, 10) is (12, 11) on the screen. The loops stop at
    // the parent's edges, x = 50 and y = 40, where the DC clips.
    for (int y = 0; y < image->height && 11 + y < 40; ++y) {
        for (int x = 0; x < image->width && 12 + x < 50; ++x) {
            uint32_t p = image->argb[size_t(y) * image->width + x];
            int X = 12 + x, Y = 11 + y;
            bool under_child = X >= 30 && Y >= 15 && Y < 35;  // WS_CLIPCHILDREN
            // The top byte is alpha: any non-zero value counts as opaque, with no blending
            // expected. The 80 is the display width from SetUp.
            uint32_t want = (p >> 24) && !under_child ? p & 0xFFFFFF : before[size_t(Y) * 80 + X];
            ASSERT_EQ(screen_->PixelRGB(X, Y), want) << X << "," << Y;
            ((p >> 24) ? opaque : clear)++;
        }
    }
    // An icon wholly opaque or wholly clear would leave half of the rule untested.
    EXPECT_GT(opaque, 0);
    EXPECT_GT(clear, 0);
}

INSTANTIATE_TEST_SUITE_P(Displays, WindowDcTest,
                         ::testing::Values(DisplayKind::TrueColor, DisplayKind::Palette), DisplayCaseName);

}  // namespace
