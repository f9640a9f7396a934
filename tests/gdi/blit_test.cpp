// BitBlt from sections to window DCs and between sections, FillRect and
// FillScreenRect, on both display kinds: what reaches the screen shows the
// sections' own colours, inside the clip list and the source only.
#include "gdi_fixture.h"

#include <platform/headless.h>

using namespace autorun::test::gdi;

namespace {

const COLORREF kColours[8] = {RGB(200, 30, 40),  RGB(20, 180, 60), RGB(30, 40, 210),  RGB(210, 200, 30),
                              RGB(100, 20, 150), RGB(5, 150, 160), RGB(240, 120, 10), RGB(90, 90, 95)};
constexpr int kW = 16, kH = 12;

uint8_t Pattern(int x, int y) {
    return uint8_t((x + 3 * y) % 8);
}

enum class Form { RgbTable, IdentityPalette };

struct Blit {
    int x, y, cx, cy, x1, y1;
};

class BlitTest : public GdiTest, public ::testing::WithParamInterface<std::tuple<DisplayKind, Form>> {
protected:
    void SetUp() override {
        Start(std::get<0>(GetParam()), 64, 48);
        // The window DC: origin (10, 5), two overlapping clip rectangles,
        // one running off the screen.
        origin_ = {10, 5};
        clip_ = {{12, 6, 30, 20}, {25, 15, 70, 30}};
        dc_ = WindowDc(origin_, clip_);
        // The pictures' colours take free entries of the system palette.
        std::vector<PALETTEENTRY> entries;
        for (COLORREF c : kColours)
            entries.push_back({GetRValue(c), GetGValue(c), GetBValue(c), PC_NOCOLLAPSE});
        palette_ = MakePalette(entries);
        SelectPalette(dc_, palette_, FALSE);
        RealizePalette(dc_);
        MakeSection(std::get<1>(GetParam()));
        mem_ = CreateCompatibleDC(dc_);
        old_ = SelectObject(mem_, section_);
    }
    void TearDown() override {
        SelectObject(mem_, old_);
        DeleteDC(mem_);
        DeleteObject(section_);
        GdiTest::TearDown();
    }

    void MakeSection(Form form) {
        SectionInfo info(kW, kH);
        base_ = 0;
        if (form == Form::RgbTable) {
            for (int i = 0; i < 8; ++i) info.SetRgb(i, kColours[i]);
            section_ = CreateDIBSection(dc_, info.info(), DIB_RGB_COLORS, &bits_, nullptr, 0);
        } else {
            // The identity palette: the system palette as it now is, or on a
            // true-colour display the palette itself; colour i is entry i.
            PALETTEENTRY sys[256];
            if (GetSystemPaletteEntries(dc_, 0, 256, sys) == 256) {
                ResizePalette(palette_, 256);
                SetPaletteEntries(palette_, 0, 256, sys);
                base_ = 10;
            }
            SelectPalette(dc_, palette_, FALSE);
            RealizePalette(dc_);
            info.OneToOne();
            section_ = CreateDIBSection(dc_, info.info(), DIB_PAL_COLORS, &bits_, nullptr, 0);
        }
        ASSERT_NE(section_, nullptr);
        auto* px = static_cast<uint8_t*>(bits_);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) px[(kH - 1 - y) * kW + x] = uint8_t(base_ + Pattern(x, y));
    }

    bool InClip(int X, int Y) const {
        for (const RECT& r : clip_)
            if (X >= r.left && X < r.right && Y >= r.top && Y < r.bottom) return true;
        return false;
    }

    // Checks every screen pixel against what the blit should have left.
    void ExpectScreenAfter(const Blit& b) {
        int changed = 0;
        for (int Y = 0; Y < screen_->height; ++Y) {
            for (int X = 0; X < screen_->width; ++X) {
                int lx = X - origin_.x, ly = Y - origin_.y;
                int sx = lx - b.x + b.x1, sy = ly - b.y + b.y1;
                bool inside = lx >= b.x && lx < b.x + b.cx && ly >= b.y && ly < b.y + b.cy && sx >= 0 &&
                              sx < kW && sy >= 0 && sy < kH && InClip(X, Y);
                if (!inside) {
                    ASSERT_TRUE(Untouched(X, Y)) << X << "," << Y;
                    continue;
                }
                ++changed;
                ASSERT_EQ(screen_->PixelRGB(X, Y), Rgb(kColours[Pattern(sx, sy)])) << X << "," << Y;
                if (screen_->kind == DisplayKind::Palette &&
                    base_) {  // identity: bytes reach the screen unchanged
                    ASSERT_EQ(screen_->index[size_t(Y) * 64 + X], base_ + Pattern(sx, sy));
                }
            }
        }
        EXPECT_GT(changed, 0);
    }

    POINT origin_{};
    std::vector<RECT> clip_;
    HDC dc_ = nullptr, mem_ = nullptr;
    HPALETTE palette_ = nullptr;
    HBITMAP section_ = nullptr;
    HGDIOBJ old_ = nullptr;
    void* bits_ = nullptr;
    int base_ = 0;
};

TEST_P(BlitTest, CopiesTheSectionsColoursInsideClipAndSource) {
    const Blit cases[] = {
        {0, 0, kW, kH, 0, 0},     // the whole section
        {2, 3, 40, 40, 1, 2},     // wider than the source: clipped to it
        {-4, -2, 30, 30, -3, 1},  // negative origins on both sides
        {14, 8, 50, 10, 0, 0},    // runs off the clip list and the screen
    };
    for (const Blit& b : cases) {
        ClearScreen();
        ASSERT_TRUE(BitBlt(dc_, b.x, b.y, b.cx, b.cy, mem_, b.x1, b.y1, SRCCOPY)) << b.x << "," << b.y;
        ExpectScreenAfter(b);
        if (HasFatalFailure()) return;
    }
}

TEST_P(BlitTest, NothingOutsideTheSource) {
    ASSERT_TRUE(BitBlt(dc_, 0, 0, 20, 20, mem_, kW, 0, SRCCOPY));
    ASSERT_TRUE(BitBlt(dc_, 0, 0, 20, 20, mem_, -20, -20, SRCCOPY));
    ASSERT_TRUE(BitBlt(dc_, 0, 0, 0, 5, mem_, 0, 0, SRCCOPY));
    EXPECT_FALSE(BitBlt(dc_, 0, 0, 5, 5, mem_, 0, 0, 0x00EE0086));  // only SRCCOPY
    EXPECT_FALSE(BitBlt(dc_, 0, 0, 5, 5, dc_, 0, 0, SRCCOPY));      // from the screen: not offered
    for (int Y = 0; Y < 48; ++Y)
        for (int X = 0; X < 64; ++X) ASSERT_TRUE(Untouched(X, Y)) << X << "," << Y;
}

TEST_P(BlitTest, PresentsOnlyTheRowsThatChanged) {
    auto* backend = static_cast<autorun::platform::HeadlessBackend*>(autorun::platform::CurrentBackend());
    ASSERT_TRUE(BitBlt(dc_, 0, 0, kW, kH, mem_, 0, 0, SRCCOPY));
    EXPECT_FALSE(backend->presented().empty());

    // The same picture again: nothing on the screen changes, nothing is presented.
    backend->ClearPresented();
    ASSERT_TRUE(BitBlt(dc_, 0, 0, kW, kH, mem_, 0, 0, SRCCOPY));
    EXPECT_TRUE(backend->presented().empty());

    // One pixel of source row 4 (client row 4, screen row 9) changes colour.
    auto* px = static_cast<uint8_t*>(bits_);
    uint8_t& pixel = px[(kH - 1 - 4) * kW + 5];
    pixel = uint8_t(base_ + (Pattern(5, 4) + 1) % 8);
    backend->ClearPresented();
    ASSERT_TRUE(BitBlt(dc_, 0, 0, kW, kH, mem_, 0, 0, SRCCOPY));
    ASSERT_EQ(backend->presented().size(), 1u);
    const RECT& r = backend->presented()[0];
    EXPECT_EQ(r.top, 9);
    EXPECT_EQ(r.bottom, 10);
    EXPECT_LE(r.left, 15);
    EXPECT_GT(r.right, 15);
    EXPECT_EQ(screen_->PixelRGB(15, 9), Rgb(kColours[(Pattern(5, 4) + 1) % 8]));
}

// Only the changed span of each changed row is converted and presented, one
// rectangle per run of changed rows: pixels at the ends of a span and of the
// visible area must reach the screen, and the rectangles must hold exactly
// them. The section shows at screen columns 12-25 and rows 6-16 (its
// columns 2-15 and rows 1-11).
TEST_P(BlitTest, PresentsTheChangedSpansOfChangedRows) {
    auto* backend = static_cast<autorun::platform::HeadlessBackend*>(autorun::platform::CurrentBackend());
    struct Case {
        const char* what;
        std::vector<POINT> pixels;  // section coordinates
        std::vector<RECT> presented;
    } cases[] = {
        {"the first visible column", {{2, 3}}, {{12, 8, 13, 9}}},
        {"the last column", {{15, 3}}, {{25, 8, 26, 9}}},
        {"both ends of one row", {{2, 5}, {15, 5}}, {{12, 10, 26, 11}}},
        {"two rows apart", {{4, 2}, {9, 4}}, {{14, 7, 15, 8}, {19, 9, 20, 10}}},
        {"adjacent rows", {{3, 6}, {8, 7}}, {{13, 11, 19, 13}}},
        {"a later row starting further left", {{8, 6}, {3, 7}}, {{13, 11, 19, 13}}},
        {"a middle row reaching furthest right", {{5, 6}, {12, 7}, {4, 8}}, {{14, 11, 23, 14}}},
        {"a row of one pixel in eight", {{3, 9}, {11, 9}}, {{13, 14, 22, 15}}},
        {"the last visible row", {{5, 11}}, {{15, 16, 16, 17}}},
        {"the last two rows", {{6, 10}, {9, 11}}, {{16, 15, 20, 17}}},
    };
    auto* px = static_cast<uint8_t*>(bits_);
    auto at = [&](POINT p) -> uint8_t& { return px[(kH - 1 - p.y) * kW + p.x]; };
    const Blit whole{0, 0, kW, kH, 0, 0};
    ASSERT_TRUE(BitBlt(dc_, 0, 0, kW, kH, mem_, 0, 0, SRCCOPY));
    for (const Case& c : cases) {
        for (POINT p : c.pixels) at(p) = uint8_t(base_ + (Pattern(p.x, p.y) + 1) % 8);
        backend->ClearPresented();
        ASSERT_TRUE(BitBlt(dc_, 0, 0, kW, kH, mem_, 0, 0, SRCCOPY));
        ASSERT_EQ(backend->presented().size(), c.presented.size()) << c.what;
        for (size_t i = 0; i < c.presented.size(); ++i) {
            const RECT& got = backend->presented()[i];
            const RECT& want = c.presented[i];
            EXPECT_TRUE(got.left == want.left && got.top == want.top && got.right == want.right &&
                        got.bottom == want.bottom)
                << c.what << ": (" << got.left << ", " << got.top << ", " << got.right << ", " << got.bottom
                << ")";
        }
        for (POINT p : c.pixels)
            EXPECT_EQ(screen_->PixelRGB(p.x + origin_.x, p.y + origin_.y),
                      Rgb(kColours[(Pattern(p.x, p.y) + 1) % 8]))
                << c.what;
        // And back: the whole picture shows again, ends included.
        for (POINT p : c.pixels) at(p) = uint8_t(base_ + Pattern(p.x, p.y));
        ASSERT_TRUE(BitBlt(dc_, 0, 0, kW, kH, mem_, 0, 0, SRCCOPY));
        ExpectScreenAfter(whole);
        if (HasFatalFailure()) return;
    }
}

// What the screen is known to show grows with copies that touch: the right
// half of the picture copied, then the left half, then the whole, which
// changes nothing; then a pixel on either side of where the halves met.
TEST_P(BlitTest, CopiesThatTouchAddUp) {
    auto* backend = static_cast<autorun::platform::HeadlessBackend*>(autorun::platform::CurrentBackend());
    ASSERT_TRUE(BitBlt(dc_, 8, 0, 8, kH, mem_, 8, 0, SRCCOPY));
    ASSERT_TRUE(BitBlt(dc_, 0, 0, 8, kH, mem_, 0, 0, SRCCOPY));
    backend->ClearPresented();
    ASSERT_TRUE(BitBlt(dc_, 0, 0, kW, kH, mem_, 0, 0, SRCCOPY));
    EXPECT_TRUE(backend->presented().empty());
    auto* px = static_cast<uint8_t*>(bits_);
    for (int x : {7, 8}) px[(kH - 1 - 3) * kW + x] = uint8_t(base_ + (Pattern(x, 3) + 1) % 8);
    backend->ClearPresented();
    ASSERT_TRUE(BitBlt(dc_, 0, 0, kW, kH, mem_, 0, 0, SRCCOPY));
    ASSERT_EQ(backend->presented().size(), 1u);
    const RECT& r = backend->presented()[0];
    EXPECT_TRUE(r.left == 17 && r.top == 8 && r.right == 19 && r.bottom == 9)
        << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    for (int x : {7, 8})
        EXPECT_EQ(screen_->PixelRGB(x + origin_.x, 8), Rgb(kColours[(Pattern(x, 3) + 1) % 8]));
}

TEST_P(BlitTest, ACopyAfterOtherDrawingRestoresThePicture) {
    const Blit whole{0, 0, kW, kH, 0, 0};
    ASSERT_TRUE(BitBlt(dc_, whole.x, whole.y, whole.cx, whole.cy, mem_, 0, 0, SRCCOPY));
    // Something else draws over part of it, then the same picture is copied
    // again: it must show whole, though its bytes did not change.
    const RECT band{0, 2, kW, 6};
    ASSERT_TRUE(FillRect(dc_, &band, (HBRUSH)GetStockObject(WHITE_BRUSH)));
    ASSERT_TRUE(BitBlt(dc_, whole.x, whole.y, whole.cx, whole.cy, mem_, 0, 0, SRCCOPY));
    ExpectScreenAfter(whole);
}

INSTANTIATE_TEST_SUITE_P(Displays, BlitTest,
                         ::testing::Combine(::testing::Values(DisplayKind::TrueColor, DisplayKind::Palette),
                                            ::testing::Values(Form::RgbTable, Form::IdentityPalette)),
                         [](const ::testing::TestParamInfo<std::tuple<DisplayKind, Form>>& info) {
                             return DisplayName(std::get<0>(info.param)) +
                                    (std::get<1>(info.param) == Form::RgbTable ? "RgbTable"
                                                                               : "IdentityPalette");
                         });

class FillTest : public GdiTest, public ::testing::WithParamInterface<DisplayKind> {};

TEST_P(FillTest, FillRectStaysInsideTheClipList) {
    Start(GetParam(), 40, 30);
    std::vector<RECT> clip = {{5, 5, 20, 15}, {15, 10, 45, 25}};
    HDC dc = WindowDc({3, 2}, clip);
    RECT r{0, 4, 25, 40};  // in DC coordinates
    ASSERT_TRUE(FillRect(dc, &r, GetStockObject(WHITE_BRUSH)));
    RECT none{0, 0, 40, 30};
    ASSERT_TRUE(FillRect(dc, &none, GetStockObject(NULL_BRUSH)));
    RECT empty{10, 10, 5, 20};
    ASSERT_TRUE(FillRect(dc, &empty, GetStockObject(BLACK_BRUSH)));
    for (int Y = 0; Y < 30; ++Y) {
        for (int X = 0; X < 40; ++X) {
            bool in_rect = X >= 3 && X < 28 && Y >= 6 && Y < 42;
            bool in_clip = false;
            for (const RECT& c : clip) in_clip |= X >= c.left && X < c.right && Y >= c.top && Y < c.bottom;
            if (in_rect && in_clip)
                ASSERT_EQ(screen_->PixelRGB(X, Y), 0xFFFFFFu) << X << "," << Y;
            else
                ASSERT_TRUE(Untouched(X, Y)) << X << "," << Y;
        }
    }
    EXPECT_EQ(GetPixel(dc, 10, 10), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dc, 0, 0), CLR_INVALID);  // outside the clip list
    EXPECT_FALSE(FillRect(dc, &r, GetStockObject(DEFAULT_PALETTE)));
}

TEST_P(FillTest, FillScreenRectUsesTheScreensForm) {
    Start(GetParam(), 40, 30);
    autorun::platform::FillScreenRect({30, 20, 60, 60}, RGB(255, 0, 0));
    for (int Y = 0; Y < 30; ++Y)
        for (int X = 0; X < 40; ++X) {
            if (X >= 30 && Y >= 20)
                ASSERT_EQ(screen_->PixelRGB(X, Y), 0xFF0000u);
            else
                ASSERT_TRUE(Untouched(X, Y));
        }
}

INSTANTIATE_TEST_SUITE_P(Displays, FillTest, ::testing::Values(DisplayKind::TrueColor, DisplayKind::Palette),
                         DisplayCaseName);

TEST_F(GdiTest, MemoryToMemoryCopiesBytesWithinBothBounds) {
    Start(DisplayKind::TrueColor);
    SectionInfo small(6, -4), big(10, 10);
    void *sbits = nullptr, *bbits = nullptr;
    HBITMAP s = CreateDIBSection(nullptr, small.info(), DIB_RGB_COLORS, &sbits, nullptr, 0);
    HBITMAP b = CreateDIBSection(nullptr, big.info(), DIB_RGB_COLORS, &bbits, nullptr, 0);
    auto* sp = static_cast<uint8_t*>(sbits);
    for (int i = 0; i < 8 * 4; ++i) sp[i] = uint8_t(i + 1);
    HDC src = CreateCompatibleDC(nullptr), dst = CreateCompatibleDC(nullptr);
    SelectObject(src, s);
    SelectObject(dst, b);
    ASSERT_TRUE(BitBlt(dst, 7, -1, 20, 20, src, 1, 0, SRCCOPY));
    auto* bp = static_cast<uint8_t*>(bbits);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            // Destination (7..9, 0..2) gets source (1..3, 1..3); top-down source rows are 8 bytes.
            int want = x >= 7 && y <= 2 ? sp[(y + 1) * 8 + (x - 6)] : 0;
            ASSERT_EQ(bp[(9 - y) * 12 + x], want) << x << "," << y;
        }
    // Within one section, overlapping rows.
    ASSERT_TRUE(BitBlt(src, 0, 1, 6, 3, src, 0, 0, SRCCOPY));
    for (int y = 1; y < 4; ++y)
        for (int x = 0; x < 6; ++x) ASSERT_EQ(sp[y * 8 + x], uint8_t((y - 1) * 8 + x + 1)) << x << "," << y;
    DeleteDC(src);
    DeleteDC(dst);
    EXPECT_TRUE(DeleteObject(s));
    EXPECT_TRUE(DeleteObject(b));
}

TEST_F(GdiTest, FillRectIntoASectionUsesTheNearestTableColour) {
    Start(DisplayKind::TrueColor);
    SectionInfo info(5, 5);
    info.header.biClrUsed = 3;
    info.SetRgb(0, RGB(0, 0, 0));
    info.SetRgb(1, RGB(250, 250, 250));
    info.SetRgb(2, RGB(0, 0, 200));
    void* bits = nullptr;
    HBITMAP bmp = CreateDIBSection(nullptr, info.info(), DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC mem = CreateCompatibleDC(nullptr);
    SelectObject(mem, bmp);
    HBRUSH blue = CreateSolidBrush(RGB(10, 10, 255));
    RECT r{3, -2, 9, 2};
    ASSERT_TRUE(FillRect(mem, &r, blue));
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(GetPixel(mem, x, y), x >= 3 && y < 2 ? RGB(0, 0, 200) : RGB(0, 0, 0)) << x << "," << y;
    DeleteDC(mem);
    DeleteObject(bmp);
    DeleteObject(blue);
}

}  // namespace
