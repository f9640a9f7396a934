/*
 * Checks how a shared 256-colour palette is made from a colour histogram and how pictures are
 * mapped onto it. The tests build their palettes with BuildSharedPalette; the later ones pass the
 * result to a Quantiser and look at the indices it picks. Throughout, pure red is the key: free
 * entries keep their distance from it, and the quantiser must not choose its index for a visible
 * colour.
 */
#include <gtest/gtest.h>

#include <set>

#include "diskit/palette.h"

namespace {

using autorun::diskit::Rgb;

// A spread of colours, more than the free entries can hold, including
// colours the statics already show and the key colour itself.
autorun::diskit::ColourHistogram crowdedHistogram() {
    // The loops give 16 * 18 * 6 = 1728 colours with weights from 1 to 7, far more than 256
    // entries, so the builder has to merge.
    autorun::diskit::ColourHistogram h;
    for (int r = 0; r < 256; r += 17)
        for (int g = 0; g < 256; g += 15)
            for (int b = 0; b < 256; b += 51)
                h.Add(Rgb{std::uint8_t(r), std::uint8_t(g), std::uint8_t(b)}, 1 + (r + g) % 7);
    for (const Rgb& s : autorun::diskit::StaticColours()) h.Add(s, 500);
    h.Add(autorun::diskit::kKeyColour, 1000);
    h.Add(Rgb{250, 4, 3}, 1000);  // visible but close to the key
    return h;
}

TEST(SharedPalette, StaticColoursSitAtBothEnds) {
    const autorun::diskit::Palette p = autorun::diskit::BuildSharedPalette(crowdedHistogram());
    const struct {
        int index;
        Rgb colour;
    } cases[] = {
        {0, {0, 0, 0}},       {1, {128, 0, 0}},       {7, {192, 192, 192}},   {8, {192, 220, 192}},
        {9, {166, 202, 240}}, {246, {255, 251, 240}}, {247, {160, 160, 164}}, {248, {128, 128, 128}},
        {249, {255, 0, 0}},   {250, {0, 255, 0}},     {253, {255, 0, 255}},   {255, {255, 255, 255}},
    };
    for (const auto& c : cases) EXPECT_EQ(p[c.index], c.colour) << c.index;
}

TEST(SharedPalette, FreeEntriesAreDistinctAndKeepClearOfStaticsAndKey) {
    // The empty histogram matters as much as the crowded one: with no colours to place, the free
    // entries must still be filled with distinct ones.
    for (const auto& h : {crowdedHistogram(), autorun::diskit::ColourHistogram()}) {
        const autorun::diskit::Palette p = autorun::diskit::BuildSharedPalette(h);
        std::set<std::uint32_t> seen;
        for (int i = 0; i < 256; ++i) seen.insert((p[i].r << 16) | (p[i].g << 8) | p[i].b);
        EXPECT_EQ(seen.size(), 256u);
        for (int i = autorun::diskit::kFirstFreeEntry;
             i < autorun::diskit::kFirstFreeEntry + autorun::diskit::kFreeEntries; ++i) {
            // Squared distance to (255, 0, 0), which must exceed 24 * 24 = 576. The crowded
            // histogram's (250, 4, 3) gives 25 + 16 + 9 = 50, so it may not get an entry in spite
            // of its weight.
            const int dg = p[i].g, db = p[i].b, dr = 255 - p[i].r;
            EXPECT_GT(dr * dr + dg * dg + db * db, 24 * 24) << "entry " << i << " too close to the key";
        }
    }
}

TEST(SharedPalette, SameHistogramSamePalette) {
    // The histogram is filled anew for each side, so the two builds share no state and equal input
    // is all they have in common.
    EXPECT_EQ(autorun::diskit::BuildSharedPalette(crowdedHistogram()),
              autorun::diskit::BuildSharedPalette(crowdedHistogram()));
}

TEST(SharedPalette, FewColoursGetExactEntries) {
    autorun::diskit::ColourHistogram h;
    const Rgb colours[] = {{10, 20, 30}, {200, 100, 50}, {33, 66, 99}};
    for (const Rgb& c : colours) h.Add(c, 100);
    const autorun::diskit::Palette p = autorun::diskit::BuildSharedPalette(h);
    const autorun::diskit::Quantiser q(p);
    // Looks the colour up through Nearest, because the test does not fix which free entry a colour
    // lands in.
    for (const Rgb& c : colours) EXPECT_EQ(p[q.Nearest(c)], c);
}

TEST(Quantiser, NeverChoosesTheKeyEntry) {
    const autorun::diskit::Palette p = autorun::diskit::BuildSharedPalette(crowdedHistogram());
    const autorun::diskit::Quantiser q(p);
    // The key colour itself and three reds near it: a visible red has to settle for the closest
    // other entry, or it would turn transparent.
    for (const Rgb& c : {autorun::diskit::kKeyColour, Rgb{250, 4, 3}, Rgb{240, 0, 0}, Rgb{255, 10, 10}})
        EXPECT_NE(q.Nearest(c), autorun::diskit::kKeyIndex);
    // The same rule for a whole picture of the key colour, where dithering must not lead to the
    // key entry either.
    autorun::pictures::RgbImage red(8, 8, autorun::diskit::ToColor(autorun::diskit::kKeyColour));
    for (std::uint8_t v : q.Quantise(red, 16).pixels) EXPECT_NE(v, autorun::diskit::kKeyIndex);
}

TEST(Quantiser, DitherLeavesExactColoursFlatAndVariesTheOthers) {
    autorun::diskit::ColourHistogram h;
    h.Add(Rgb{40, 40, 40}, 10);
    h.Add(Rgb{80, 80, 80}, 10);
    const autorun::diskit::Palette p = autorun::diskit::BuildSharedPalette(h);
    const autorun::diskit::Quantiser q(p);
    // 0x282828 is (40, 40, 40), a colour with an entry of its own, so all 16 pixels must get one
    // index.
    const auto flat = q.Quantise(autorun::pictures::RgbImage(4, 4, 0x282828), 16);
    EXPECT_EQ(std::set<std::uint8_t>(flat.pixels.begin(), flat.pixels.end()).size(), 1u);
    // A colour between two entries dithers into both of them.
    const auto mid = q.Quantise(autorun::pictures::RgbImage(4, 4, 0x3C3C3D), 60);
    std::set<std::uint8_t> used(mid.pixels.begin(), mid.pixels.end());
    // 0x3C3C3D is (60, 60, 61), about halfway between the two greys added above.
    EXPECT_GE(used.size(), 2u);
}

}  // namespace
