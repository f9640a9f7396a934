// The display's system palette and device capabilities on both display kinds.
#include "gdi_fixture.h"

#include <functional>

using namespace autorun::test::gdi;

namespace {

// Checks how logical palettes are realised into the display's 256-entry system palette, and what a
// true-colour display answers instead. A test calls StartOn for a fresh display and a window DC
// over all of it, selects a palette, realises it, and reads the result back through SystemColour
// or GetSystemPaletteEntries, at times also from the screen's own copy. On a palette display the
// 20 static colours fill entries 0 to 9 and 246 to 255, which leaves 236 free from entry 10 on.
// RealizePalette's return value is checked as closely as the colours.
COLORREF SystemColour(HDC dc, UINT i) {
    PALETTEENTRY e{};
    // EXPECT_EQ rather than ASSERT_EQ, which returns without a value and so cannot be used in a
    // function that returns one.
    EXPECT_EQ(GetSystemPaletteEntries(dc, i, 1, &e), 1u);
    return RGB(e.peRed, e.peGreen, e.peBlue);
}

// 236 distinct colours none of which is a static colour.
std::vector<PALETTEENTRY> PictureColours(BYTE flags) {
    std::vector<PALETTEENTRY> out;
    // Red differs for each i, which makes the colours distinct. Red and green always add up to
    // 256, which among the static colours is true only of (128, 128, 0) and (128, 128, 128); at
    // red 128 the blue here is 138. For i = 9 the colour is (10, 246, 65).
    for (int i = 0; i < 236; ++i) out.push_back({BYTE(i + 1), BYTE(255 - i), BYTE(i * 7 % 251 + 2), flags});
    return out;
}

class SystemPaletteTest : public GdiTest {
protected:
    HDC dc_ = nullptr;
    // The DC is made after the display, so that it belongs to the new one. Tests that call this in
    // a loop get a system palette without colours from the previous case.
    void StartOn(DisplayKind kind) {
        Start(kind);
        dc_ = WindowDc({0, 0}, {{0, 0, 64, 48}});
    }
};

TEST_F(SystemPaletteTest, DeviceCapsPerDisplayKind) {
    struct Case {
        DisplayKind kind;
        // NUMCOLORS is 20 on the palette display, the static colours only, and -1 where there are
        // too many colours to count.
        int numcolors, sizepalette, bitspixel;
        bool rc_palette;
    } cases[] = {{DisplayKind::Palette, 20, 256, 8, true}, {DisplayKind::TrueColor, -1, 0, 32, false}};
    for (const Case& c : cases) {
        StartOn(c.kind);
        HDC mem = CreateCompatibleDC(dc_);
        // A memory DC reports the display's figures, including its full size, although its own
        // bitmap is only 1 by 1.
        for (HDC dc : {dc_, mem}) {
            EXPECT_EQ(GetDeviceCaps(dc, NUMCOLORS), c.numcolors);
            EXPECT_EQ(GetDeviceCaps(dc, SIZEPALETTE), c.sizepalette);
            EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), c.bitspixel);
            EXPECT_EQ((GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE) != 0, c.rc_palette);
            EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 64);
            EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 48);
        }
        DeleteDC(mem);
        EXPECT_EQ(GetDeviceCaps(mem, NUMCOLORS), 0);  // no longer a DC
    }
}

TEST_F(SystemPaletteTest, StaticColoursAtBothEnds) {
    StartOn(DisplayKind::Palette);
    PALETTEENTRY def[20];
    ASSERT_EQ(GetPaletteEntries(GetStockObject(DEFAULT_PALETTE), 0, 20, def), 20u);
    PALETTEENTRY sys[256];
    ASSERT_EQ(GetSystemPaletteEntries(dc_, 0, 256, sys), 256u);
    EXPECT_EQ(GetSystemPaletteEntries(dc_, 0, 0, nullptr), 256u);
    // Only entries 250 to 255 exist from there on, so 6 are copied. They overwrite the start of
    // sys, which is why the whole palette is read again next.
    EXPECT_EQ(GetSystemPaletteEntries(dc_, 250, 10, sys), 6u);
    ASSERT_EQ(GetSystemPaletteEntries(dc_, 0, 256, sys), 256u);
    for (int i = 0; i < 10; ++i) {
        // The default palette is split in half: its first ten entries go to 0 to 9 and its last
        // ten to 246 to 255. Red, for example, is default entry 13 and lands at 246 + 3 = 249.
        for (auto [at, want] : {std::pair{i, def[i]}, std::pair{246 + i, def[10 + i]}}) {
            EXPECT_EQ(RGB(sys[at].peRed, sys[at].peGreen, sys[at].peBlue),
                      RGB(want.peRed, want.peGreen, want.peBlue))
                << at;
            // The palette the screen shows must agree with what GDI reports.
            const PALETTEENTRY& shown = screen_->system_palette[at];
            EXPECT_EQ(RGB(shown.peRed, shown.peGreen, shown.peBlue),
                      RGB(want.peRed, want.peGreen, want.peBlue));
        }
    }
    EXPECT_EQ(SystemColour(dc_, 249), RGB(255, 0, 0));
    EXPECT_EQ(SystemColour(dc_, 9), RGB(166, 202, 240));
}

TEST_F(SystemPaletteTest, RealizePlacesColoursInTheFreeEntries) {
    struct Case {
        const char* name;
        BYTE flags;
    } cases[] = {{"flags 0", 0}, {"PC_NOCOLLAPSE", PC_NOCOLLAPSE}};
    for (const Case& c : cases) {
        StartOn(DisplayKind::Palette);
        auto colours = PictureColours(c.flags);
        HPALETTE pal = MakePalette(colours);
        HPALETTE previous = SelectPalette(dc_, pal, FALSE);
        // A new window DC starts with the stock default palette selected.
        EXPECT_EQ(previous, GetStockObject(DEFAULT_PALETTE)) << c.name;
        EXPECT_EQ(RealizePalette(dc_), 236u) << c.name;
        PALETTEENTRY sys[256];
        ASSERT_EQ(GetSystemPaletteEntries(dc_, 0, 256, sys), 256u);
        // None of these colours is static or repeated, so even with flags 0 nothing is shared, and
        // logical entry i goes to system entry 10 + i.
        for (int i = 0; i < 236; ++i) {
            EXPECT_EQ(RGB(sys[10 + i].peRed, sys[10 + i].peGreen, sys[10 + i].peBlue),
                      RGB(colours[i].peRed, colours[i].peGreen, colours[i].peBlue))
                << c.name << " " << i;
            EXPECT_EQ(screen_->system_palette[10 + i].peRed, colours[i].peRed) << c.name << " " << i;
        }
        EXPECT_EQ(SystemColour(dc_, 0), RGB(0, 0, 0));
        EXPECT_EQ(SystemColour(dc_, 255), RGB(255, 255, 255));
        EXPECT_EQ(SelectPalette(dc_, previous, FALSE), pal);
    }
}

// Realising a palette again is answered from the last time only while its
// entries, the system palette and its use are as they were.
TEST_F(SystemPaletteTest, RealisingAgainFollowsEveryChange) {
    StartOn(DisplayKind::Palette);
    const auto colours = PictureColours(PC_NOCOLLAPSE);
    HPALETTE pal = MakePalette(colours);
    // A second foreground palette on its own DC, used below to disturb the system palette between
    // two realisations of pal.
    HPALETTE other = MakePalette(Entries({RGB(9, 8, 7), RGB(6, 5, 4)}, PC_NOCOLLAPSE));
    HDC other_dc = WindowDc({0, 0}, {{0, 0, 64, 48}});
    SelectPalette(other_dc, other, FALSE);
    SelectPalette(dc_, pal, FALSE);
    ASSERT_EQ(RealizePalette(dc_), 236u);
    // The steps build on one another: the colour written to entry 0 in the second step is still
    // expected in the fourth. placed is the count RealizePalette must return, and colour is what
    // system entry number entry must then hold. Without static colours the palette starts at entry
    // 1, so in the last step its third colour sits at entry 3.
    struct Step {
        const char* what;
        std::function<void()> change;
        UINT placed;
        UINT entry;
        COLORREF colour;
    } steps[] = {
        {"nothing changed", [] {}, 236, 10, RGB(1, 255, 2)},
        {"an entry of the palette",
         [&] {
             PALETTEENTRY e{77, 66, 55, PC_NOCOLLAPSE};
             SetPaletteEntries(pal, 0, 1, &e);
         },
         236, 10, RGB(77, 66, 55)},
        {"the system palette, by another palette", [&] { RealizePalette(other_dc); }, 236, 11,
         RGB(colours[1].peRed, colours[1].peGreen, colours[1].peBlue)},
        {"the static colours given up", [&] { SetSystemPaletteUse(dc_, SYSPAL_NOSTATIC); }, 236, 1,
         RGB(77, 66, 55)},
        {"fewer entries", [&] { ResizePalette(pal, 3); }, 3, 3,
         RGB(colours[2].peRed, colours[2].peGreen, colours[2].peBlue)},
    };
    for (const Step& step : steps) {
        RealizePalette(dc_);  // changes nothing: the steady state the next one may be answered from
        step.change();
        // An answer reused from the last realisation would give the old count after the palette
        // shrinks, or leave the other palette's colours in place.
        EXPECT_EQ(RealizePalette(dc_), step.placed) << step.what;
        EXPECT_EQ(SystemColour(dc_, step.entry), step.colour) << step.what;
    }
    SetSystemPaletteUse(dc_, SYSPAL_STATIC);
}

TEST_F(SystemPaletteTest, SharedAndCollapsedColours) {
    StartOn(DisplayKind::Palette);
    // Red is a static colour and the first colour twice: with flags 0 both
    // share existing entries; PC_NOCOLLAPSE asks for an entry of its own.
    auto entries = Entries({RGB(255, 0, 0), RGB(1, 2, 3), RGB(1, 2, 3)});
    auto own = Entries({RGB(255, 0, 0)}, PC_NOCOLLAPSE);
    entries.push_back(own[0]);
    HPALETTE pal = MakePalette(entries);
    SelectPalette(dc_, pal, FALSE);
    // Only newly taken entries count. The first red uses the static one, RGB(1, 2, 3) takes entry
    // 10, its repeat shares that, and the red with PC_NOCOLLAPSE takes entry 11: four logical
    // entries, two placed.
    EXPECT_EQ(RealizePalette(dc_), 2u);
    EXPECT_EQ(SystemColour(dc_, 10), RGB(1, 2, 3));
    EXPECT_EQ(SystemColour(dc_, 11), RGB(255, 0, 0));

    // A background palette takes no entries.
    HPALETTE other = MakePalette(Entries({RGB(9, 9, 9)}));
    // TRUE selects the palette as a background one, even though this DC's palette was a foreground
    // one until now.
    SelectPalette(dc_, other, TRUE);
    EXPECT_EQ(RealizePalette(dc_), 0u);
    EXPECT_EQ(SystemColour(dc_, 10), RGB(1, 2, 3));
    // Memory DCs do not touch the system palette either.
    HDC mem = CreateCompatibleDC(dc_);
    SelectPalette(mem, other, FALSE);
    EXPECT_EQ(RealizePalette(mem), 0u);
    EXPECT_EQ(SystemColour(dc_, 10), RGB(1, 2, 3));
    DeleteDC(mem);
    // A null palette is refused on selection, and a null DC on realisation.
    EXPECT_EQ(SelectPalette(dc_, nullptr, FALSE), nullptr);
    EXPECT_EQ(RealizePalette(nullptr), GDI_ERROR);
}

TEST_F(SystemPaletteTest, MorePaletteColoursThanFreeEntries) {
    StartOn(DisplayKind::Palette);
    std::vector<PALETTEENTRY> many;
    // All 256 colours differ and none is static, so each one asks for an entry of its own.
    for (int i = 0; i < 256; ++i) many.push_back({BYTE(i), 7, 200, PC_NOCOLLAPSE});
    HPALETTE pal = MakePalette(many);
    SelectPalette(dc_, pal, FALSE);
    // Only the 236 free entries can be filled. The last one, 245, gets logical entry 235, and the
    // remaining 20 colours get none.
    EXPECT_EQ(RealizePalette(dc_), 236u);
    EXPECT_EQ(SystemColour(dc_, 245), RGB(235, 7, 200));
    EXPECT_EQ(SystemColour(dc_, 246), RGB(255, 251, 240));  // static colours stay
}

TEST_F(SystemPaletteTest, SystemPaletteUse) {
    StartOn(DisplayKind::Palette);
    // Each call returns the use set by the one before, so the order of the rows matters. The
    // unknown value 7 is refused and leaves the use as it was, which the check after the loop
    // confirms.
    struct Step {
        UINT use;
        UINT previous;
    } steps[] = {{SYSPAL_NOSTATIC, SYSPAL_STATIC},    {SYSPAL_STATIC, SYSPAL_NOSTATIC},
                 {SYSPAL_NOSTATIC256, SYSPAL_STATIC}, {SYSPAL_NOSTATIC, SYSPAL_NOSTATIC256},
                 {SYSPAL_STATIC, SYSPAL_NOSTATIC},    {7, SYSPAL_ERROR}};
    for (const Step& s : steps) EXPECT_EQ(SetSystemPaletteUse(dc_, s.use), s.previous) << s.use;
    EXPECT_EQ(GetSystemPaletteUse(dc_), UINT(SYSPAL_STATIC));

    // Without static colours a realised palette starts at entry 1 (black and
    // white stay); back to static, the static colours return.
    SetSystemPaletteUse(dc_, SYSPAL_NOSTATIC);
    HPALETTE pal = MakePalette(PictureColours(PC_NOCOLLAPSE));
    SelectPalette(dc_, pal, FALSE);
    EXPECT_EQ(RealizePalette(dc_), 236u);
    EXPECT_EQ(SystemColour(dc_, 1), RGB(1, 255, 2));
    EXPECT_EQ(SystemColour(dc_, 0), RGB(0, 0, 0));
    // The static colours come back at once, with no further call to RealizePalette, both in what
    // GDI reports and on the screen.
    SetSystemPaletteUse(dc_, SYSPAL_STATIC);
    EXPECT_EQ(SystemColour(dc_, 1), RGB(128, 0, 0));
    EXPECT_EQ(screen_->system_palette[1].peRed, 128);
    // Without static colours, logical entry 9 went to system entry 1 + 9 = 10, which is outside
    // the static range and so is not overwritten.
    EXPECT_EQ(SystemColour(dc_, 10), RGB(10, 246, 65));  // entry 9 of the palette stays where it went
}

TEST_F(SystemPaletteTest, TrueColourDisplayHasNoSystemPalette) {
    StartOn(DisplayKind::TrueColor);
    HPALETTE pal = MakePalette(PictureColours(0));
    SelectPalette(dc_, pal, FALSE);
    // Realising still reports all 236 entries here, although there is no system palette to read or
    // to change the use of.
    EXPECT_EQ(RealizePalette(dc_), 236u);
    PALETTEENTRY e[4];
    EXPECT_EQ(GetSystemPaletteEntries(dc_, 0, 4, e), 0u);
    EXPECT_EQ(SetSystemPaletteUse(dc_, SYSPAL_NOSTATIC), UINT(SYSPAL_ERROR));
}

// The sequence with which a program turns its palette into an identity
// palette: after it the logical palette equals the system palette.
TEST_F(SystemPaletteTest, IdentityPaletteSequence) {
    StartOn(DisplayKind::Palette);
    auto colours = PictureColours(0);
    HPALETTE pal = MakePalette(colours);
    SetSystemPaletteUse(dc_, SYSPAL_NOSTATIC);
    // The use ends as static, so the picture's colours go to entries 10 to 245 when they are
    // realised below.
    SetSystemPaletteUse(dc_, SYSPAL_STATIC);
    HPALETTE old = SelectPalette(dc_, pal, FALSE);
    RealizePalette(dc_);
    // Puts the old palette back, so that pal is not selected in the DC while it is resized and
    // rewritten.
    SelectPalette(dc_, old, FALSE);
    PALETTEENTRY sys[256];
    ASSERT_EQ(GetSystemPaletteEntries(dc_, 0, 256, sys), 256u);
    // Marks only the 236 entries between the static ones. The 20 static entries at the ends stay
    // unmarked, so they can share the equal colours already in the system palette.
    for (int i = 10; i < 246; ++i) sys[i].peFlags = PC_NOCOLLAPSE;
    // The palette has 236 entries so far and writing does not extend it, so it must grow before
    // all 256 can be set.
    ASSERT_TRUE(ResizePalette(pal, 256));
    ASSERT_EQ(SetPaletteEntries(pal, 0, 256, sys), 256u);

    // Realising the identity palette again keeps every entry where it is.
    SelectPalette(dc_, pal, FALSE);
    // The count is 236 and not 256 because the static colours take no new entries.
    EXPECT_EQ(RealizePalette(dc_), 236u);
    PALETTEENTRY again[256];
    ASSERT_EQ(GetSystemPaletteEntries(dc_, 0, 256, again), 256u);
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(RGB(again[i].peRed, again[i].peGreen, again[i].peBlue),
                  RGB(sys[i].peRed, sys[i].peGreen, sys[i].peBlue))
            << i;
}

}  // namespace
