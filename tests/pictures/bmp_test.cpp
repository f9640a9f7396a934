// The shared BMP writer checked byte by byte against the file format, and
// the shared reader against a file written out by hand here.
#include <gtest/gtest.h>

#include <pictures/bmp.h>

#include <cstdint>
#include <vector>

namespace {

using autorun::pictures::BmpStride;
using autorun::pictures::Color;
using autorun::pictures::DecodeBmp8;
using autorun::pictures::EncodeBmp8;
using autorun::pictures::IndexedImage;

// Tests an encoder and a decoder of 8-bit indexed BMP files, each on its own and then together.
// The writer tests build an image by formula and read the encoded bytes back at fixed offsets
// through small little-endian helpers, without the decoder, so a mistake shared by both sides
// cannot cancel out. The reader is first held to bytes laid out by hand, then to the encoder's
// output, and finally to copies of the hand-made file with one byte changed or cut off.
std::uint32_t U32(const std::vector<std::uint8_t>& b, size_t at) {
    // The bytes are promoted to int before shifting, so the top one is cast first: 0x80 or more
    // shifted by 24 would otherwise land in the sign bit.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t(b[at + 3]) << 24);
}
std::uint32_t U16(const std::vector<std::uint8_t>& b, size_t at) {
    return b[at] | (b[at + 1] << 8);
}

// Each channel follows its own formula, so swapping channels or entries changes the table: entry 1
// is made from 7, 254 and 1.
std::vector<Color> Ramp(int n) {
    std::vector<Color> colors;
    for (int i = 0; i < n; ++i) colors.push_back(autorun::pictures::MakeColor(i * 7, 255 - i, i));
    return colors;
}

// Pixels are numbered from 1, 16 apart per row, and the modulo keeps each index inside the table.
// With 256 colours, (0, 0) is 1 and (4, 2) is 37, so a small image holds no zero that could pass
// for padding. With 16 colours the row term drops out and the rows are equal; with one colour
// every pixel is 0.
IndexedImage Numbered(int w, int h, int colors = 256) {
    IndexedImage img(w, h, Ramp(colors));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.At(x, y) = std::uint8_t((y * 16 + x + 1) % colors);
    return img;
}

TEST(BmpWriter, StrideRoundsRowsUpToFourBytes) {
    const struct {
        int width, stride;
    } cases[] = {{1, 4}, {4, 4}, {5, 8}, {393, 396}, {640, 640}, {641, 644}};
    for (const auto& c : cases) EXPECT_EQ(BmpStride(c.width), c.stride) << c.width;
}

TEST(BmpWriter, HeadersDescribeAnUncompressedBottomUp8BitPicture) {
    const struct {
        int colors;
        // Where the pixels start: 14 bytes of file header, 40 of info header and 4 per colour, so
        // 16 colours give 54 + 64 = 118.
        std::uint32_t offset;
    } cases[] = {{256, 1078}, {16, 118}, {1, 58}};
    for (const auto& c : cases) {
        const auto file = EncodeBmp8(Numbered(5, 3, c.colors));
        // A row of 5 pixels is stored in 8 bytes, hence 8 * 3. The size is asserted because the
        // checks below index into the file.
        ASSERT_EQ(file.size(), c.offset + 8 * 3) << c.colors;
        EXPECT_EQ(file[0], 'B');
        EXPECT_EQ(file[1], 'M');
        EXPECT_EQ(U32(file, 2), file.size());
        EXPECT_EQ(U32(file, 10), c.offset);
        EXPECT_EQ(U32(file, 14), 40u);                      // info header size
        EXPECT_EQ(U32(file, 18), 5u);                       // width
        EXPECT_EQ(U32(file, 22), 3u);                       // positive height: bottom-up
        EXPECT_EQ(U16(file, 26), 1u);                       // planes
        EXPECT_EQ(U16(file, 28), 8u);                       // bits per pixel
        EXPECT_EQ(U32(file, 30), 0u);                       // uncompressed
        EXPECT_EQ(U32(file, 34), 24u);                      // image size
        EXPECT_EQ(U32(file, 46), std::uint32_t(c.colors));  // colours used: the table's length
    }
}

TEST(BmpWriter, ColourTableIsBlueGreenRedReserved) {
    const IndexedImage img = Numbered(2, 2);
    const auto file = EncodeBmp8(img);
    for (int i : {0, 1, 128, 255}) {
        // The table follows the 54 header bytes at 4 bytes an entry, so entry 128 starts at 566.
        const size_t at = 54 + 4 * i;
        EXPECT_EQ(file[at], img.colors[i] & 0xFF) << i;
        EXPECT_EQ(file[at + 1], (img.colors[i] >> 8) & 0xFF) << i;
        // Left unmasked on purpose of the comparison: it holds only if the colour has nothing set
        // above its low 24 bits.
        EXPECT_EQ(file[at + 2], img.colors[i] >> 16) << i;
        EXPECT_EQ(file[at + 3], 0) << i;
    }
}

TEST(BmpWriter, FirstStoredRowIsTheBottomRowAndPaddingIsZero) {
    const IndexedImage img = Numbered(5, 3);
    const auto file = EncodeBmp8(img);
    for (int stored = 0; stored < 3; ++stored) {
        // Row 0 in the file is y = 2 in the image, and the last stored row is y = 0.
        const int y = 2 - stored;
        for (int x = 0; x < 5; ++x) EXPECT_EQ(file[1078 + stored * 8 + x], img.At(x, y)) << x << "," << y;
        for (int x = 5; x < 8; ++x) EXPECT_EQ(file[1078 + stored * 8 + x], 0) << "padding";
    }
}

// Each image breaks one rule: a table with no entries, a table of 257 where an 8-bit index reaches
// 256, and 5 pixels for a 3 x 2 picture. The encoder reports refusal by an empty result.
TEST(BmpWriter, WritesNothingForAnInconsistentImage) {
    IndexedImage no_table = Numbered(3, 2);
    no_table.colors.clear();
    IndexedImage big_table = Numbered(3, 2);
    big_table.colors.push_back(0);
    IndexedImage short_pixels = Numbered(3, 2);
    short_pixels.pixels.pop_back();
    for (const IndexedImage* img : {&no_table, &big_table, &short_pixels})
        EXPECT_TRUE(EncodeBmp8(*img).empty());
}

// 3 x 2 pixels, two colours, two spare bytes before the pixels, written out
// by hand: the reader must give back exactly this.
const std::vector<std::uint8_t> kHandMade = {
    'B',  'M',  72,   0, 0,    0,    0,    0, 0, 0, 64, 0, 0, 0,  // file header: size 72, pixels at 64
    40,   0,    0,    0, 3,    0,    0,    0, 2, 0, 0,  0, 1, 0,
    8,    0,    0,    0, 0,    0,  // 40 bytes, 3 x 2, 1 plane, 8 bits
    8,    0,    0,    0, 0,    0,    0,    0, 0, 0, 0,  0, 2, 0,
    0,    0,    0,    0, 0,    0,              // 8 bytes of pixels, 2 colours
    0x30, 0x20, 0x10, 0, 0xCC, 0xBB, 0xAA, 0,  // colour 0 0x102030, 1 0xAABBCC
    0xEE, 0xEE,                                // a gap
    1,    0,    1,    0,                       // bottom row, padded
    0,    1,    1,    0,                       // top row, padded
};

// The headers and the two colours end at byte 62 but the pixels are declared at 64, so a reader
// that ignored the offset would take the gap bytes 0xEE for pixels.
TEST(BmpReader, ReadsAHandMadeFile) {
    IndexedImage img;
    ASSERT_TRUE(DecodeBmp8(kHandMade, &img));
    EXPECT_EQ(img.width, 3);
    EXPECT_EQ(img.height, 2);
    EXPECT_EQ(img.colors, (std::vector<Color>{0x102030, 0xAABBCC}));
    // The image keeps its top row first and drops the padding: 0 1 1 comes from the last stored
    // row, 1 0 1 from the first.
    EXPECT_EQ(img.pixels, (std::vector<std::uint8_t>{0, 1, 1, 1, 0, 1}));
    EXPECT_EQ(img.ColorAt(0, 0), 0x102030u);
    EXPECT_EQ(img.ColorAt(1, 0), 0xAABBCCu);
}

// Width 7 leaves one padding byte per row for the reader to drop, and the shorter tables show that
// the colour count is carried through the file.
TEST(BmpReader, GivesBackWhatWasWritten) {
    for (int colors : {256, 16, 1}) {
        const IndexedImage img = Numbered(7, 4, colors);
        IndexedImage back;
        ASSERT_TRUE(DecodeBmp8(EncodeBmp8(img), &back)) << colors;
        EXPECT_EQ(back.width, 7);
        EXPECT_EQ(back.height, 4);
        EXPECT_EQ(back.pixels, img.pixels);
        EXPECT_EQ(back.colors, img.colors);
    }
}

TEST(BmpReader, RefusesWhatItCannotReadWhole) {
    const struct {
        const char* what;
        // Offset of the single byte replaced. Byte 25 is the top byte of the height, so 0xFF makes
        // it negative; byte 47 is the second byte of the colour count, so 1 turns 2 into 258.
        // Pixels at 60 would start before the table ends at 62, and at 66 their 8 bytes would run
        // to 74 in a file of 72.
        size_t at;
        std::uint8_t value;
    } cases[] = {
        {"signature", 0, 'X'},
        {"header size", 14, 12},
        {"planes", 26, 2},
        {"bit count", 28, 4},
        {"compression", 30, 1},
        {"negative height: top-down", 25, 0xFF},
        {"zero width", 18, 0},
        {"more than 256 colours", 47, 1},
        {"pixels inside the colour table", 10, 60},
        {"pixels past the end", 10, 66},
    };
    for (const auto& c : cases) {
        auto bad = kHandMade;
        bad[c.at] = c.value;
        // Starts out filled, so the checks below prove that a refusal empties the caller's image
        // instead of leaving old contents.
        IndexedImage img = Numbered(2, 2);
        EXPECT_FALSE(DecodeBmp8(bad, &img)) << c.what;
        EXPECT_EQ(img.width, 0) << c.what;
        EXPECT_TRUE(img.pixels.empty()) << c.what;
    }
    auto truncated = kHandMade;
    // Only a padding byte of the top row is lost, yet the file is refused: the pixels need bytes
    // 64 to 71 and 71 is gone.
    truncated.pop_back();
    IndexedImage img;
    EXPECT_FALSE(DecodeBmp8(truncated, &img));
    EXPECT_FALSE(DecodeBmp8({}, &img));
}

}  // namespace
