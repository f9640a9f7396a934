// CreateDIBSection: colour tables, row order, refusals, and the lifetime of
// sections selected into memory DCs.
#include "gdi_fixture.h"

#include <climits>
#include <vector>

using namespace autorun::test::gdi;

namespace {

// Builds 8-bit sections and checks them from two sides: raw bytes through the bits pointer and
// colours through GetPixel on a DC that holds the section. SetUp installs a fresh true-colour
// display, a window DC over it and the memory DC mem_, into which the tests select their sections.
// A bitmap sits in at most one DC and cannot be deleted while it is there, so the order of select,
// deselect, DeleteDC and DeleteObject matters throughout. A test that deletes mem_ must put a new
// DC in its place, because TearDown deletes mem_ before the base class destroys the window DCs.
class DibSectionTest : public GdiTest {
protected:
    void SetUp() override {
        Start(DisplayKind::TrueColor);
        screen_dc_ = WindowDc({0, 0}, {{0, 0, 64, 48}});
        mem_ = CreateCompatibleDC(screen_dc_);
    }
    void TearDown() override {
        DeleteDC(mem_);
        GdiTest::TearDown();
    }
    HDC screen_dc_ = nullptr;
    HDC mem_ = nullptr;
};

// With DIB_PAL_COLORS the table holds WORD indices into the DC's palette, and they are turned into
// colours once, when the section is created. A pixel therefore passes through two lookups: byte 0
// reads table entry 0, which names palette entry 3, RGB(40, 40, 40).
TEST_F(DibSectionTest, PalColorsResolveAgainstTheSelectedPalette) {
    HPALETTE pal = MakePalette(Entries({RGB(10, 0, 0), RGB(0, 20, 0), RGB(0, 0, 30), RGB(40, 40, 40)}));
    SelectPalette(screen_dc_, pal, FALSE);
    RealizePalette(screen_dc_);
    SectionInfo info(4, 2);
    info.header.biClrUsed = 5;
    const WORD indices[] = {3, 2, 1, 0, 9};  // 9 is past the palette: black
    for (int i = 0; i < 5; ++i) info.SetIndex(i, indices[i]);
    void* bits = nullptr;
    HBITMAP bmp = CreateDIBSection(screen_dc_, info.info(), DIB_PAL_COLORS, &bits, nullptr, 0);
    ASSERT_NE(bmp, nullptr);
    ASSERT_NE(bits, nullptr);
    // Changing the palette afterwards does not change the section.
    auto changed = Entries({RGB(99, 99, 99)});
    // Palette entry 0 is what table entry 3 refers to, so a section that looked colours up late
    // would show RGB(99, 99, 99) at x = 3 instead of RGB(10, 0, 0).
    SetPaletteEntries(pal, 0, 1, changed.data());

    auto* px = static_cast<uint8_t*>(bits);
    for (int i = 0; i < 5; ++i) px[i] = uint8_t(i);  // the bottom row (y = 1), then (0, 0); stride 4
    ASSERT_NE(SelectObject(mem_, bmp), nullptr);
    const COLORREF expected[] = {RGB(40, 40, 40), RGB(0, 0, 30), RGB(0, 20, 0), RGB(10, 0, 0)};
    for (int x = 0; x < 4; ++x) EXPECT_EQ(GetPixel(mem_, x, 1), expected[x]) << x;
    EXPECT_EQ(GetPixel(mem_, 0, 0), RGB(0, 0, 0));  // the first row holds index 4: black
    // The section is 4 by 2, so x = 4 and y = 2 are the first coordinates outside it.
    EXPECT_EQ(GetPixel(mem_, 4, 0), CLR_INVALID);
    EXPECT_EQ(GetPixel(mem_, 0, 2), CLR_INVALID);
}

// A positive height stores the bottom row first and a negative one the top row first. The same
// bytes are written in both cases, and only the y at which they show up differs.
TEST_F(DibSectionTest, RgbColorsAndRowOrder) {
    struct Case {
        LONG height;
        int first_row_y;  // the row that starts the pixel block
    } cases[] = {{3, 2}, {-3, 0}};
    for (const Case& c : cases) {
        // Five pixels of 8 bits round up to a row of 8 bytes, so three rows take 24 bytes, padding
        // included.
        SectionInfo info(5, c.height);
        info.header.biClrUsed = 2;
        info.SetRgb(0, RGB(1, 2, 3));
        info.SetRgb(1, RGB(200, 100, 50));
        void* bits = nullptr;
        HBITMAP bmp = CreateDIBSection(nullptr, info.info(), DIB_RGB_COLORS, &bits, nullptr, 0);
        ASSERT_NE(bmp, nullptr);
        auto* px = static_cast<uint8_t*>(bits);
        for (int i = 0; i < 3 * 8; ++i) EXPECT_EQ(px[i], 0) << "sections start zeroed";
        px[0] = 1;      // first pixel of the block
        // Byte 12 is x = 4 of the second stored row. With three rows that is y = 1 in either
        // order, so its check does not depend on first_row_y.
        px[8 + 4] = 1;  // stride is 8: the second row's last pixel
        HGDIOBJ old = SelectObject(mem_, bmp);
        EXPECT_EQ(GetPixel(mem_, 0, c.first_row_y), RGB(200, 100, 50)) << c.height;
        EXPECT_EQ(GetPixel(mem_, 4, 1), RGB(200, 100, 50)) << c.height;
        EXPECT_EQ(GetPixel(mem_, 1, c.first_row_y), RGB(1, 2, 3)) << c.height;
        // The row at the opposite edge must still hold index 0; a section with its rows flipped
        // would show the second colour here.
        EXPECT_EQ(GetPixel(mem_, 0, 2 - c.first_row_y), RGB(1, 2, 3)) << c.height;
        // The section has to leave the DC first, or DeleteObject would refuse it.
        SelectObject(mem_, old);
        EXPECT_TRUE(DeleteObject(bmp));
    }
}

// Each case starts from a valid 8 by 8 header and spoils only what it names, so the refusal can be
// put down to that. The last case leaves the header alone and passes a bad usage value instead.
TEST_F(DibSectionTest, RefusesWhatItCannotMake) {
    struct Case {
        const char* what;
        void (*spoil)(SectionInfo&);
        UINT usage;
    } cases[] = {
        {"24 bits", [](SectionInfo& i) { i.header.biBitCount = 24; }, DIB_RGB_COLORS},
        {"4 bits", [](SectionInfo& i) { i.header.biBitCount = 4; }, DIB_RGB_COLORS},
        {"RLE8", [](SectionInfo& i) { i.header.biCompression = BI_RLE8; }, DIB_RGB_COLORS},
        {"planes", [](SectionInfo& i) { i.header.biPlanes = 2; }, DIB_RGB_COLORS},
        {"core header", [](SectionInfo& i) { i.header.biSize = 12; }, DIB_RGB_COLORS},
        {"zero width", [](SectionInfo& i) { i.header.biWidth = 0; }, DIB_RGB_COLORS},
        {"negative width", [](SectionInfo& i) { i.header.biWidth = -4; }, DIB_RGB_COLORS},
        {"zero height", [](SectionInfo& i) { i.header.biHeight = 0; }, DIB_RGB_COLORS},
        {"most negative height", [](SectionInfo& i) { i.header.biHeight = INT32_MIN; }, DIB_RGB_COLORS},
        {"huge", [](SectionInfo& i) { i.header.biWidth = i.header.biHeight = INT32_MAX; }, DIB_RGB_COLORS},
        {"wide", [](SectionInfo& i) { i.header.biWidth = 1 << 20; }, DIB_RGB_COLORS},
        {"too many colours", [](SectionInfo& i) { i.header.biClrUsed = 257; }, DIB_RGB_COLORS},
        {"unknown usage", [](SectionInfo&) {}, 2},
    };
    for (const Case& c : cases) {
        SectionInfo info(8, 8);
        c.spoil(info);
        // Starts non-null, so finding null afterwards proves that the refused call cleared it.
        void* bits = reinterpret_cast<void*>(1);
        EXPECT_EQ(CreateDIBSection(screen_dc_, info.info(), c.usage, &bits, nullptr, 0), nullptr) << c.what;
        EXPECT_EQ(bits, nullptr) << c.what;
    }
    SectionInfo good(8, 8);
    void* bits = nullptr;
    EXPECT_EQ(CreateDIBSection(screen_dc_, nullptr, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
    // A section handle to take the memory from is refused even though the header is good.
    EXPECT_EQ(
        CreateDIBSection(screen_dc_, good.info(), DIB_RGB_COLORS, &bits, reinterpret_cast<HANDLE>(4), 0),
        nullptr);
    EXPECT_EQ(CreateDIBSection(nullptr, good.info(), DIB_PAL_COLORS, &bits, nullptr, 0),
              nullptr);  // no palette
    // The same header and usage succeed once there is a DC to take a palette from, so the refusal
    // just before was due to the null DC.
    EXPECT_NE(CreateDIBSection(screen_dc_, good.info(), DIB_PAL_COLORS, &bits, nullptr, 0), nullptr);
}

// Follows two sections through selection, replacement and deletion. Each step relies on the state
// the previous one left, so the order of the lines is part of the test.
TEST_F(DibSectionTest, SelectedSectionsCannotBeDeleted) {
    SectionInfo info(8, 8);
    void* bits = nullptr;
    HBITMAP a = CreateDIBSection(nullptr, info.info(), DIB_RGB_COLORS, &bits, nullptr, 0);
    HBITMAP b = CreateDIBSection(nullptr, info.info(), DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_TRUE(a && b);
    HGDIOBJ original = SelectObject(mem_, a);
    ASSERT_NE(original, nullptr);  // the 1x1 bitmap of a new memory DC
    EXPECT_FALSE(DeleteObject(a));
    HDC other = CreateCompatibleDC(nullptr);
    EXPECT_EQ(SelectObject(other, a), nullptr);       // a is in mem_ already
    EXPECT_EQ(SelectObject(screen_dc_, a), nullptr);  // bitmaps go into memory DCs only
    // Selecting b hands back a and frees it from the DC, which is why the deletion that failed
    // above now succeeds.
    EXPECT_EQ(SelectObject(mem_, b), a);
    EXPECT_TRUE(DeleteObject(a));
    EXPECT_FALSE(DeleteObject(a));  // already gone
    // A stale handle is refused and b stays selected, so it is DeleteDC that frees b below.
    EXPECT_EQ(SelectObject(mem_, a), nullptr);
    EXPECT_TRUE(DeleteDC(other));
    EXPECT_TRUE(DeleteDC(mem_));
    EXPECT_TRUE(DeleteObject(b));  // deleting the DC released it
    // TearDown will delete mem_, so it needs a live DC again. The new one starts with its own
    // black bitmap, not with what b held.
    mem_ = CreateCompatibleDC(nullptr);
    EXPECT_EQ(GetPixel(mem_, 0, 0), RGB(0, 0, 0));
    EXPECT_FALSE(DeleteDC(screen_dc_));  // window DCs are released, not deleted
}

// Copies between sections: clipped to the source and to the destination,
// each moving the other along, and within one section as if from a copy of
// it taken first.
TEST_F(DibSectionTest, SectionToSectionCopiesClipToBothSections) {
    // The width is a multiple of 4, so rows have no padding and a pixel is simply byte y * kW + x.
    constexpr int kW = 8, kH = 6;
    struct Case {
        const char* what;
        // x, y is the destination corner, cx, cy the size and x1, y1 the source corner, in the
        // order BitBlt takes them.
        int x, y, cx, cy, x1, y1;
        bool same_section;
    } cases[] = {
        {"inside both", 1, 1, 4, 3, 2, 2, false},
        {"source origin negative", 2, 1, 6, 5, -2, -1, false},
        {"destination origin negative", -3, -2, 8, 6, 0, 0, false},
        {"past both far edges", 5, 4, 10, 10, 4, 3, false},
        {"one section, copied down and right", 1, 2, 6, 4, 0, 0, true},
        {"one section, copied up and left", 0, 0, 6, 4, 1, 2, true},
    };
    SectionInfo info(kW, -kH);  // top-down: row y starts at y * kW
    for (const Case& c : cases) {
        void* src_bits = nullptr;
        void* dst_bits = nullptr;
        HBITMAP src = CreateDIBSection(nullptr, info.info(), DIB_RGB_COLORS, &src_bits, nullptr, 0);
        HBITMAP dst = c.same_section
                          ? src
                          : CreateDIBSection(nullptr, info.info(), DIB_RGB_COLORS, &dst_bits, nullptr, 0);
        ASSERT_TRUE(src && dst) << c.what;
        auto* from = static_cast<uint8_t*>(src_bits);
        auto* to = c.same_section ? from : static_cast<uint8_t*>(dst_bits);
        // The values 1 to 48 are all different and none is zero, so a pixel that lands in the
        // wrong place or is wrongly left out shows up.
        for (int i = 0; i < kW * kH; ++i) from[i] = uint8_t(i + 1);
        // expected starts as what the destination holds now: zeros for a second section, the
        // pattern itself for a single one. Reading from before keeps the model right when the
        // areas overlap, where a plain forward copy could read pixels it had already overwritten.
        std::vector<uint8_t> before(from, from + kW * kH), expected(to, to + kW * kH);
        for (int j = 0; j < c.cy; ++j) {
            for (int i = 0; i < c.cx; ++i) {
                // Clipping one side must not shift the other. With the source origin at (-2, -1)
                // and the destination at (2, 1), the first pixel copied has i = 2, j = 1 and goes
                // from (0, 0) to (4, 2).
                const int sx = c.x1 + i, sy = c.y1 + j, dx = c.x + i, dy = c.y + j;
                if (sx >= 0 && sx < kW && sy >= 0 && sy < kH && dx >= 0 && dx < kW && dy >= 0 && dy < kH)
                    expected[size_t(dy * kW + dx)] = before[size_t(sy * kW + sx)];
            }
        }
        HDC src_dc = mem_;
        // A section cannot be in two DCs at once, so the single-section cases use mem_ as both
        // source and destination.
        HDC dst_dc = c.same_section ? mem_ : CreateCompatibleDC(nullptr);
        ASSERT_NE(SelectObject(src_dc, src), nullptr);
        if (!c.same_section) {
            ASSERT_NE(SelectObject(dst_dc, dst), nullptr);
        }
        EXPECT_TRUE(BitBlt(dst_dc, c.x, c.y, c.cx, c.cy, src_dc, c.x1, c.y1, SRCCOPY)) << c.what;
        EXPECT_EQ(std::vector<uint8_t>(to, to + kW * kH), expected) << c.what;
        if (!c.same_section) DeleteDC(dst_dc);
        // Deleting the DCs releases the sections so that they can be deleted below; the next case
        // and TearDown need a fresh mem_.
        DeleteDC(mem_);
        mem_ = CreateCompatibleDC(nullptr);
        DeleteObject(src);
        if (!c.same_section) DeleteObject(dst);
    }
}

}  // namespace
