// Update regions, WM_PAINT, erasing, clipping, borders, showing and hiding.
#include "test_support.h"

using namespace autorun::platform;
using namespace autorun::test;
using autorun::test::Log;

namespace {

// Pixel() results are compared with these for equality, so a brush must land on the screen as
// exactly this value.
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0x000000;
// Tests read this colour at points where no window should have drawn, or where a window has gone
// and the desktop had to be repainted.
constexpr uint32_t kDesktop = 0x008080;

// PaintingProc appends one record for a WM_PAINT it handles, so the number and order of records
// are the number and order of paints. The rectangle is in client coordinates.
struct PaintRecord {
    HWND hwnd;
    RECT rc_paint;
    BOOL erase;
};
// Shared between the window procedure, a plain callback without a test object, and the test
// bodies. It outlives a single test, so SetUp and Settle empty it.
std::vector<PaintRecord> paints;

// Paints nothing of its own; records what BeginPaint reported.
LRESULT CALLBACK PaintingProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    // BeginPaint below sends WM_ERASEBKGND back into this procedure, and this line passes it on to
    // be recorded and handled by default.
    if (m != WM_PAINT) return autorun::test::RecordingProc(h, m, w, l);
    // WM_PAINT does not reach RecordingProc, so it is logged by hand to keep the log complete.
    autorun::test::Log().push_back({h, m, w, l, CurrentBackend()->NowMs()});
    PAINTSTRUCT ps;
    // BeginPaint validates the window and sends the erase message. Without it the update region
    // would stay and WM_PAINT would be generated again without end.
    BeginPaint(h, &ps);
    paints.push_back({h, ps.rcPaint, ps.fErase});
    EndPaint(h, &ps);
    return 0;
}

// The three classes share one procedure and differ in their background brush alone, so the colour
// of a pixel tells whose erase reached it.
class Paint : public autorun::test::Session {
protected:
    void SetUp() override {
        Session::SetUp();
        paints.clear();
        autorun::test::RegisterTestClass("white", 0, GetStockObject(WHITE_BRUSH), PaintingProc);
        autorun::test::RegisterTestClass("bare", 0, nullptr, PaintingProc);
        autorun::test::RegisterTestClass("black", 0, GetStockObject(BLACK_BRUSH), PaintingProc);
    }
    // Delivers the paints caused by creating and showing windows, then forgets them. Call it after
    // the last window is created and before the action under test, or the counts include the first
    // paints.
    void Settle() {
        PumpMessages();
        paints.clear();
        Log().clear();
    }
};

TEST_F(Paint, TheDesktopFillsTheScreenWithItsColour) {
    PumpMessages();
    EXPECT_EQ(Pixel(0, 0), kDesktop);
    // The last pixel of a 1024 by 768 screen; right and bottom edges are exclusive.
    EXPECT_EQ(Pixel(1023, 767), kDesktop);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
    RECT r;
    GetWindowRect(GetDesktopWindow(), &r);
    EXPECT_EQ(r.right, 1024);
    EXPECT_EQ(r.bottom, 768);
}

TEST_F(Paint, InvalidateWithAndWithoutErase) {
    HWND h = Popup("white", {100, 100, 300, 200});
    Settle();
    struct Case {
        BOOL erase;
        bool erase_sent;
    } cases[] = {{FALSE, false}, {TRUE, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.erase);
        Log().clear();
        paints.clear();
        RECT r = {10, 20, 30, 40};
        // The erase flag is kept with the update region until BeginPaint, which is why the erase
        // message is looked for after pumping.
        InvalidateRect(h, &r, c.erase);
        RECT u;
        ASSERT_TRUE(GetUpdateRect(h, &u, FALSE));
        // The client area is 200 by 100, so this rectangle lies wholly inside it and comes back
        // unclipped.
        EXPECT_TRUE(EqualRect(&u, &r));
        PumpMessages();
        ASSERT_EQ(paints.size(), 1u);
        EXPECT_TRUE(EqualRect(&paints[0].rc_paint, &r));
        EXPECT_EQ(autorun::test::MessagesTo(h, {WM_ERASEBKGND}).size(), c.erase_sent ? 1u : 0u);
        EXPECT_FALSE(GetUpdateRect(h, &u, FALSE));  // BeginPaint validated it
    }
}

TEST_F(Paint, UpdateRegionIsClippedToTheClientAreaAndAccumulates) {
    HWND h = Popup("bare", {0, 0, 100, 100});
    Settle();
    // Clipped to the client area, these become 0,0,10,10 and 90,90,100,100. The box around both is
    // the whole client area, although most of it is still valid.
    RECT a = {-50, -50, 10, 10}, b = {90, 90, 500, 500};
    InvalidateRect(h, &a, FALSE);
    InvalidateRect(h, &b, FALSE);
    RECT u;
    GetUpdateRect(h, &u, FALSE);
    EXPECT_EQ(u.left, 0);
    EXPECT_EQ(u.top, 0);
    EXPECT_EQ(u.right, 100);
    EXPECT_EQ(u.bottom, 100);
    RECT part = {0, 0, 10, 10};
    ValidateRect(h, &part);
    GetUpdateRect(h, &u, FALSE);
    // Shows that a true region is kept and not just its box: 0,0,100,100 less one corner would
    // still have its left edge at 0, while the remaining piece starts at 90.
    EXPECT_EQ(u.left, 90);
    ValidateRect(h, nullptr);
    EXPECT_FALSE(GetUpdateRect(h, &u, FALSE));
}

TEST_F(Paint, EraseFillsOnlyTheInvalidPartWithTheClassBrush) {
    HWND h = Popup("black", {100, 100, 300, 200});
    Settle();
    // Paint the client white by hand, then let a small erase put black back.
    HDC dc = GetDC(h);
    RECT all = {0, 0, 200, 100};
    FillRect(dc, &all, GetStockObject(WHITE_BRUSH));
    ReleaseDC(h, dc);
    RECT r = {10, 10, 20, 20};
    InvalidateRect(h, &r, TRUE);
    PumpMessages();
    // The client origin is at 100,100, so the erased square covers screen pixels 110 to 119. 115
    // is inside, 109 is the last pixel before it and 120 the first one after it.
    EXPECT_EQ(Pixel(115, 115), kBlack);
    EXPECT_EQ(Pixel(109, 115), kWhite);
    EXPECT_EQ(Pixel(120, 115), kWhite);
    ASSERT_EQ(paints.size(), 1u);
    EXPECT_FALSE(paints[0].erase);  // the brush erased it
}

TEST_F(Paint, ClassWithoutBrushErasesNothing) {
    // The desktop must have its colour on the screen before the window appears, or the check below
    // would have nothing to find.
    PumpMessages();  // the desktop first
    HWND h = Popup("bare", {100, 100, 300, 200});
    PumpMessages();
    // Shown with erase, but there is nothing to erase with: the desktop stays.
    EXPECT_EQ(Pixel(150, 150), kDesktop);
    ASSERT_FALSE(paints.empty());
    // With no class brush the default erase reports that nothing was erased, so BeginPaint leaves
    // fErase set for the painter to deal with.
    EXPECT_TRUE(paints.back().erase);
    EXPECT_EQ(paints.back().hwnd, h);
}

TEST_F(Paint, ChildrenAreInvalidatedUnlessTheParentClipsThem) {
    struct Case {
        DWORD parent_style;
        bool child_paints;
    } cases[] = {{0, true}, {WS_CLIPCHILDREN, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parent_style);
        HWND parent = Popup("white", {0, 0, 200, 200}, c.parent_style);
        HWND child = Child("black", parent, {50, 50, 100, 100});
        Settle();
        InvalidateRect(parent, nullptr, TRUE);
        PumpMessages();
        std::vector<HWND> order;
        for (const auto& p : paints) order.push_back(p.hwnd);
        std::vector<HWND> expected = {parent};
        if (c.child_paints) expected.push_back(child);  // parents before children
        EXPECT_EQ(order, expected);
        // The next case uses the same place on the screen, so the windows of this one have to go
        // first.
        DestroyWindow(parent);
    }
}

TEST_F(Paint, ParentDrawsOverChildrenOnlyWithoutClipChildren) {
    struct Case {
        DWORD parent_style;
        uint32_t inside_child;
    } cases[] = {{0, kWhite}, {WS_CLIPCHILDREN, kBlack}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parent_style);
        HWND parent = Popup("white", {0, 0, 200, 200}, c.parent_style);
        HWND child = Child("black", parent, {50, 50, 100, 100});
        Settle();
        // Only the parent repaints: its DC clip decides what happens to the child's pixels.
        RedrawWindow(parent, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_NOCHILDREN);
        PumpMessages();
        // 75,75 lies inside the child. Without WS_CLIPCHILDREN the parent's white erase covers it,
        // and the child, which was not invalidated, does not paint its black back.
        EXPECT_EQ(Pixel(75, 75), c.inside_child);
        EXPECT_EQ(Pixel(10, 10), kWhite);
        DestroyWindow(child);
        DestroyWindow(parent);
    }
}

TEST_F(Paint, BeginPaintClipsToAncestorsAndScreen) {
    HWND parent = Popup("white", {0, 0, 100, 100});
    HWND child = Child("black", parent, {80, 80, 200, 200});  // sticks out of the parent
    Settle();
    InvalidateRect(child, nullptr, TRUE);
    PumpMessages();
    ASSERT_EQ(paints.size(), 1u);
    // The child starts at 80,80 and the parent's client area ends at 100, so a piece of 20 by 20
    // is visible, given here in the child's own coordinates.
    RECT expected = {0, 0, 20, 20};
    EXPECT_TRUE(EqualRect(&paints[0].rc_paint, &expected));
    EXPECT_EQ(Pixel(150, 150), kDesktop);  // outside the parent nothing was drawn
    (void)child;
}

TEST_F(Paint, BorderTakesOnePixelOffEachSideAndIsBlack) {
    HWND h = Popup("white", {10, 10, 110, 60}, WS_BORDER);
    PumpMessages();
    RECT c;
    GetClientRect(h, &c);
    // The window is 100 by 50; one pixel off each side leaves 98 by 48, and the client origin
    // moves from 10,10 to 11,11.
    EXPECT_EQ(c.right, 98);
    EXPECT_EQ(c.bottom, 48);
    POINT o = {0, 0};
    ClientToScreen(h, &o);
    EXPECT_EQ(o.x, 11);
    EXPECT_EQ(o.y, 11);
    RECT w;
    GetWindowRect(h, &w);
    EXPECT_EQ(w.right - w.left, 100);
    // The four corners and a point on the top and left edges. Right and bottom are exclusive, so
    // the last column is 109 and the last row 59.
    for (POINT p :
         {POINT{10, 10}, POINT{109, 10}, POINT{10, 59}, POINT{109, 59}, POINT{50, 10}, POINT{10, 30}})
        EXPECT_EQ(Pixel(p.x, p.y), kBlack) << p.x << "," << p.y;
    EXPECT_EQ(Pixel(11, 11), kWhite);
    EXPECT_EQ(Pixel(108, 58), kWhite);
}

TEST_F(Paint, HidingAndMovingRepaintWhatWasUncovered) {
    HWND h = Popup("white", {100, 100, 200, 200});
    PumpMessages();
    ASSERT_EQ(Pixel(150, 150), kWhite);
    // Takes a width and a height, not a right and bottom edge: the window now covers 300 to 400
    // across, and 150,150 is uncovered.
    MoveWindow(h, 300, 100, 100, 100, TRUE);
    PumpMessages();
    EXPECT_EQ(Pixel(150, 150), kDesktop);
    EXPECT_EQ(Pixel(350, 150), kWhite);
    ShowWindow(h, SW_HIDE);
    PumpMessages();
    EXPECT_EQ(Pixel(350, 150), kDesktop);
    EXPECT_FALSE(IsWindowVisible(h));
}

TEST_F(Paint, DefaultPaintValidatesAndDrawsNothing) {
    autorun::test::RegisterTestClass("plain");  // DefWindowProc for everything
    HWND h = Popup("plain", {0, 0, 50, 50});
    PumpMessages();
    RECT u;
    EXPECT_FALSE(GetUpdateRect(h, &u, FALSE));
    MSG m;
    // WM_PAINT is made up on demand while an update region exists, so an empty queue shows that
    // the default handling validated the window.
    EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE));
}

TEST_F(Paint, UpdateWindowPaintsAtOnceAndRedrawWindowValidates) {
    HWND h = Popup("white", {0, 0, 50, 50});
    Settle();
    InvalidateRect(h, nullptr, FALSE);
    // Nothing is pumped from here on, so a paint counted below was sent directly and did not come
    // from the queue.
    UpdateWindow(h);
    EXPECT_EQ(paints.size(), 1u);
    InvalidateRect(h, nullptr, FALSE);
    // Drops the update region without a paint, which is why the last count is 2 and not 3.
    RedrawWindow(h, nullptr, nullptr, RDW_VALIDATE);
    RECT u;
    EXPECT_FALSE(GetUpdateRect(h, &u, FALSE));
    RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(paints.size(), 2u);
}

TEST_F(Paint, MinimisedWindowIsAnIconTileThatStillPaints) {
    HWND h = Popup("white", {100, 100, 740, 580}, WS_BORDER);
    Settle();
    ShowWindow(h, SW_MINIMIZE);
    EXPECT_TRUE(IsIconic(h));
    RECT c;
    GetClientRect(h, &c);
    // While minimised, the client area is the size of an icon even though the window has a border.
    EXPECT_EQ(c.right, GetSystemMetrics(SM_CXICON));
    EXPECT_EQ(c.bottom, GetSystemMetrics(SM_CYICON));
    PumpMessages();
    ASSERT_FALSE(paints.empty());
    EXPECT_EQ(paints.back().hwnd, h);
    EXPECT_EQ(Pixel(400, 300), kDesktop);  // the old area was uncovered
    ShowWindow(h, SW_RESTORE);
    EXPECT_FALSE(IsIconic(h));
    RECT w;
    GetWindowRect(h, &w);
    // Restoring brings back the rectangle from before minimising, 100 to 740 across.
    EXPECT_EQ(w.left, 100);
    EXPECT_EQ(w.right, 740);
}

}  // namespace

// A screen that keeps only what windows cover (a backend showing windows
// alone): the kept box follows the visible top-level windows, they paint
// there as on a whole screen, and nothing else is kept.
TEST_F(Paint, SparseScreenKeepsTheBoxAroundTheVisibleWindows) {
    Screen& screen = backend->screen();
    // Replaces the fixture's full screen. With no visible window the kept box is empty and no
    // pixel is stored.
    screen.Resize(1024, 768, DisplayKind::TrueColor, /*sparse_screen=*/true);
    PumpMessages();
    EXPECT_TRUE(screen.rgb.size() == 0);
    HWND a = Popup("white", {100, 100, 300, 200});
    PumpMessages();
    EXPECT_TRUE(EqualRect(&screen.stored, std::vector<RECT>{{100, 100, 300, 200}}.data()));
    // One element per pixel of the box: 200 wide by 100 high.
    EXPECT_EQ(screen.rgb.size(), size_t(200) * 100);
    EXPECT_EQ(Pixel(100, 100), kWhite);
    EXPECT_EQ(Pixel(299, 199), kWhite);
    EXPECT_EQ(Pixel(99, 100), kBlack);  // not kept: reads as black
    HWND b = Popup("black", {250, 150, 400, 300});
    PumpMessages();
    // The smallest box around 100,100,300,200 and 250,150,400,300.
    const RECT both = {100, 100, 400, 300};
    EXPECT_TRUE(EqualRect(&screen.stored, &both));
    EXPECT_EQ(Pixel(120, 120), kWhite);  // kept while the box grew
    // Both windows cover this point; the one created later lies on top.
    EXPECT_EQ(Pixel(260, 160), kBlack);
    // Right of the first window, which ends at 300, and above the second, which starts at 150.
    EXPECT_EQ(Pixel(350, 120), kDesktop);  // inside the box, between the windows
    DestroyWindow(b);
    MoveWindow(a, 500, 400, 100, 50, TRUE);
    PumpMessages();
    const RECT moved = {500, 400, 600, 450};
    EXPECT_TRUE(EqualRect(&screen.stored, &moved));
    EXPECT_EQ(Pixel(500, 400), kWhite);
    EXPECT_EQ(Pixel(599, 449), kWhite);
    ShowWindow(a, SW_HIDE);
    // Checked without pumping: the box shrinks and its pixels are dropped during the hide itself.
    EXPECT_TRUE(IsRectEmpty(&screen.stored));
    EXPECT_EQ(screen.rgb.size(), 0u);
}
