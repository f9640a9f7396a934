// Palettes: the bitmap's own palette, the identity palette on both kinds of
// display, remapping pixels and the key colour's index.
#include "bmp_builder.h"
#include "imaging_env.h"

#include <cstring>

namespace autorun::test {
namespace {

std::vector<PALETTEENTRY> Entries(CPalette* p) {
    // The call returns how many entries it copied, so the resize turns size() into the palette's
    // own count: 100 for a 100-colour palette, not the 256 asked for.
    std::vector<PALETTEENTRY> e(256);
    e.resize(p->GetPaletteEntries(0, 256, e.data()));
    return e;
}

std::vector<PALETTEENTRY> SystemPalette() {
    HDC dc = ::GetDC(NULL);
    std::vector<PALETTEENTRY> e(256);
    e.resize(::GetSystemPaletteEntries(dc, 0, 256, e.data()));
    ::ReleaseDC(NULL, dc);
    return e;
}

// Packs red into bits 16 to 23, green into 8 to 15 and blue into 0 to 7, the order of literals
// such as 0x123456. Both overloads leave out the fourth byte, so a palette entry and a table entry
// of the same colour compare equal whatever their flags.
uint32_t Rgb(const PALETTEENTRY& e) {
    return e.peRed << 16 | e.peGreen << 8 | e.peBlue;
}
uint32_t Rgb(const RGBQUAD& q) {
    return q.rgbRed << 16 | q.rgbGreen << 8 | q.rgbBlue;
}

TEST_F(ImagingTest, ReadCreatesPaletteFromTheColourTable) {
    BmpLayout l;
    l.clrUsed = 100;
    CDIBitmap bmp;
    ASSERT_TRUE(ReadFromMemory(&bmp, BuildBmp(l)));
    std::vector<PALETTEENTRY> e = Entries(bmp.GetPalette());
    ASSERT_EQ(e.size(), 100u);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(Rgb(e[i]), Rgb(bmp.GetColorTable()[i])) << i;
        EXPECT_EQ(e[i].peRed, TableRed(i)) << i;
        EXPECT_EQ(e[i].peFlags, 0) << i;
    }
    const BITMAPINFO* t = bmp.GetOneToOneTable();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->bmiHeader.biClrUsed, 0u);
    EXPECT_EQ(t->bmiHeader.biWidth, l.width);
    EXPECT_EQ(t->bmiHeader.biHeight, l.height);
    EXPECT_EQ(t->bmiHeader.biBitCount, 8);
    WORD indices[256];
    // In the one-to-one table the 40-byte header is followed by 16-bit palette indices instead of
    // RGBQUAD colours, so they are copied out as WORDs. Index i holding i means pixel values
    // select palette entries directly.
    std::memcpy(indices, reinterpret_cast<const BYTE*>(t) + 40, sizeof indices);
    for (int i = 0; i < 256; ++i) EXPECT_EQ(indices[i], i);
}

// Attaches a header of the given bit count over a small pixel buffer.
struct Attached {
    // The bitmap is given raw pointers into these two vectors. They are declared before it, so
    // they are destroyed after it.
    std::vector<uint8_t> header = std::vector<uint8_t>(DIB_HEADER_BLOCK_SIZE, 0);
    std::vector<uint8_t> pixels = std::vector<uint8_t>(4 * 2, 0);
    CDIBitmap bmp;
    explicit Attached(WORD bits) {
        BITMAPINFOHEADER h = {};
        h.biSize = 40;
        h.biWidth = 4;
        h.biHeight = 2;
        h.biPlanes = 1;
        h.biBitCount = bits;
        std::memcpy(header.data(), &h, sizeof h);
        bmp.AttachBits(reinterpret_cast<BITMAPINFO*>(header.data()), pixels.data());
    }
};

TEST_F(ImagingTest, NoPaletteWithoutAColourTable) {
    Attached a(24);
    CBitmapPalette palette;
    // A 24-bit header with biClrUsed 0 has a colour count of 0, so there is nothing to build from:
    // the call reports it and the palette object keeps a null handle.
    EXPECT_FALSE(palette.CreateFromBitmap(&a.bmp));
    EXPECT_EQ(Messages(), std::vector<std::string>{"No color table in this DIB"});
    EXPECT_EQ(palette.GetSafeHandle(), nullptr);
}

TEST_F(ImagingTest, RepeatedColoursTakeTheNearestLookupsIndex) {
    BmpLayout l;
    l.clrUsed = 16;
    // Each pair is a table index and its colour, so entries 3 and 7 are duplicates. The pixels set
    // below use both of them.
    l.colors = {{3, 0x123456}, {7, 0x123456}};
    l.pixels = {{0, 0, 3}, {1, 0, 7}, {2, 1, 7}};
    CDIBitmap bmp;
    ASSERT_TRUE(ReadFromMemory(&bmp, BuildBmp(l)));
    const UINT nearest = bmp.GetPalette()->GetNearestPaletteIndex(RGB(0x12, 0x34, 0x56));
    // Either duplicate is a correct answer to the nearest-colour lookup, so the test does not fix
    // which. It does require pixels stored as 3 and as 7 to end up with the same index, the one
    // the lookup gives.
    ASSERT_TRUE(nearest == 3 || nearest == 7);
    EXPECT_EQ(*bmp.GetPixelAddress(0, 0), nearest);
    EXPECT_EQ(*bmp.GetPixelAddress(1, 0), nearest);
    EXPECT_EQ(*bmp.GetPixelAddress(2, 1), nearest);
    // This pixel was not overridden, and its colour still maps to its own index.
    EXPECT_EQ(*bmp.GetPixelAddress(3, 0), PatternPixel(3, 0, 16));
    // Only pixels are renumbered: the colour table keeps the colour in both places.
    EXPECT_EQ(Rgb(bmp.GetColorTable()[3]), 0x123456u);
    EXPECT_EQ(Rgb(bmp.GetColorTable()[7]), 0x123456u);
}

TEST_F(ImagingTest, MapToAnotherPaletteRenumbersPixelsAndRewritesTheTable) {
    // The target holds the source's 16 colours in reverse order.
    BmpLayout src;
    src.clrUsed = 16;
    BmpLayout dst;
    dst.clrUsed = 16;
    // Entry 15 - i of the target receives colour i of the source, so a source pixel of 3 has to
    // come out as 12 to keep its colour.
    for (int i = 0; i < 16; ++i)
        dst.colors.push_back(
            {15 - i, static_cast<uint32_t>(TableRed(i) << 16 | TableGreen(i) << 8 | TableBlue(i))});
    CDIBitmap a, b;
    ASSERT_TRUE(ReadFromMemory(&a, BuildBmp(src)));
    ASSERT_TRUE(ReadFromMemory(&b, BuildBmp(dst)));
    ASSERT_TRUE(a.MapToPalette(b.GetPalette()));
    for (int y = 0; y < src.height; ++y)
        for (int x = 0; x < src.width; ++x)
            EXPECT_EQ(*a.GetPixelAddress(x, y), 15 - PatternPixel(x, y, 16)) << x << "," << y;
    // After the mapping the pixels index the target palette, so the bitmap's own table has to list
    // the target's colours in the target's order.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(Rgb(a.GetColorTable()[i]), Rgb(b.GetColorTable()[i])) << i;
}

TEST_F(ImagingTest, MapToNullPaletteChangesNothing) {
    CDIBitmap bmp;
    ASSERT_TRUE(ReadFromMemory(&bmp, BuildBmp(BmpLayout{})));
    // Copies of the whole header block and of all rows, taken before the call so that any byte
    // changed by the refused mapping shows up.
    std::vector<uint8_t> header(reinterpret_cast<uint8_t*>(bmp.m_pInfo),
                                reinterpret_cast<uint8_t*>(bmp.m_pInfo) + DIB_HEADER_BLOCK_SIZE);
    std::vector<uint8_t> pixels(bmp.m_pBits, bmp.m_pBits + bmp.GetHeight() * bmp.GetStride());
    EXPECT_FALSE(bmp.MapToPalette(NULL));
    EXPECT_EQ(Messages(), std::vector<std::string>{"No palette to map!"});
    EXPECT_EQ(0, std::memcmp(bmp.m_pInfo, header.data(), header.size()));
    EXPECT_EQ(0, std::memcmp(bmp.m_pBits, pixels.data(), pixels.size()));

    CDIBitmap empty;
    EXPECT_FALSE(empty.MapToPalette(bmp.GetPalette()));
    EXPECT_EQ(Messages().size(), 1u);  // no header block: silent
}

TEST_F(ImagingTest, KeyColourTakesTheNearestEntry) {
    BmpLayout background;
    // The two entries differ by one step in each channel, so the lookups below have to tell close
    // neighbours apart.
    background.colors = {{42, 0xFF0000}, {43, 0xFE0101}};
    BmpLayout sprite;
    sprite.clrUsed = 8;
    CDIBitmap bg, bmp;
    ASSERT_TRUE(ReadFromMemory(&bg, BuildBmp(background)));
    ASSERT_TRUE(ReadFromMemory(&bmp, BuildBmp(sprite)));
    bmp.m_crKey = RGB(255, 0, 0);
    bmp.MapToPalette(bg.GetPalette());
    // The sprite has only 8 colours, so a result of 42 can come only from the palette passed in,
    // not from the sprite's own table.
    bmp.MapKeyColor(bg.GetPalette());
    EXPECT_EQ(bmp.m_nKeyIndex, 42);
    // Against entry 42 the channel differences are 5, 2 and 2, against entry 43 they are 4, 1 and
    // 1, so 43 is nearer.
    bmp.m_crKey = RGB(250, 2, 2);
    bmp.MapKeyColor(bg.GetPalette());
    EXPECT_EQ(bmp.m_nKeyIndex, 43);
}

TEST_F(ImagingTest, IdentityPaletteMirrorsThePaletteDisplay) {
    BmpLayout l;
    l.clrUsed = 50;
    CDIBitmap bmp;
    ASSERT_TRUE(ReadFromMemory(&bmp, BuildBmp(l)));
    // The bitmap starts with 50 palette entries; adopting the system palette has to bring it to
    // all 256.
    ASSERT_TRUE(bmp.GetPalette()->AdoptSystemPalette(NULL));
    std::vector<PALETTEENTRY> sys = SystemPalette();
    std::vector<PALETTEENTRY> e = Entries(bmp.GetPalette());
    ASSERT_EQ(sys.size(), 256u);
    ASSERT_EQ(e.size(), 256u);
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(Rgb(e[i]), Rgb(sys[i])) << i;
        // The ten entries at each end, where Windows keeps its static colours, carry no flag. The
        // 236 between them carry PC_NOCOLLAPSE, which asks for a slot of their own rather than a
        // match to an existing colour.
        EXPECT_EQ(e[i].peFlags, (i >= 10 && i <= 245) ? PC_NOCOLLAPSE : 0) << i;
    }
}

TEST_F(ImagingTest, MakeIdentityPaletteKeepsTheColoursPeopleSee) {
    for (Display kind : {Display::Palette, Display::TrueColor}) {
        SCOPED_TRACE(kind == Display::Palette ? "palette" : "true colour");
        UseDisplay(kind);
        BmpLayout l;
        l.clrUsed = 50;
        CDIBitmap bmp;
        ASSERT_TRUE(ReadFromMemory(&bmp, BuildBmp(l)));
        std::vector<PALETTEENTRY> before = Entries(bmp.GetPalette());
        bmp.MakeIdentityPalette(NULL);
        for (int y = 0; y < l.height; ++y)
            for (int x = 0; x < l.width; ++x) {
                int p = PatternPixel(x, y, 50);
                // The stored index may have changed along with the palette, so the test follows it
                // through the rewritten table and compares the resulting colour with the one the
                // file gave this pixel.
                uint32_t seen = Rgb(bmp.GetColorTable()[*bmp.GetPixelAddress(x, y)]);
                EXPECT_EQ(seen, static_cast<uint32_t>(TableRed(p) << 16 | TableGreen(p) << 8 | TableBlue(p)));
            }
        if (kind == Display::TrueColor) {
            // On a true-colour display the call must change nothing at all: same 50 entries, flags
            // included, and the same pixel indices.
            std::vector<PALETTEENTRY> after = Entries(bmp.GetPalette());
            ASSERT_EQ(after.size(), before.size());
            EXPECT_EQ(0, std::memcmp(after.data(), before.data(), after.size() * sizeof(PALETTEENTRY)));
            for (int y = 0; y < l.height; ++y)
                for (int x = 0; x < l.width; ++x)
                    EXPECT_EQ(*bmp.GetPixelAddress(x, y), PatternPixel(x, y, 50));
        } else {
            // On the palette display the 50 entries have grown to a full system-sized palette,
            // while the loop above showed the visible colours unchanged.
            EXPECT_EQ(Entries(bmp.GetPalette()).size(), 256u);
        }
    }
}

TEST_F(ImagingTest, TrueColourDisplayLeavesThePaletteAlone) {
    UseDisplay(Display::TrueColor);
    CDIBitmap bmp;
    ASSERT_TRUE(ReadFromMemory(&bmp, BuildBmp(BmpLayout{})));
    std::vector<PALETTEENTRY> before = Entries(bmp.GetPalette());
    // FALSE here means nothing was adopted, and the byte comparison below covers the flags as well
    // as the colours.
    EXPECT_FALSE(bmp.GetPalette()->AdoptSystemPalette(NULL));
    std::vector<PALETTEENTRY> after = Entries(bmp.GetPalette());
    ASSERT_EQ(after.size(), 256u);
    EXPECT_EQ(0, std::memcmp(after.data(), before.data(), 256 * sizeof(PALETTEENTRY)));
}

}  // namespace
}  // namespace autorun::test
