// The transparent copy on its own: which bytes it writes, and that it never
// leaves either bitmap, whatever the rectangle. Buffers are exactly as large
// as their pixels, so the sanitizers catch any stray access.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <pictures/bmp.h>
#include "canvas_test_app.h"
#include "sprite.h"

namespace autorun::test::canvas {
namespace {

using autorun::pictures::IndexedImage;
using autorun::pictures::WriteBmp8;

const int kStripW = 30, kStripH = 8;  // three 10 x 8 cells
const uint8_t kKey = 3;
// Lies outside the strip's pixel values, which run from 1 to 20, so an untouched byte cannot be
// mistaken for a copied one.
const uint8_t kFill = 0xEE;  // destination bytes before the copy

// A destination bitmap on pixel memory of exactly height x stride bytes.
class Destination {
public:
    Destination(int width, int height) : m_width(width), m_height(height) {
        // Rounds a row up to a multiple of 4 bytes, as DIB rows are stored: width 37 gives 40,
        // width 6 gives 8.
        m_stride = (width + 3) & ~3;
        m_bits = static_cast<BYTE*>(std::malloc(static_cast<size_t>(m_stride) * height));
        std::memset(m_bits, kFill, static_cast<size_t>(m_stride) * height);
        // Zeroed, so the fields not set below stay 0; for biCompression that means BI_RGB, plain
        // uncompressed rows.
        std::vector<uint8_t> header(DIB_HEADER_BLOCK_SIZE, 0);
        BITMAPINFOHEADER* h = reinterpret_cast<BITMAPINFOHEADER*>(header.data());
        h->biSize = 40;
        h->biWidth = width;
        // A positive height makes the bitmap bottom-up: the first row in memory is the lowest one.
        // At() depends on this when it turns y around.
        h->biHeight = height;
        h->biPlanes = 1;
        h->biBitCount = 8;
        m_view.AttachBits(reinterpret_cast<BITMAPINFO*>(header.data()), m_bits);
    }
    // The pixels belong to this class and come from malloc, hence free; m_view is merely attached
    // to them.
    ~Destination() { std::free(m_bits); }
    // (x, y) counted from the top, read independently of CDIBitmap.
    uint8_t At(int x, int y) const { return m_bits[static_cast<size_t>(m_height - 1 - y) * m_stride + x]; }
    CDIBitmap* view() { return &m_view; }
    int width() const { return m_width; }
    int height() const { return m_height; }

private:
    int m_width, m_height, m_stride;
    BYTE* m_bits;
    CDIBitmap m_view;
};

IndexedImage StripPicture() {
    std::vector<uint32_t> colors;
    for (int i = 0; i < 64; ++i) {
        // The channels are 64 + i, 2i and 3i. At i = 63 the last is 189, so no channel carries
        // into the next and the 64 colours differ.
        colors.push_back(0x010203u * static_cast<uint32_t>(i) + 0x400000u);  // distinct colours
    }
    IndexedImage p(kStripW, kStripH, colors);
    for (int y = 0; y < kStripH; ++y) {
        for (int x = 0; x < kStripW; ++x) {
            // Values run from 1 to 20. Neighbours in a row differ by 7 modulo 20, so a copy
            // shifted by one pixel shows up. Pixel (6, 0) gives 42 % 20 + 1 = 3, a key pixel.
            p.At(x, y) = static_cast<uint8_t>((x * 7 + y * 3) % 20 + 1);  // includes kKey
        }
    }
    return p;
}

// x and y are the destination corner, cx and cy the size, xs and ys the source corner in the
// strip, in the order TransparentBlit takes them.
struct BlitCase {
    const char* name;
    int destW, destH;
    int x, y, cx, cy, xs, ys;
};

// The names carry meaning: the test below reads from them whether a case must write any pixel at
// all. In all_corners_cut the cell spans x -2 to 7 and y -2 to 5 over a 6 x 4 bitmap, so it
// overhangs on all four sides.
const BlitCase kCases[] = {
    {"inside", 40, 20, 5, 4, 10, 8, 0, 0},
    {"phase2", 40, 20, 5, 4, 10, 8, 10, 0},
    {"phase3", 40, 20, 0, 0, 10, 8, 20, 0},
    {"right_edge_cut", 40, 20, 35, 2, 10, 8, 0, 0},
    {"right_edge_before_padding", 37, 20, 33, 2, 10, 8, 0, 0},
    {"left_edge_cut", 40, 20, -4, 2, 10, 8, 10, 0},
    {"top_edge_cut", 40, 20, 3, -3, 10, 8, 0, 0},
    {"bottom_edge_cut", 40, 20, 3, 17, 10, 8, 0, 0},
    {"all_corners_cut", 6, 4, -2, -2, 10, 8, 0, 0},
    {"wholly_right", 40, 20, 40, 0, 10, 8, 0, 0},
    {"wholly_left", 40, 20, -10, 0, 10, 8, 0, 0},
    {"wholly_below", 40, 20, 0, 20, 10, 8, 0, 0},
    {"phase_beyond_strip", 40, 20, 0, 0, 10, 8, 30, 0},
    {"phase_partly_beyond_strip", 40, 20, 0, 0, 10, 8, 25, 0},
    {"row_beyond_strip", 40, 20, 0, 0, 10, 8, 0, 8},
    {"strip_smaller_than_cell", 40, 20, 1, 1, 50, 30, 0, 0},
    {"negative_source", 40, 20, 10, 5, 10, 8, -5, -2},
    {"zero_width", 40, 20, 0, 0, 0, 8, 0, 0},
    {"zero_height", 40, 20, 0, 0, 10, 0, 0, 0},
};

class TransparentBlitTest : public ::testing::TestWithParam<BlitCase> {
protected:
    static void SetUpTestSuite() { EnsureTestApp(); }
};

// Works out each destination byte from the strip and the case's rectangle, independently of the
// sprite code, and compares all visible bytes, those outside the rectangle included.
TEST_P(TransparentBlitTest, WritesExactlyTheVisibleNonKeyPixels) {
    const BlitCase& c = GetParam();
    TempDir dir("canvas-blit");
    const IndexedImage strip = StripPicture();
    ASSERT_TRUE(WriteBmp8(dir.File("strip.bmp"), strip));
    CSprite sprite;
    ASSERT_TRUE(sprite.Load(dir.File("strip.bmp").c_str()));
    sprite.m_nKeyIndex = kKey;
    Destination dest(c.destW, c.destH);

    sprite.TransparentBlit(dest.view(), c.x, c.y, c.cx, c.cy, c.xs, c.ys);

    int written = 0;
    for (int Y = 0; Y < dest.height(); ++Y) {
        for (int X = 0; X < dest.width(); ++X) {
            uint8_t expected = kFill;
            // Maps a destination pixel back to the strip. In phase2, (5, 4) comes from (10, 0). In
            // negative_source, (10, 5) would come from (-5, -2), outside the strip, so the fill
            // byte must survive there.
            const int sx = c.xs + (X - c.x), sy = c.ys + (Y - c.y);
            if (X >= c.x && X < c.x + c.cx && Y >= c.y && Y < c.y + c.cy && sx >= 0 && sx < kStripW &&
                sy >= 0 && sy < kStripH && strip.At(sx, sy) != kKey) {
                expected = strip.At(sx, sy);
                ++written;
            }
            ASSERT_EQ(expected, dest.At(X, Y)) << c.name << " at (" << X << ", " << Y << ")";
        }
    }
    // Keeps a case from passing just because its own expectation came out empty. A new case that
    // writes nothing needs "wholly" or "zero" in its name, or an entry of its own here.
    const bool expectsPixels = std::string(c.name).find("wholly") == std::string::npos &&
                               std::string(c.name).find("zero") == std::string::npos &&
                               std::string(c.name) != "phase_beyond_strip" &&
                               std::string(c.name) != "row_beyond_strip";
    EXPECT_EQ(expectsPixels, written > 0) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Rectangles, TransparentBlitTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<BlitCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(TransparentBlit, DisabledSpriteOrMissingPixelsWriteNothing) {
    EnsureTestApp();
    TempDir dir("canvas-blit");
    ASSERT_TRUE(WriteBmp8(dir.File("strip.bmp"), StripPicture()));

    CSprite disabled;
    ASSERT_TRUE(disabled.Load(dir.File("strip.bmp").c_str()));
    disabled.m_nKeyIndex = kKey;
    disabled.Enable(FALSE);
    // Any value but TRUE is disabled, for drawing as for the hit test.
    CSprite notTrue;
    ASSERT_TRUE(notTrue.Load(dir.File("strip.bmp").c_str()));
    notTrue.m_nKeyIndex = kKey;
    notTrue.Enable(2);
    CSprite neverLoaded;  // a strip that failed to load: no header, no pixels
    neverLoaded.m_nKeyIndex = kKey;
    CSprite missingFile;
    // Load must report the absent file, and the sprite then joins the loop below, where drawing it
    // must change nothing.
    EXPECT_FALSE(missingFile.Load(dir.File("absent.bmp").c_str()));

    for (CSprite* sprite : {&disabled, &notTrue, &neverLoaded, &missingFile}) {
        // A new destination for each sprite, so every one starts from untouched fill bytes. The
        // rectangle is the strip's first cell, which has visible pixels, so a disabled sprite that
        // drew would be noticed.
        Destination dest(40, 20);
        sprite->TransparentBlit(dest.view(), 0, 0, 10, 8, 0, 0);
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 40; ++x) {
                ASSERT_EQ(kFill, dest.At(x, y));
            }
        }
    }
}

}  // namespace
}  // namespace autorun::test::canvas
