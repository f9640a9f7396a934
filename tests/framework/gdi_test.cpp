// CPalette and the device-context classes over the GDI of the headless
// desktop.
#include "fw_fixture.h"
#include "message_loop.h"

#include <cstring>

namespace autorun::test::framework {
namespace {

using GdiTest = WindowTest;

// A palette of n grey levels 0, 10, 20, ...
BOOL CreateGreys(CPalette& palette, int n) {
    // LOGPALETTE already contains one entry, so n more leave a spare one; for 8 greys that is 8 +
    // 32 = 40 bytes. The structure has a variable length and therefore needs raw storage.
    std::vector<BYTE> block(sizeof(LOGPALETTE) + n * sizeof(PALETTEENTRY));
    LOGPALETTE* lp = reinterpret_cast<LOGPALETTE*>(block.data());
    // The version number Win32 requires in a logical palette.
    lp->palVersion = 0x300;
    lp->palNumEntries = static_cast<WORD>(n);
    for (int i = 0; i < n; ++i) {
        // The level has to fit a byte, so n may be at most 26; entry 25 is 250.
        BYTE v = static_cast<BYTE>(i * 10);
        lp->palPalEntry[i] = PALETTEENTRY{v, v, v, 0};
    }
    return palette.CreatePalette(lp);
}

TEST_F(GdiTest, PaletteWrapsTheGdiPaletteFunctions) {
    CPalette palette;
    EXPECT_EQ(palette.GetEntryCount(), 0);
    ASSERT_TRUE(CreateGreys(palette, 8));
    // The refused call leaves the first palette in place, as the count of 8 on the next line
    // shows.
    EXPECT_FALSE(CreateGreys(palette, 4));  // already holds one
    EXPECT_EQ(palette.GetEntryCount(), 8);
    // The colour lies closest to grey 30, which is entry 3.
    EXPECT_EQ(palette.GetNearestPaletteIndex(RGB(31, 29, 33)), 3u);

    PALETTEENTRY red = {255, 0, 0, 0};
    // Replaces grey 50 at index 5; reading two entries from 4 then returns the untouched 40 and
    // the new red.
    EXPECT_EQ(palette.SetPaletteEntries(5, 1, &red), 1u);
    PALETTEENTRY back[2] = {};
    EXPECT_EQ(palette.GetPaletteEntries(4, 2, back), 2u);
    EXPECT_EQ(back[0].peRed, 40);
    EXPECT_EQ(back[1].peRed, 255);
    EXPECT_EQ(back[1].peGreen, 0);
    // Now red is nearest: (250, 10, 0) is off by 5 and 10, much less than from a grey.
    EXPECT_EQ(palette.GetNearestPaletteIndex(RGB(250, 10, 0)), 5u);

    EXPECT_TRUE(palette.ResizePalette(12));
    EXPECT_EQ(palette.GetEntryCount(), 12);
    // The handle leads back to this very object, not to a second wrapper.
    EXPECT_EQ(CPalette::FromHandle(static_cast<HPALETTE>(palette.m_hObject)), &palette);
    EXPECT_TRUE(palette.DeleteObject());
    EXPECT_EQ(palette.m_hObject, nullptr);
    // The first delete cleared the handle, so there is nothing left to delete.
    EXPECT_FALSE(palette.DeleteObject());
}

TEST_F(GdiTest, SelectPaletteHandsBackTheOldOneAsAWrapper) {
    CPalette palette;
    ASSERT_TRUE(CreateGreys(palette, 4));
    // A null window gives the device context of the whole screen.
    CClientDC screen(NULL);
    ASSERT_NE(screen.m_hDC, nullptr);
    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(&screen));
    // A new memory context already has a default palette selected, which no CPalette of the test
    // owns; it comes back as a wrapper made for the handle.
    CPalette* old = memory.SelectPalette(&palette, FALSE);
    ASSERT_NE(old, nullptr);
    EXPECT_NE(old, &palette);
    EXPECT_EQ(old, CPalette::FromHandle(static_cast<HPALETTE>(old->m_hObject)));  // lasting
    // Putting the old palette back also frees the test's palette from the context before either is
    // destroyed.
    EXPECT_EQ(memory.SelectPalette(old, FALSE), &palette);                        // the object that holds it
    EXPECT_TRUE(memory.DeleteDC());
    EXPECT_EQ(memory.m_hDC, nullptr);
    EXPECT_GT(screen.GetDeviceCaps(HORZRES), 0);
}

class CPaintProbe : public CWnd {
public:
    afx_msg void OnPaint() {
        // Construction begins the paint and destruction ends it, which validates the update
        // region. Without that the window would be asked to paint again and again.
        CPaintDC dc(this);
        ::CopyRect(&m_rcPainted, &dc.m_ps.rcPaint);
        m_bHadDC = dc.m_hDC != NULL;
        ++m_nPaints;
    }
    RECT m_rcPainted = {0, 0, 0, 0};
    bool m_bHadDC = false;
    int m_nPaints = 0;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPaintProbe, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

TEST_F(GdiTest, PaintDcPaintsTheUpdateRegionAndValidatesIt) {
    CPaintProbe wnd;
    ASSERT_TRUE(wnd.CreateEx(0, NULL, "paint", WS_POPUP | WS_VISIBLE, 0, 0, 100, 80, NULL, NULL));
    // Lets the first paint of the newly shown window happen, so that the count can restart at 0
    // and just the rectangle below is dirty.
    autorun::test::PumpMessages();
    wnd.m_nPaints = 0;
    CRect dirty(10, 20, 30, 40);
    wnd.InvalidateRect(dirty, FALSE);
    autorun::test::PumpMessages();
    EXPECT_EQ(wnd.m_nPaints, 1);
    EXPECT_TRUE(wnd.m_bHadDC);
    // The paint rectangle is the invalidated part, not the whole 100 by 80 client area.
    EXPECT_EQ(CRect(wnd.m_rcPainted), dirty);
    autorun::test::PumpMessages();
    EXPECT_EQ(wnd.m_nPaints, 1);  // validated: no second paint
    RECT update;
    EXPECT_FALSE(::GetUpdateRect(wnd.m_hWnd, &update, FALSE));
}

TEST_F(GdiTest, WindowDcWrapperLivesUntilReleased) {
    CPaintProbe wnd;
    ASSERT_TRUE(wnd.CreateEx(0, NULL, "dc", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, NULL, NULL));
    CDC* pDC = wnd.GetDC();
    ASSERT_NE(pDC, nullptr);
    // While the context is held, its handle resolves to the same wrapper.
    EXPECT_EQ(CDC::FromHandle(pDC->m_hDC), pDC);
    CRect all(0, 0, 50, 50);
    pDC->FillRect(all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    // The centre pixel shows that the fill really reached the window's context.
    EXPECT_EQ(::GetPixel(pDC->m_hDC, 25, 25), RGB(255, 255, 255));
    EXPECT_EQ(wnd.ReleaseDC(pDC), 1);
}

TEST_F(GdiTest, SetIconSendsWmSetIcon) {
    CPaintProbe wnd;
    ASSERT_TRUE(wnd.CreateEx(0, NULL, "icon", WS_POPUP, 0, 0, 50, 50, NULL, NULL));
    HICON icon = ::LoadIcon(NULL, IDI_APPLICATION);
    ASSERT_NE(icon, nullptr);
    // The return value is the previous icon, none at first; the last check gets this icon back
    // when it is removed.
    EXPECT_EQ(wnd.SetIcon(icon, TRUE), nullptr);
    EXPECT_EQ(reinterpret_cast<HICON>(wnd.SendMessage(WM_GETICON, ICON_BIG)), icon);
    // TRUE selects the big icon and leaves the small one unset.
    EXPECT_EQ(reinterpret_cast<HICON>(wnd.SendMessage(WM_GETICON, ICON_SMALL)), nullptr);
    EXPECT_EQ(wnd.SetIcon(NULL, TRUE), icon);
}

}  // namespace
}  // namespace autorun::test::framework
