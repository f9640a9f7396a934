// Logical palettes: creation limits, entry access, nearest-colour search
// and the stock objects.
#include "gdi_fixture.h"

using namespace autorun::test::gdi;

namespace {

// Exercises palettes as plain GDI objects: creating them, reading, writing and resizing their
// entries, searching them for the nearest colour, and using stock objects and brushes by handle.
// No palette is selected into a DC here, so results come only from the handle and the entries
// behind it. Several tests go on using a handle after DeleteObject or a new display, and expect a
// failure value rather than an old answer.
class PaletteTest : public GdiTest {
protected:
    void SetUp() override { Start(DisplayKind::TrueColor); }
};

// Nearest means the least sum of squared channel differences, with the lowest index winning a tie.
// For RGB(106, 100, 100), entry 2 is 16 * 16 = 256 away and entry 4 only 4 * 4 = 16, so the answer
// is 4.
TEST_F(PaletteTest, NearestIndexTable) {
    // Entries 1 and 3 are the same colour; 2 and 4 are equally far from grey 100.
    HPALETTE pal = MakePalette(Entries({RGB(0, 0, 0), RGB(200, 10, 10), RGB(90, 100, 100), RGB(200, 10, 10),
                                        RGB(110, 100, 100), RGB(255, 255, 255)}));
    ASSERT_NE(pal, nullptr);
    struct Case {
        COLORREF colour;
        UINT index;
    } cases[] = {
        {RGB(0, 0, 0), 0},        // exact
        {RGB(255, 255, 255), 5},  // exact, last entry
        {RGB(200, 10, 10), 1},    // exact twice: the lower index
        {RGB(250, 0, 0), 1},      // nearest, tie between 1 and 3
        {RGB(100, 100, 100), 2},  // tie between 2 and 4 at distance 100
        {RGB(106, 100, 100), 4},  // nearer to 4
        {RGB(20, 20, 20), 0},     // nearest
        {RGB(240, 240, 250), 5},  // nearest
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetNearestPaletteIndex(pal, c.colour), c.index) << std::hex << c.colour;
    EXPECT_TRUE(DeleteObject(pal));
    EXPECT_EQ(GetNearestPaletteIndex(pal, RGB(0, 0, 0)), CLR_INVALID);  // deleted
    // A null handle and a handle of another object type fail in the same way as a deleted palette,
    // with a value that cannot be mistaken for an index.
    EXPECT_EQ(GetNearestPaletteIndex(nullptr, RGB(0, 0, 0)), CLR_INVALID);
    EXPECT_EQ(GetNearestPaletteIndex(GetStockObject(WHITE_BRUSH), RGB(0, 0, 0)),
              CLR_INVALID);  // not a palette
}

// The search keeps answers for a palette; they must follow every change of
// its entries and stay those of a plain scan (least squared distance, lowest
// index on a tie) for colours it holds, colours it lacks and colours asked
// again, well past the number of answers it keeps.
TEST_F(PaletteTest, NearestIndexMatchesAPlainScanAcrossChanges) {
    // A fixed seed gives the same colours on every run, so a failure can be repeated. The
    // arithmetic is unsigned, where wrapping round is well defined.
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        // Takes bits 8 to 15, because the lowest bits of such a generator repeat after very few
        // steps.
        return (seed >> 8) & 0xFF;
    };
    // Few levels per channel: many duplicates and ties.
    auto level = [&] { return BYTE((next() % 6) * 51); };
    // Six levels per channel allow 216 different colours, so at least 40 of the 256 entries repeat
    // an earlier one.
    std::vector<COLORREF> colours;
    for (int i = 0; i < 256; ++i) colours.push_back(RGB(level(), level(), level()));
    std::vector<PALETTEENTRY> entries;
    for (COLORREF c : colours) entries.push_back({GetRValue(c), GetGValue(c), GetBValue(c), 0});
    HPALETTE pal = MakePalette(entries);
    ASSERT_NE(pal, nullptr);
    // The reference answer. It reads the entries back on each call and remembers nothing, so it
    // follows every change made to the palette.
    auto scan = [&](COLORREF c) {
        PALETTEENTRY e[256];
        const UINT n = GetPaletteEntries(pal, 0, 256, e);
        UINT best = 0;
        long best_d = -1;
        for (UINT i = 0; i < n; ++i) {
            const long dr = long(e[i].peRed) - GetRValue(c), dg = long(e[i].peGreen) - GetGValue(c),
                       db = long(e[i].peBlue) - GetBValue(c);
            const long d = dr * dr + dg * dg + db * db;
            // The strict comparison keeps the first of several equal distances, which gives the
            // lowest index; a negative best_d means that nothing has been compared yet.
            if (best_d < 0 || d < best_d) {
                best_d = d;
                best = i;
            }
        }
        return best;
    };
    // Compares the search with the scan for 3000 generated colours and then for the palette's
    // original ones, twice over. Call it after each change to the palette, so that answers kept
    // from the previous stage are put to the test.
    auto check = [&](const char* stage) {
        for (int round = 0; round < 2; ++round) {  // the second round asks again
            uint32_t again = seed;
            for (int i = 0; i < 3000; ++i) {
                const COLORREF c = RGB(next(), next(), next());
                ASSERT_EQ(GetNearestPaletteIndex(pal, c), scan(c)) << stage << " " << std::hex << c;
            }
            // These are exact matches at first. After the entries are set or cut off, some may no
            // longer be in the palette, and their old answers must not survive.
            for (COLORREF c : colours) ASSERT_EQ(GetNearestPaletteIndex(pal, c), scan(c)) << stage;
            // Rewinding the seed makes the second round ask for the same colours. It is not
            // rewound after that round, so the next stage carries on with new ones.
            if (round == 0) seed = again;
        }
    };
    check("created");
    // One entry carries a flag. The scan looks at the channels only, so the search must ignore
    // flags too.
    PALETTEENTRY changed[3] = {{0, 0, 0, 0}, {255, 255, 255, PC_NOCOLLAPSE}, {102, 51, 204, 0}};
    ASSERT_EQ(SetPaletteEntries(pal, 0, 3, changed), 3u);
    check("entries set");
    // An answer kept from before could now name an index of 40 or more, which no longer exists.
    ASSERT_TRUE(ResizePalette(pal, 40));
    check("shrunk");
    // Entries 40 to 199 are now black, as entry 0 already is, so a colour nearest to black must
    // still give 0 and not one of the new entries.
    ASSERT_TRUE(ResizePalette(pal, 200));  // new entries are black
    check("grown");
    DeleteObject(pal);
}

TEST_F(PaletteTest, CreateRefusesBadLogPalettes) {
    // There is room for 300 entries, so a count of 257 describes memory that really exists and is
    // refused for its size alone.
    std::vector<uint8_t> block(sizeof(LOGPALETTE) + 300 * sizeof(PALETTEENTRY));
    auto* lp = reinterpret_cast<LOGPALETTE*>(block.data());
    struct Case {
        WORD version;
        WORD count;
        bool ok;
    } cases[] = {
        {0x300, 1, true}, {0x300, 256, true}, {0x300, 0, false}, {0x300, 257, false}, {0x200, 16, false}};
    for (const Case& c : cases) {
        lp->palVersion = c.version;
        lp->palNumEntries = c.count;
        HPALETTE pal = CreatePalette(lp);
        EXPECT_EQ(pal != nullptr, c.ok) << c.version << " " << c.count;
        if (pal) {
            // A count of zero with no buffer asks for the number of entries.
            EXPECT_EQ(GetPaletteEntries(pal, 0, 0, nullptr), c.count);
            DeleteObject(pal);
        }
    }
    EXPECT_EQ(CreatePalette(nullptr), nullptr);
}

// One palette goes from 3 entries to 5 and then to 2. Reads and writes that run past the end are
// cut short and return the number handled, while sizes outside 1 to 256 are refused.
TEST_F(PaletteTest, ResizeSetAndGetEntries) {
    HPALETTE pal = MakePalette(Entries({RGB(1, 2, 3), RGB(4, 5, 6), RGB(7, 8, 9)}));
    PALETTEENTRY out[8] = {};
    // Reading past the end copies what there is.
    EXPECT_EQ(GetPaletteEntries(pal, 1, 8, out), 2u);
    EXPECT_EQ(out[0].peRed, 4);
    EXPECT_EQ(out[1].peBlue, 9);
    // Starting exactly at the end is not an error; there is just nothing to copy.
    EXPECT_EQ(GetPaletteEntries(pal, 3, 1, out), 0u);

    ASSERT_TRUE(ResizePalette(pal, 5));
    EXPECT_EQ(GetPaletteEntries(pal, 0, 0, nullptr), 5u);
    EXPECT_EQ(GetPaletteEntries(pal, 0, 8, out), 5u);
    EXPECT_EQ(out[2].peGreen, 8);                                                  // kept
    EXPECT_EQ(out[4].peRed | out[4].peGreen | out[4].peBlue | out[4].peFlags, 0);  // new entries are black

    auto fresh = Entries({RGB(10, 20, 30), RGB(40, 50, 60), RGB(70, 80, 90)}, PC_NOCOLLAPSE);
    // Entries 3 and 4 take the first two colours and the third is dropped; the palette does not
    // grow to hold it.
    EXPECT_EQ(SetPaletteEntries(pal, 3, 3, fresh.data()), 2u);  // only two fit
    EXPECT_EQ(GetPaletteEntries(pal, 3, 2, out), 2u);
    EXPECT_EQ(out[0].peRed, 10);
    EXPECT_EQ(out[1].peBlue, 60);
    EXPECT_EQ(out[1].peFlags, PC_NOCOLLAPSE);
    EXPECT_EQ(SetPaletteEntries(pal, 5, 1, fresh.data()), 0u);

    ASSERT_TRUE(ResizePalette(pal, 2));
    EXPECT_EQ(GetPaletteEntries(pal, 0, 8, out), 2u);
    // Of the two entries left, (4, 5, 6) is 36 + 225 + 576 = 837 away and (1, 2, 3) is 81 + 324 +
    // 729 = 1134, so entry 1 wins.
    EXPECT_EQ(GetNearestPaletteIndex(pal, RGB(10, 20, 30)), 1u);  // entry 3 is gone
    EXPECT_FALSE(ResizePalette(pal, 0));
    EXPECT_FALSE(ResizePalette(pal, 257));
    DeleteObject(pal);
    // A deleted palette cannot be resized or written, even with arguments that were valid before.
    EXPECT_FALSE(ResizePalette(pal, 4));
    EXPECT_EQ(SetPaletteEntries(pal, 0, 1, fresh.data()), 0u);
}

TEST_F(PaletteTest, DefaultPaletteHoldsTheStaticColoursAndStaysFixed) {
    HPALETTE def = GetStockObject(DEFAULT_PALETTE);
    PALETTEENTRY e[32] = {};
    ASSERT_EQ(GetPaletteEntries(def, 0, 32, e), 20u);
    const COLORREF expected[20] = {
        RGB(0, 0, 0),       RGB(128, 0, 0),     RGB(0, 128, 0),     RGB(128, 128, 0),   RGB(0, 0, 128),
        RGB(128, 0, 128),   RGB(0, 128, 128),   RGB(192, 192, 192), RGB(192, 220, 192), RGB(166, 202, 240),
        RGB(255, 251, 240), RGB(160, 160, 164), RGB(128, 128, 128), RGB(255, 0, 0),     RGB(0, 255, 0),
        RGB(255, 255, 0),   RGB(0, 0, 255),     RGB(255, 0, 255),   RGB(0, 255, 255),   RGB(255, 255, 255)};
    for (int i = 0; i < 20; ++i) EXPECT_EQ(RGB(e[i].peRed, e[i].peGreen, e[i].peBlue), expected[i]) << i;
    // e + 19 is white, so a write that got through would turn the black entry 0 white.
    EXPECT_EQ(SetPaletteEntries(def, 0, 1, e + 19), 0u);
    EXPECT_FALSE(ResizePalette(def, 4));
    // Deleting a stock object reports success but leaves it in place, as the entry count that
    // follows shows.
    EXPECT_TRUE(DeleteObject(def));  // harmless
    EXPECT_EQ(GetPaletteEntries(def, 0, 0, nullptr), 20u);
}

TEST_F(PaletteTest, BrushColours) {
    struct Case {
        int stock;
        BOOL ok;
        COLORREF colour;
    } cases[] = {{WHITE_BRUSH, TRUE, RGB(255, 255, 255)}, {LTGRAY_BRUSH, TRUE, RGB(192, 192, 192)},
                 {GRAY_BRUSH, TRUE, RGB(128, 128, 128)},  {DKGRAY_BRUSH, TRUE, RGB(64, 64, 64)},
                 {BLACK_BRUSH, TRUE, RGB(0, 0, 0)},       {NULL_BRUSH, FALSE, 0}};
    for (const Case& c : cases) {
        COLORREF got = 0xDEAD;
        EXPECT_EQ(autorun::platform::BrushColor(GetStockObject(c.stock), &got), c.ok) << c.stock;
        // After a refusal only the return value counts; nothing is expected of the colour.
        if (c.ok) {
            EXPECT_EQ(got, c.colour) << c.stock;
        }
    }
    HBRUSH solid = CreateSolidBrush(RGB(12, 34, 56));
    COLORREF got = 0;
    EXPECT_TRUE(autorun::platform::BrushColor(solid, &got));
    EXPECT_EQ(got, RGB(12, 34, 56));
    EXPECT_TRUE(DeleteObject(solid));
    // A brush that was deleted and an object that is not a brush are both refused.
    EXPECT_FALSE(autorun::platform::BrushColor(solid, &got));
    EXPECT_FALSE(autorun::platform::BrushColor(GetStockObject(DEFAULT_PALETTE), &got));
    EXPECT_EQ(GetStockObject(9), nullptr);  // not offered
}

TEST_F(PaletteTest, ResetFreesTheObjectsOfThePreviousSession) {
    HPALETTE pal = MakePalette(Entries({RGB(1, 2, 3)}));
    HBRUSH brush = CreateSolidBrush(RGB(1, 1, 1));
    // Installing a second display discards the objects made under the first. The old handles then
    // find nothing, while the stock palette is there again with its 20 entries.
    Start(DisplayKind::TrueColor);
    EXPECT_EQ(GetPaletteEntries(pal, 0, 0, nullptr), 0u);
    EXPECT_FALSE(DeleteObject(brush));
    EXPECT_EQ(GetPaletteEntries(GetStockObject(DEFAULT_PALETTE), 0, 0, nullptr), 20u);
}

}  // namespace
