/*
 * Checks the 8-bit BMP encoder byte by byte, and the decoder by a round trip and by damaged input.
 * The helpers build small pictures and a palette whose values differ from place to place, so
 * swapped rows, columns or colour channels show up. The expected offsets follow from the layout:
 * 14 bytes of file header, 40 of info header and 256 four-byte colours put the pixels at 1078.
 */
#include <gtest/gtest.h>

#include "diskit/bmp.h"

namespace {

using diskit::IndexedImage;
using diskit::Palette;

// Reads little-endian. The top byte is widened to unsigned first, because shifting it as an int
// would reach the sign bit from 128 up. The index is not checked, so callers must know the buffer
// is long enough.
std::uint32_t u32(const std::vector<std::uint8_t>& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t(b[at + 3]) << 24);
}
std::uint32_t u16(const std::vector<std::uint8_t>& b, size_t at) {
    return b[at] | (b[at + 1] << 8);
}

Palette rampPalette() {
    Palette p{};
    // The third value wraps at 256: entry 255 becomes 255, 0, 249.
    for (int i = 0; i < 256; ++i) p[i] = {std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(i * 7)};
    return p;
}

IndexedImage numbered(int w, int h) {
    IndexedImage img(w, h);
    // Pixel (2, 1) gets 19. Adding 1 keeps zero out of these small pictures, so a pixel is never
    // mistaken for padding.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.at(x, y) = std::uint8_t(y * 16 + x + 1);
    return img;
}

TEST(BmpWriter, StrideRoundsRowsUpToFourBytes) {
    const struct {
        int width, stride;
    } cases[] = {{1, 4}, {4, 4}, {5, 8}, {393, 396}, {640, 640}, {641, 644}};
    for (const auto& c : cases) EXPECT_EQ(diskit::bmpStride(c.width), c.stride) << c.width;
}

TEST(BmpWriter, HeadersDescribeAnUncompressedBottomUp8BitPicture) {
    const auto file = diskit::encodeBmp8(numbered(5, 3), rampPalette());
    // Three rows of 5 pixels, each padded to 8 bytes, make 1102 in all. This has to stop the test
    // on failure, since the reads below are unchecked.
    ASSERT_EQ(file.size(), 1078u + 8 * 3);
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    EXPECT_EQ(u32(file, 2), file.size());
    EXPECT_EQ(u32(file, 10), 1078u);
    EXPECT_EQ(u32(file, 14), 40u);   // info header size
    EXPECT_EQ(u32(file, 18), 5u);    // width
    EXPECT_EQ(u32(file, 22), 3u);    // positive height: bottom-up
    EXPECT_EQ(u16(file, 26), 1u);    // planes
    EXPECT_EQ(u16(file, 28), 8u);    // bits per pixel
    EXPECT_EQ(u32(file, 30), 0u);    // uncompressed
    EXPECT_EQ(u32(file, 34), 24u);   // image size
    EXPECT_EQ(u32(file, 46), 256u);  // colours used
}

TEST(BmpWriter, ColourTableIsBlueGreenRedReserved) {
    const Palette p = rampPalette();
    const auto file = diskit::encodeBmp8(numbered(2, 2), p);
    for (int i : {0, 1, 128, 255}) {
        const size_t at = 54 + 4 * i;
        EXPECT_EQ(file[at], p[i].b) << i;
        EXPECT_EQ(file[at + 1], p[i].g) << i;
        EXPECT_EQ(file[at + 2], p[i].r) << i;
        EXPECT_EQ(file[at + 3], 0) << i;
    }
}

TEST(BmpWriter, FirstStoredRowIsTheBottomRowAndPaddingIsZero) {
    const IndexedImage img = numbered(5, 3);
    const auto file = diskit::encodeBmp8(img, rampPalette());
    for (int stored = 0; stored < 3; ++stored) {
        // Stored row 0 holds picture row 2, and stored row 2 holds row 0.
        const int y = 2 - stored;
        for (int x = 0; x < 5; ++x) EXPECT_EQ(file[1078 + stored * 8 + x], img.at(x, y)) << x << "," << y;
        for (int x = 5; x < 8; ++x) EXPECT_EQ(file[1078 + stored * 8 + x], 0) << "padding";
    }
}

TEST(BmpWriter, DecodeGivesBackWhatWasEncoded) {
    const IndexedImage img = numbered(7, 4);
    IndexedImage back;
    Palette p{};
    ASSERT_TRUE(diskit::decodeBmp8(diskit::encodeBmp8(img, rampPalette()), back, p));
    EXPECT_EQ(back.width, 7);
    EXPECT_EQ(back.height, 4);
    EXPECT_EQ(back.pixels, img.pixels);
    EXPECT_EQ(p, rampPalette());
}

TEST(BmpWriter, DecodeRefusesDamagedFiles) {
    const auto good = diskit::encodeBmp8(numbered(5, 3), rampPalette());
    const struct {
        const char* what;
        size_t at;
        std::uint8_t value;
        bool truncate;
    } cases[] = {
        {"signature", 0, 'X', false},   {"bit count", 28, 4, false}, {"compression", 30, 1, false},
        {"header size", 14, 12, false}, {"truncated", 0, 0, true},
    };
    for (const auto& c : cases) {
        auto bad = good;
        if (c.truncate)
            bad.pop_back();
        else
            bad[c.at] = c.value;
        IndexedImage img;
        Palette p{};
        EXPECT_FALSE(diskit::decodeBmp8(bad, img, p)) << c.what;
    }
}

}  // namespace
